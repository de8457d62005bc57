#pragma once
// KnightSpawnPoint: a building on the field that sends the player's knights into battle. It keeps
// a saved knight level (KnightsCurrentLevel[knightIndexPlace]; 0: no knight placed yet). Between
// battles a touch places the first knight for free, then upgrades it with coins (or gems at the
// knight table's gem-priced levels). In a battle it sends one knight at a time: the first
// startDelaySpawn seconds after the battle starts, each next one when the last has died, but
// never sooner than delaySpawn seconds after the last spawn; a countdown shows the wait.
//
// The model knight (knightView) stays at the hide position, switched off; it holds the current
// level's stats and skin, and every knight sent out copies them. Knights come from the general
// pool (SpawnSystemHelper) and are reset on reuse.
//
// Scene object (content/knights builds it):
//   KnightSpawnPoint   the links below
//   a Collider2D       the touch area (a trigger on "Ignore Raycast"), found by GetTouchListener
//   children           the tent, addIcon, upgradeIcon with upgradeIconHead, the price groups and
//                      texts, the level text, the countdown (timerGameobj, valueTimerText), the
//                      model knight
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Prefab.h"
#include "engine/Routine.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/balance/KnightUpgradeLevel.h"
#include "game/balance/KnightUpgradeLevelSO.h"
#include "game/balance/UnitGearSet.h"
#include "game/combat/enemies/EnemyMeleeAttack.h"
#include "game/combat/enemies/SmartEnemyGrounded.h"
#include "game/combat/UpgradePointBase.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/IGetTouchEvent.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/GemsNumberChangedEvent.h"
#include "game/core/events/KnightArcherUpgradesEvent.h"
#include "game/core/events/NewGameStateEvent.h"
#include "game/core/events/ResetEvent.h"

namespace game {

class KnightSpawnPoint : public UpgradePointBase {
public:
    /// How often the cooldown looks whether the knight in the field has died.
    static constexpr float DeathCheckInterval = 0.5f;

    /// Knights sent out since the session started (GameSession).
    static inline int KnightsSpawned = 0;

    // Settings.
    /// The model knight: holds the current level's stats and skin.
    engine::Ref<engine::GameObject> knightView;
    /// The pooled knight template.
    engine::PrefabRef defaultKnightTemplate;
    int maxLevelUpgrade = 50;
    /// Index in the saved list KnightsCurrentLevel.
    int knightIndexPlace = 0;
    /// Seconds before the first knight of a battle.
    int startDelaySpawn = 2;
    /// Seconds of cooldown between knights.
    int delaySpawn = 10;
    /// The knight table (the process's one when unset).
    KnightUpgradeLevelSO* upgrageSO = nullptr;
    engine::Ref<engine::Transform> hidePosisitionKnight, normalPosisitionKnight;
    engine::Ref<engine::GameObject> addIcon, upgradeIcon;
    engine::Ref<engine::SpriteRenderer> upgradeIconHead;
    engine::Ref<engine::ui::Text> priceCoin, priceGem, currentLevelText;
    engine::Ref<engine::GameObject> priceCoinGameobj, priceGemGameobj;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> timerGameobj;
    engine::Ref<engine::ui::Text> valueTimerText;
    /// The upgrade icon of each tier (levels 1-9, 10-19, 20-29, 30-39, 40-49).
    std::vector<engine::SpritePtr> upgradeIconSprites;
    /// The tier icons by the table's icon ids.
    std::map<std::string, engine::SpritePtr, std::less<>> headIcons;

    // State.
    int currentKnightLevel = 0;
    std::optional<KnightUpgradeLevel> currentKnightInfo;
    int priceNextLevelCoin = 0;
    int priceNextLevelGem = 0;
    UnitGearSet currentSkinKnight;
    engine::Ref<EnemyMeleeAttack> knightMelee;
    engine::Ref<SmartEnemyGrounded> knightUnit;
    bool isUpgradeActive = true;
    bool isCurrentLevelMax = false;
    /// The knight sent out last, and its unit.
    engine::Ref<engine::GameObject> currentKnightOnBattle;
    engine::Ref<SmartEnemyGrounded> currentKnight;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TouchEvent() override;
    /// Sends out the next knight from the pool with the model knight's stats and skin.
    void SpawnKnight();
    /// One extra knight for the knight-help boost: the table template of the level being played
    /// (the top record when that level is beyond the table), with the template's own stats.
    void FreeSpawnKnight();
    void StartFlowKnight();
    void InitLevelSetting();
    void UpdateKnightSetting();
    void UpdateLevelKnight();
    void SwichUpgradePanel(bool isActive);
    void UpdateSpriteUpgradePanel();
    void CheckCoinsPlayer();
    void CheckGemsPlayer();
    void CheckMaxLevel();
    /// The gear set on the model knight's skeleton.
    void ChangeSkin(const UnitGearSet& skin);
    static void ChangeAplhaSprite(engine::GameObject* object, float alpha);

    bool HasKnight() const { return currentKnightLevel > 0; }
    /// Seconds the countdown shows now (0 when hidden).
    float countdownRemaining() const { return _countdown; }

    void OnEvent(CoinsPlayerChangedEvent e) override;
    void OnEvent(GemsNumberChangedEvent e) override;
    void OnEvent(ResetEvent e) override;
    void OnEvent(NewGameStateEvent e) override;
    void OnEvent(KnightArcherUpgradesEvent e) override;

private:
    KnightUpgradeLevelSO& Table() const;
    int SavedLevel() const;
    void SetSavedLevel(int level);
    void ShowPrices(bool coin, bool gem);
    /// Shows the upgrade icon (dimmed unless affordable in the menu) and the price of `currency`.
    void ShowPrice(bool gems, bool affordable);
    bool TryUpgradeGems();
    bool TryUpgradeCoins();
    void PlaceFirstKnight();
    /// The upgrade proper (after the price is paid).
    void Upgrade();
    void SetModelWalking(bool enabled);
    /// The point's object is active (CharacterManager hides the points not yet open).
    bool IsShown() const;
    /// The next pooled knight that is not fighting.
    engine::GameObject* NextFreeKnight() const;

    engine::Routine FirstKnight();
    engine::Routine Cooldown();
    void StartCountdown(float seconds);
    engine::Routine Countdown(float seconds);
    bool CurrentKnightIsDead() const;

    engine::Coroutine _countdownRoutine;
    float _countdown = 0;
    bool _countdownRunning = false;
};

}  // namespace game
