#pragma once
// TheFortrest: the player's fortress at the left of the battlefield, the object every enemy walks
// to. It loses health only through TakeDamage, ends the battle in defeat at zero, shows its damage
// by swapping pictures, shakes when hit, is covered while the energy shield is on, and buys its
// next level between battles. Its health is the fortress table's HP at the saved fortress level.
//
// Scene object (content/fortress builds it):
//   TheFortrest      fortrestLevels (one FortrestLevel per tier of ten levels), fortrestSprite,
//                    shield (hidden unless the shield is on), RightSide (shown or hidden by the
//                    pre-battle panel), the shake settings.
//   a Collider2D     on the "Player" layer, so enemy sensors and attacks find it.
//
// Health bar: ChangeHealthFortressEvent(current, max) after every change of health and every
// refresh of the picture; the HUD also gets OnUpdateHealthBar(current, max).
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balance/FortressUpgradesSO.h"
#include "game/combat/fortress/FortrestLevel.h"
#include "game/core/ICanTakeDamage.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ChangeFortressShieldStatusEvent.h"
#include "game/core/events/NewGameStateEvent.h"
#include "game/core/events/PlaySFXBuildingEvent.h"
#include "game/core/events/ResetEvent.h"

namespace game {

class TheFortrest : public engine::Component,
                    public ICanTakeDamage,
                    public IEventSubscriber<PlaySFXBuildingEvent>,
                    public IEventSubscriber<ResetEvent>,
                    public IEventSubscriber<ChangeFortressShieldStatusEvent>,
                    public IEventSubscriber<NewGameStateEvent> {
public:
    /// The level whose battle starts from the ruined castle.
    static constexpr int RuinLevel = 1;
    /// The castle stands rebuilt: its tutorial step is done, or the player is past its level (a
    /// ruin there could never be rebuilt).
    static bool CastleIsBuilt();

    /// Colour of "Block" and of the damage numbers over the fortress.
    static constexpr engine::Color TextColor{1, 0.92156863f, 0.015686275f, 1};
    /// The texts appear this far above the fortress.
    static constexpr engine::Vector2 TextOffset{0, 2};
    static constexpr std::string_view BlockText = "Block";
    /// The building name of PlaySFXBuildingEvent that refreshes the fortress.
    static constexpr std::string_view BuildingName = "Fortress";
    /// The tutorial ruin: this picture of tier 0 while the castle is not rebuilt.
    static constexpr size_t RuinSpriteIndex = 3;
    static constexpr int LevelsPerTier = 10;

    /// Tells the pre-battle panel the next upgrade: (paid in coins, price, current table level).
    static inline engine::Signal<bool, int, int> OnSettingNextUpgrade;
    /// The battle HUD's health bar (current, max).
    static inline engine::Signal<float, float> OnUpdateHealthBar;

    // Settings.
    std::vector<FortrestLevel> fortrestLevels;
    engine::Ref<engine::SpriteRenderer> fortrestSprite;
    /// Shake frequency (radians per second of game time), amplitude (units) and duration (seconds).
    float speed = 30;
    float amount = 0.5f;
    float shakeTime = 0.3f;
    bool shakeX = true;
    bool shakeY = false;
    /// The visible shield, shown exactly while the shield is on.
    engine::Ref<engine::GameObject> shield;
    /// A part of the picture the pre-battle panel shows or hides.
    engine::Ref<engine::GameObject> RightSide;

    // State.
    /// The pictures of the current tier.
    std::vector<engine::SpritePtr> stateFortrestSprites;
    float _maxHealth = 0;
    float currentHealth = 0;
    std::optional<FortressUpgradeLevel> _currentUpgradeLevel;
    int NextUpgradeCost = 0;
    bool NextCurrencyIsGold = false;

    /// The saved fortress level (FortressCurrentLevel of the save record); setting saves at once.
    static int FortressLevel();
    static void SetFortressLevel(int level);

    float CurrentHealth() const { return currentHealth; }
    float MaxHealth() const { return _maxHealth; }
    bool IsShieldOn() const { return _energyShield; }
    bool IsShaking() const { return _shaking; }
    /// The picture shown now (null without a renderer).
    engine::SpritePtr CurrentSprite() const;
    engine::Vector2 StartingPosition() const { return _startingPosition; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    /// Only the damage counts; the other hints are ignored.
    void TakeDamage(float damage, engine::Vector2 force, engine::Vector2 hitPoint, engine::GameObject* instigator,
                    BODYPART bodyPart, float timeEffect, const WeaponEffect* weaponEffect,
                    WEAPON_EFFECT forceEffect) override;
    /// Buys the next fortress level with coins or gems, or opens the not-enough popup.
    void Upgrade();

    void InitLevelSetting();
    void UpdatefortressSprite();
    void CheckFortressSprite();

    void OnEvent(PlaySFXBuildingEvent e) override;
    void OnEvent(ResetEvent e) override;
    void OnEvent(ChangeFortressShieldStatusEvent e) override;
    void OnEvent(NewGameStateEvent e) override;

private:
    void ShowSprite(size_t index);
    void RaiseHealthChanged();
    void UpdateHealthBar();
    void StartShake();
    engine::Routine Shake(float duration);
    engine::Routine ShieldTimer(float seconds);

    engine::Vector2 _startingPosition;
    bool _energyShield = false;
    engine::Coroutine _shake;
    engine::Coroutine _shieldTimer;
    bool _shaking = false;
    bool _hasNextLevel = false;
    bool _subscribed = false;
};

}  // namespace game
