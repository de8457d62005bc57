#pragma once
// AddAndUpgradePlayer: one archer slot on the fortress. It owns one archer and a saved archer
// level (ArchersCurrentLevel[archerIndexPlace]; 0 is an empty slot). Between battles a touch buys
// the slot's archer (priceZeroLevel coins) or upgrades it (coins, or gems at the gem-priced
// levels of the archer table); the slot shows the next price, a dimmed or bright upgrade icon and
// the tier's icons, and writes the table's damage, interval and crit chance into its archer.
// During a battle it only places its archer on the wall.
//
// Scene object (content/fortress builds it):
//   AddAndUpgradePlayer  the links below; positions are points (transforms) in the world.
//   a Collider2D         the touch area (a trigger on "Ignore Raycast"), found by GetTouchListener.
//   children             addIcon (with its own price of priceZeroLevel), upgradeIcon (its
//                        SpriteRenderer shows upgradeIconSprites[tier]) with upgradeIconHead
//                        (headIcons[record's icon id]), the price groups and texts, archerObj.
//
// An empty slot's archer takes no part in a battle: it is switched off while the game plays, so
// it neither shoots from behind the wall nor draws enemy fire.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/Signal.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/balance/AchersUpgradeLevel.h"
#include "game/balance/AchersUpgradeLevelSO.h"
#include "game/balance/UnitGearSet.h"
#include "game/combat/archers/Player_Archer.h"
#include "game/core/BattleReports.h"
#include "game/combat/UpgradePointBase.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/IGetTouchEvent.h"
#include "game/core/events/CoinsPlayerChangedEvent.h"
#include "game/core/events/GemsNumberChangedEvent.h"
#include "game/core/events/KnightArcherUpgradesEvent.h"
#include "game/core/events/NewGameStateEvent.h"
#include "game/core/events/ResetEvent.h"

namespace game {

class AddAndUpgradePlayer : public UpgradePointBase {
public:
    /// The add icon's no-money feedback: shake and five red blinks.
    static constexpr float NoMoneyShakeTime = 0.2f;
    static constexpr float NoMoneyShakeStrength = 0.2f;
    static constexpr int NoMoneyShakeVibrato = 5;
    static constexpr int NoMoneyBlinks = 5;
    static constexpr float NoMoneyBlinkTime = 0.2f;

    /// Archers placed since the session started (GameSession) or the last progress reset.
    static inline int numberOfArchers = 0;
    /// An archer was upgraded; the new level.
    static inline engine::Signal<int>& onArcherUpgrade = BattleReports::onArcherUpgrade;

    // Settings.
    engine::Ref<Player_Archer> archer;
    /// Moved to the normal position in a battle when an archer is placed, hidden otherwise.
    engine::Ref<engine::GameObject> archerObj;
    int maxLevelUpgrade = 50;
    /// Index in the saved list ArchersCurrentLevel.
    int archerIndexPlace = 0;
    /// The archer table (the process's one when unset).
    AchersUpgradeLevelSO* upgrageSO = nullptr;
    engine::Ref<engine::Transform> hidePosisitionArcher, normalPosisitionArcher;
    engine::Ref<engine::GameObject> addIcon, upgradeIcon;
    engine::Ref<engine::SpriteRenderer> upgradeIconHead;
    engine::Ref<engine::ui::Text> priceCoin, priceGem, currentLevelText;
    engine::Ref<engine::GameObject> priceCoinGameobj, priceGemGameobj;
    engine::Ref<engine::Animator> animator;
    /// Coins to place the first archer.
    int priceZeroLevel = 25;
    /// This slot's number; slot 0 is the tutorial slot.
    int _index = 0;
    /// The upgrade icon of each tier (levels 1-9, 10-19, 20-29, 30-39, 40-49).
    std::vector<engine::SpritePtr> upgradeIconSprites;
    /// The head icons by the table's icon ids.
    std::map<std::string, engine::SpritePtr, std::less<>> headIcons;

    // State.
    int currentArcherLevel = 0;
    std::optional<AchersUpgradeLevel> currentArcherInfo;
    int priceNextLevelCoin = 0;
    int priceNextLevelGem = 0;
    UnitGearSet currentSkinArcher;
    bool isUpgradeActive = true;
    bool isBlockUpgradePanel = false;
    bool isCurrentLevelMax = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TouchEvent() override;
    bool TryUpgradeGems();
    bool TryUpgradeCoins();
    bool TryAddArcher();
    void InitLevelSetting();
    void UpdateAcherSetting();
    void UpdateLevelArcher();
    void SetUpPlayer();
    void CheckLvlArcherOnTwoLevel();
    void SwichUpgradePanel(bool isActive);
    void MoveArcherPosition(bool isPlaying);
    void UpdateSpriteUpgradePanel();
    void CheckCoinsPlayer();
    void CheckGemsPlayer();
    void CheckMaxLevel();
    /// True while the saved MaxLevelReached is 0 (the first battle is not won yet).
    bool CheckBlockingUpgadePanek() const;
    /// The gear set on the archer's skeleton (bow on the weapon part).
    void ChangeSkin(const UnitGearSet& skin);
    /// Alpha of every sprite of the object and its children.
    static void ChangeAplhaSprite(engine::GameObject* object, float alpha);
    void StartAnimNoMoney();

    /// The tier icon of a level: 0 for 1-9, 1 for 10-19 ... 4 for 40-49, else 0.
    static int TierIconIndex(int level);
    bool HasArcher() const { return currentArcherLevel > 0; }
    engine::Vector3 addIconStartPosition() const { return _addIconStartPosition; }
    bool isBlinking() const { return _blinking; }

    void OnEvent(CoinsPlayerChangedEvent e) override;
    void OnEvent(GemsNumberChangedEvent e) override;
    void OnEvent(ResetEvent e) override;
    void OnEvent(NewGameStateEvent e) override;
    void OnEvent(KnightArcherUpgradesEvent e) override;

private:
    AchersUpgradeLevelSO& Table() const;
    int SavedLevel() const;
    void SetSavedLevel(int level);
    void PlaceArcher(const engine::Ref<engine::Transform>& point);
    /// Shows the upgrade icon (dimmed unless affordable now) and the price of `currency`.
    void ShowPrice(bool gems, bool affordable);
    void ShowPrices(bool coin, bool gem);
    void SetIconColor(engine::Color color);
    engine::Routine Blink();

    engine::Vector3 _addIconStartPosition;
    engine::TweenHandle _noMoneyShake;
    engine::Coroutine _blink;
    bool _blinking = false;
};

}  // namespace game
