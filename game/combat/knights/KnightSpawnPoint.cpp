/*
 * Runs one knight place: buying its levels in the menu and sending its knights in battle. The
 * saved level selects a table record, whose values are written to a display model; each spawned
 * knight then copies its stats from that model. A touch either places the first knight or buys the
 * next level, and both go through UpdateLevelKnight. When a battle starts, the model is moved to
 * its hiding place and a chain of coroutines sends a knight, waits, and replaces it once it is
 * dead.
 */
#include "game/combat/knights/KnightSpawnPoint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/animation/SkeletonAnimation.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/UpgradePointHelpers.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/economy/ResourcesHandler.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/EasyHandler.h"

namespace game {

using UpgradePoint::PlaySound;
using UpgradePoint::SetText;
using UpgradePoint::Show;
using UpgradePoint::StateIs;

// A table set on this point takes precedence over the shared knight table.
KnightUpgradeLevelSO& KnightSpawnPoint::Table() const { return upgrageSO ? *upgrageSO : BalanceTables::Knights(); }

int KnightSpawnPoint::SavedLevel() const {
    return UpgradePoint::SavedLevelAt(GlobalValue::Record().KnightsCurrentLevel, knightIndexPlace);
}

// An index that is not a place is logged and nothing is saved.
void KnightSpawnPoint::SetSavedLevel(int level) {
    if (!UpgradePoint::SetSavedLevelAt(GlobalValue::Record().KnightsCurrentLevel, knightIndexPlace, level)) {
        engine::Debug::LogError("Knight point: knightIndexPlace {} is not a place", knightIndexPlace);
        return;
    }
    SaveManager::RequestInstanceSave();
}

// The model's two components are kept because they hold the stats between upgrades:
// UpdateKnightSetting writes them and SpawnKnight reads them. Without a model both stay unset and
// the code using them skips that step.
void KnightSpawnPoint::Awake() {
    ListenToPointEvents();
    if (engine::GameObject* model = knightView.get()) {
        if (const engine::Transform* hide = hidePosisitionKnight.get()) model->transform().SetPosition(hide->position());
        knightMelee = model->GetComponent<EnemyMeleeAttack>();
        knightUnit = model->GetComponent<SmartEnemyGrounded>();
    }
    Show(timerGameobj, false);
}

void KnightSpawnPoint::OnDestroy() {
    StopListeningToPointEvents();
}

// The table checks the saved levels before this point reads its own, and the level must be loaded
// before the add icon is decided.
void KnightSpawnPoint::Start() {
    Table().CheckKnightLevel();
    InitLevelSetting();
    if (HasKnight()) Show(addIcon, false);
    // A battle that began before this point started still sends its knights.
    if (StateIs(GameState::Playing)) OnEvent(NewGameStateEvent(GameState::Playing));
}

// Level 0 means that no knight has been placed, so there is no record to look up. A level missing
// from the table is logged and leaves currentKnightInfo empty, which makes UpdateKnightSetting
// return at once.
void KnightSpawnPoint::InitLevelSetting() {
    currentKnightLevel = SavedLevel();
    if (currentKnightLevel == 0) return;
    currentKnightInfo = Table().GetInfoCurrentLevelKnight(currentKnightLevel);
    if (!currentKnightInfo) {
        engine::Debug::LogError("Knight point {}: the knight table has no level {}", knightIndexPlace, currentKnightLevel);
        return;
    }
    currentSkinKnight = currentKnightInfo->skinSetting();
    if (engine::SpriteRenderer* head = upgradeIconHead.get()) {
        auto icon = headIcons.find(currentKnightInfo->spriteIcon());
        if (icon != headIcons.end()) head->SetSprite(icon->second);
    }
    UpdateKnightSetting();
}

// Writes the record to the display model, then refreshes prices, level text and panel. The maximum
// must be decided before the price checks, because they return early on it.
void KnightSpawnPoint::UpdateKnightSetting() {
    if (!currentKnightInfo) return;
    const KnightUpgradeLevel& info = *currentKnightInfo;
    // The critical chance is a fraction in the table and a whole percentage in the attack: 0.25
    // becomes 25, and any remaining fraction is cut off.
    if (EnemyMeleeAttack* melee = knightMelee.get())
        melee->SetParams(static_cast<float>(info.damage()), static_cast<int>(info.critChance() * 100.f),
                         info.attackSpeed());
    if (SmartEnemyGrounded* unit = knightUnit.get()) unit->SetMoveSpeedAndHealthParams(info.moveSpeed(), info.health());
    ChangeSkin(currentSkinKnight);

    if (const std::optional<KnightUpgradeLevel> next = Table().GetInfoCurrentLevelKnight(currentKnightLevel + 1)) {
        priceNextLevelCoin = next->priceCoin();
        priceNextLevelGem = next->priceGem();
        SetText(priceCoin, std::to_string(priceNextLevelCoin));
        SetText(priceGem, std::to_string(priceNextLevelGem));
    }
    // Outside the next-level branch, so that the top level shows its own number too.
    SetText(currentLevelText, std::string(LevelTextPrefix) + std::to_string(currentKnightLevel));

    isCurrentLevelMax = currentKnightLevel >= maxLevelUpgrade;
    if (isCurrentLevelMax) {
        SwichUpgradePanel(false);
    } else {
        CheckGemsPlayer();
        CheckCoinsPlayer();
    }
    UpdateSpriteUpgradePanel();
}

void KnightSpawnPoint::UpdateSpriteUpgradePanel() {
    // A negative index would turn into a huge value in this cast, so the single range check below
    // rejects it as well.
    const auto tier = static_cast<size_t>(UpgradePoint::TierIconIndex(currentKnightLevel));
    engine::GameObject* icon = upgradeIcon.get();
    if (!icon || tier >= upgradeIconSprites.size()) return;
    if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(upgradeIconSprites[tier]);
}

void KnightSpawnPoint::CheckMaxLevel() {
    isCurrentLevelMax = currentKnightLevel >= maxLevelUpgrade;
    if (isCurrentLevelMax) SwichUpgradePanel(false);
}

void KnightSpawnPoint::ShowPrices(bool coin, bool gem) {
    Show(priceCoinGameobj, coin);
    Show(priceGemGameobj, gem);
}

// The result of ShowUpgradePrice is kept as isUpgradeActive, the flag TouchEvent tests before it
// accepts a touch.
void KnightSpawnPoint::ShowPrice(bool gems, bool affordable) {
    isUpgradeActive =
        UpgradePoint::ShowUpgradePrice(upgradeIcon, priceCoinGameobj, priceGemGameobj, gems, affordable, DimmedAlpha);
}

// Coins count only when the next level has no gem price, and CheckGemsPlayer needs one, so at most
// one of the two checks acts and their order does not matter. At 200 coins and 0 gems this one
// compares the purse with 200; at 200 coins and 5 gems it leaves the display to the gem check.
void KnightSpawnPoint::CheckCoinsPlayer() {
    if (isCurrentLevelMax || !HasKnight() || !IsShown() || priceNextLevelCoin <= 0 || priceNextLevelGem > 0) return;
    ShowPrice(false, GlobalValue::SavedCoins() >= priceNextLevelCoin);
}

void KnightSpawnPoint::CheckGemsPlayer() {
    if (isCurrentLevelMax || !HasKnight() || !IsShown() || priceNextLevelGem <= 0) return;
    ShowPrice(true, ResourcesHandler::Get(ResourcesType::Gem) >= priceNextLevelGem);
}

void KnightSpawnPoint::ChangeSkin(const UnitGearSet& skin) {
    if (SmartEnemyGrounded* unit = knightUnit.get()) unit->SetSkinKnight(skin);
}

void KnightSpawnPoint::ChangeAplhaSprite(engine::GameObject* object, float alpha) {
    UpgradePoint::ChangeAplhaSprite(object, alpha);
}

// An opened panel counts as active even without a knight, although its icon stays hidden. Both
// price checks return early in that case and leave the flag set, and this is what lets the touch
// that places the first knight through.
void KnightSpawnPoint::SwichUpgradePanel(bool isActive) {
    // Of the two prices only the one that applies is shown: the checks pick it.
    ShowPrices(false, false);
    isUpgradeActive = isActive;
    Show(upgradeIcon, isActive && HasKnight());
    if (isActive && !isCurrentLevelMax) {
        CheckGemsPlayer();
        CheckCoinsPlayer();
    }
}

void KnightSpawnPoint::SetModelWalking(bool enabled) {
    if (SmartEnemyGrounded* unit = knightUnit.get()) unit->SetEnabled(enabled);
}

// Gems are tried first, and a successful gem purchase ends the touch. The coin attempt refuses a
// level with a gem price, so one touch buys at most one level. Both attempts need a placed knight;
// without one they fall through to the placing at the end.
void KnightSpawnPoint::TouchEvent() {
    if (isCurrentLevelMax || !isUpgradeActive || StateIs(GameState::Playing)) return;
    const bool hadKnight = HasKnight();
    if (TryUpgradeGems()) return;
    TryUpgradeCoins();
    // Only a touch on a placed knight is the upgrade lesson: the placing touch must not end it.
    if (hadKnight) EasyHandler::FinishEasyStep(StepType::UpgradeKnight);
    if (!HasKnight()) PlaceFirstKnight();
}

bool KnightSpawnPoint::TryUpgradeGems() {
    if (priceNextLevelGem <= 0 || !HasKnight() || ResourcesHandler::Get(ResourcesType::Gem) < priceNextLevelGem)
        return false;
    if (priceNextLevelCoin > 0) ResourcesHandler::TrySpend(ResourcesType::Gem, priceNextLevelGem);
    EventBus::RaiseEvent(GemsNumberChangedEvent(0));
    if (engine::Animator* a = animator.get()) a->SetTrigger("Press");
    Upgrade();
    return true;
}

// A level with any gem price is refused here even if the coins would suffice. A coin price of 0
// skips the payment and still upgrades.
bool KnightSpawnPoint::TryUpgradeCoins() {
    if (priceNextLevelGem != 0 || !HasKnight() || GlobalValue::SavedCoins() < priceNextLevelCoin) return false;
    if (priceNextLevelCoin > 0) ResourcesHandler::TrySpend(ResourcesType::Coin, priceNextLevelCoin);
    EventBus::RaiseEvent(CoinsPlayerChangedEvent(0));
    if (engine::Animator* a = animator.get()) a->SetTrigger("Press");
    Upgrade();
    return true;
}

void KnightSpawnPoint::Upgrade() {
    UpdateLevelKnight();
    PlaySound(&SoundManager::soundUpgradeArcher);
    SetSavedLevel(currentKnightLevel);
}

// Placing costs nothing: no resource is spent, and UpdateLevelKnight raises the saved level from 0
// to 1, which loads the first record.
void KnightSpawnPoint::PlaceFirstKnight() {
    SetModelWalking(false);
    Show(addIcon, false);
    PlaySound(&SoundManager::soundAddArcher);
    UpdateLevelKnight();
    CheckCoinsPlayer();
    if (!EasyHandler::StepIsDone(StepType::FirstPlaceKnight)) {
        EasyHandler::FinishEasyStep(StepType::FirstPlaceKnight);
        if (GameManager* manager = GameManager::Instance.get()) manager->CallGameStateEvent();
    }
}

// The new level is saved first because InitLevelSetting reads it back from the save record: from 2
// it becomes 3, and the stats and prices of 3 are loaded. The event goes out last, so listeners
// see the finished upgrade.
void KnightSpawnPoint::UpdateLevelKnight() {
    SetSavedLevel(SavedLevel() + 1);
    InitLevelSetting();
    // The table may end before maxLevelUpgrade, so its own last level closes the panel too.
    if (currentKnightLevel >= Table().MaxLevel()) SwichUpgradePanel(false);
    EventBus::RaiseEvent(KnightArcherUpgradesEvent(true));
}

void KnightSpawnPoint::StartFlowKnight() {
    if (HasKnight()) StartCoroutine(FirstKnight());
}

// The first knight waits startDelaySpawn seconds, then Cooldown takes over for the later ones. If
// a knight of this point is already on the field, none is added here.
engine::Routine KnightSpawnPoint::FirstKnight() {
    StartCountdown(static_cast<float>(startDelaySpawn));
    co_await engine::WaitForSeconds(static_cast<float>(startDelaySpawn));
    if (!currentKnightOnBattle) SpawnKnight();
    StartCoroutine(Cooldown());
}

// The delay counts from the last spawn, not from the death, and the next knight needs both the
// delay and the death. With a delay of 10 seconds, a knight that falls after 4 is replaced at 10,
// and one that falls after 15 is replaced at the next death check.
engine::Routine KnightSpawnPoint::Cooldown() {
    for (;;) {
        StartCountdown(static_cast<float>(delaySpawn));
        co_await engine::WaitForSeconds(static_cast<float>(delaySpawn));
        while (!CurrentKnightIsDead()) co_await engine::WaitForSeconds(DeathCheckInterval);
        SpawnKnight();
    }
}

bool KnightSpawnPoint::CurrentKnightIsDead() const {
    const SmartEnemyGrounded* knight = currentKnight.get();
    // A knight that no longer exists is as gone as a dead one.
    return !knight || knight->enemyState == ENEMYSTATE::DEATH;
}

void KnightSpawnPoint::StartCountdown(float seconds) {
    // One display: a countdown that has not quite run out when the next starts must not go on
    // counting the same number down.
    if (_countdownRunning) StopCoroutine(_countdownRoutine);
    _countdownRoutine = StartCoroutine(Countdown(seconds));
}

// Counts in game time and rewrites the text each frame. From 3 it reads 3 until 2.5 is reached, 2
// until the time falls below 1.5, 1 until 0.5, and 0 for the last half second.
engine::Routine KnightSpawnPoint::Countdown(float seconds) {
    _countdownRunning = true;
    Show(timerGameobj, true);
    _countdown = seconds;
    while (_countdown > 0) {
        // Halves go to the even number.
        SetText(valueTimerText, std::to_string(static_cast<int>(std::nearbyint(_countdown))));
        co_await engine::NextFrame();
        _countdown -= engine::Time::deltaTime();
    }
    _countdown = 0;
    Show(timerGameobj, false);
    _countdownRunning = false;
}

bool KnightSpawnPoint::IsShown() const { return gameObject().activeInHierarchy(); }

// Asks the pool at most once per copy, so the search ends even when every copy is fighting; the
// last one asked for is then returned. With three copies of which two are fighting, at most three
// requests reach the free one. Without a pool or an entry for the template, a single request is
// made.
engine::GameObject* KnightSpawnPoint::NextFreeKnight() const {
    // The pool hands copies out in turn whether or not they are in use; a knight still fighting
    // for another point is passed over rather than pulled off the field.
    size_t copies = 1;
    if (const SpawnSystemHelper* pool = SpawnSystemHelper::instance.get(); pool && defaultKnightTemplate)
        if (auto it = pool->instantiatedObjects.find(defaultKnightTemplate->id()); it != pool->instantiatedObjects.end())
            copies = std::max<size_t>(it->second.size(), 1);
    engine::GameObject* knight = nullptr;
    for (size_t i = 0; i < copies; ++i) {
        knight = SpawnSystemHelper::GetNextObject(defaultKnightTemplate, false);
        const auto* unit = knight ? knight->GetComponent<SmartEnemyGrounded>() : nullptr;
        // A copy without a walking unit also ends the search, so that SpawnKnight can report the
        // faulty template.
        if (!unit || !knight->activeSelf() || unit->IsDead()) break;
    }
    return knight;
}

// Prepares a pooled knight and switches it on. The reset comes before the stats, skin and state so
// that it cannot undo them, and activation comes last so that the knight enters the field fully
// set up.
void KnightSpawnPoint::SpawnKnight() {
    engine::GameObject* knight = NextFreeKnight();
    if (!knight) return;
    auto* unit = knight->GetComponent<SmartEnemyGrounded>();
    if (!unit) {
        engine::Debug::LogError("Knight point {}: the knight template has no walking unit", knightIndexPlace);
        return;
    }
    unit->ResetForReuse();
    unit->SetEnabled(true);
    knight->transform().SetPosition(transform().position());
    ++KnightsSpawned;
    // Both references are kept for the spawn cycle: the first tells FirstKnight that a knight is
    // out, the second lets Cooldown watch for its death.
    currentKnightOnBattle = knight;
    currentKnight = unit;
    if (const EnemyMeleeAttack* model = knightMelee.get())
        unit->SetMeleeAttackParams(model->dealDamage, model->criticalPercent, model->meleeRate);
    if (const SmartEnemyGrounded* model = knightUnit.get())
        unit->SetMoveSpeedAndHealthParams(model->walkSpeed, model->health);
    unit->SetSkinKnight(currentSkinKnight);
    unit->enemyState = ENEMYSTATE::WALK;
    knight->SetActive(true);
}

// Creates an extra knight directly from a record's template instead of taking one from the pool.
// It is not stored as the current knight, so the cooldown neither waits for it nor replaces it.
void KnightSpawnPoint::FreeSpawnKnight() {
    const KnightUpgradeLevelSO& table = Table();
    // The level being played may lie beyond the table: the top record serves then.
    const int level = std::clamp(GlobalValue::levelPlaying(), 1, std::max(table.MaxLevel(), 1));
    const std::optional<KnightUpgradeLevel> record = table.GetInfoCurrentLevelKnight(level);
    if (!record || !record->unitTemplate()) {
        engine::Debug::LogError("Knight point {}: no knight template for level {}", knightIndexPlace, level);
        return;
    }
    engine::GameObject* knight =
        engine::Instantiate(record->unitTemplate(), transform().position(), engine::Quaternion::identity());
    if (!knight) return;
    if (auto* unit = knight->GetComponent<SmartEnemyGrounded>()) unit->SetEnabled(true);
    ++KnightsSpawned;
}

// Prices are refreshed on a change of coins only in the menu; during a battle the panel is closed
// and must stay so.
void KnightSpawnPoint::OnEvent(CoinsPlayerChangedEvent) {
    if (StateIs(GameState::Menu) && IsShown()) CheckCoinsPlayer();
}

void KnightSpawnPoint::OnEvent(GemsNumberChangedEvent) {
    if (StateIs(GameState::Menu) && IsShown()) CheckGemsPlayer();
}

// Another point's upgrade may have spent the shared coins or gems, so both prices are checked
// again.
void KnightSpawnPoint::OnEvent(KnightArcherUpgradesEvent) {
    if (!IsShown()) return;
    CheckCoinsPlayer();
    CheckGemsPlayer();
}

void KnightSpawnPoint::OnEvent(ResetEvent) { Table().ResetSO(); }

// The menu opens the upgrade panel. A starting battle clears the place for fighting: the model
// goes to its hiding place and stops walking, the spawn cycle begins, and the panel and add icon
// disappear. A point that is not shown ignores the battle and sends no knights.
void KnightSpawnPoint::OnEvent(NewGameStateEvent e) {
    if (e.State == GameState::Menu) {
        SwichUpgradePanel(true);
    } else if (e.State == GameState::Playing && IsShown()) {
        if (engine::GameObject* model = knightView.get(); model && hidePosisitionKnight)
            model->transform().SetPosition(hidePosisitionKnight->position());
        SetModelWalking(false);
        StartFlowKnight();
        SwichUpgradePanel(false);
        Show(addIcon, false);
    }
}

}  // namespace game
