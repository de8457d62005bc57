/*
 * Runs the fortress through a battle and between battles. InitLevelSetting turns the saved level
 * into full health, the next price and the pictures; TakeDamage then lowers the health, and the
 * picture, health event and shake follow from it. The shield is driven by one event for both on
 * and off, and its timer raises that same event to end it. Upgrade pays, raises the saved level
 * and runs InitLevelSetting again, so a purchase also refills the health.
 */
#include "game/combat/fortress/TheFortrest.h"

#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "game/balance/BalanceTables.h"
#include "game/core/CombatFeedback.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/events/ChangeHealthFortressEvent.h"
#include "game/economy/NotEnoughCoins.h"
#include "game/economy/ResourcesHandler.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/EasyHandler.h"

namespace game {

int TheFortrest::FortressLevel() { return GlobalValue::Record().FortressCurrentLevel; }

// The level is a zero-based position in the fortress table and is stored without a range check;
// InitLevelSetting does the checking when it reads it back.
void TheFortrest::SetFortressLevel(int level) {
    GlobalValue::Record().FortressCurrentLevel = level;
    SaveManager::RequestInstanceSave();
}

engine::SpritePtr TheFortrest::CurrentSprite() const {
    const engine::SpriteRenderer* renderer = fortrestSprite.get();
    return renderer ? renderer->sprite() : nullptr;
}

// The resting position is recorded here, before a shake can move the object, because every shake
// is computed from it and returns to it.
void TheFortrest::Awake() {
    EventBus::RegisterTo<PlaySFXBuildingEvent>(this);
    EventBus::RegisterTo<ResetEvent>(this);
    EventBus::RegisterTo<ChangeFortressShieldStatusEvent>(this);
    EventBus::RegisterTo<NewGameStateEvent>(this);
    _subscribed = true;
    _startingPosition = transform().localPosition();
    if (!fortrestSprite) fortrestSprite = GetComponent<engine::SpriteRenderer>();
    // Enemies that throw only at the fortress ask the combat layer what the fortress is.
    CombatFeedback::isFortress = [](const engine::GameObject& object) {
        return object.GetComponentInParent<TheFortrest>() != nullptr;
    };
}

// The shield object is hidden on each enable, whatever state the scene left it in, until a shield
// event shows it.
void TheFortrest::OnEnable() {
    if (engine::GameObject* s = shield.get()) s->SetActive(false);
}

// The table checks the saved level before InitLevelSetting reads it.
void TheFortrest::Start() {
    BalanceTables::Fortress().CheckFortressLevel();
    InitLevelSetting();
}

// The flag limits unregistering to an object whose Awake has registered, and to one time.
void TheFortrest::OnDestroy() {
    if (!_subscribed) return;
    _subscribed = false;
    EventBus::UnregisterFrom<PlaySFXBuildingEvent>(this);
    EventBus::UnregisterFrom<ResetEvent>(this);
    EventBus::UnregisterFrom<ChangeFortressShieldStatusEvent>(this);
    EventBus::UnregisterFrom<NewGameStateEvent>(this);
}

// Loads the record at the saved position, refills the health to its HP and announces the next
// upgrade. The record must be stored before UpdatefortressSprite runs, since that method takes the
// picture tier from it and returns at once without one.
void TheFortrest::InitLevelSetting() {
    const FortressUpgradesSO& table = BalanceTables::Fortress();
    const int position = FortressLevel();
    FortressUpgradeLevel record;
    if (position < 0 || static_cast<size_t>(position) >= table._fortressUpgradeLevels.size() ||
        !table.GetInfoCurrentLevelFortress(position, record))
        return;  // no record: the scene defaults stay and no next upgrade is announced
    _currentUpgradeLevel = record;
    _maxHealth = currentHealth = static_cast<float>(record.HP());
    UpdateHealthBar();

    FortressUpgradeLevel next;
    if (static_cast<size_t>(position) + 1 < table._fortressUpgradeLevels.size() &&
        table.GetInfoCurrentLevelFortress(position + 1, next)) {
        // A gem price of 0 means the level is paid in coins; any other gem price wins over the
        // coin price. With 0 gems and 500 coins the cost is 500 coins, with 20 gems and 500 coins
        // it is 20 gems.
        _hasNextLevel = true;
        NextCurrencyIsGold = next.PriceGem() == 0;
        NextUpgradeCost = NextCurrencyIsGold ? next.PriceCoin() : next.PriceGem();
        OnSettingNextUpgrade(NextCurrencyIsGold, NextUpgradeCost, record.Level());
        UpdatefortressSprite();
    } else {
        _hasNextLevel = false;
        OnSettingNextUpgrade(false, 0, record.Level());
        // The top level shows its pictures too.
        UpdatefortressSprite();
    }
}

// On level 1 with the rebuild step open this is false and the ruin is shown; from level 2 on it is
// true even if the step was never finished.
bool TheFortrest::CastleIsBuilt() {
    return GlobalValue::levelPlaying() > RuinLevel || EasyHandler::StepIsDone(StepType::RebuildCastle);
}

// Loads the pictures of the current tier and shows the intact one, whatever the present health.
// The ruin check comes last because it must override both that picture and the health set from the
// saved level.
void TheFortrest::UpdatefortressSprite() {
    if (!_currentUpgradeLevel) return;
    // Integer division groups the levels by ten: level 9 gives tier 0, level 10 tier 1 and level
    // 25 tier 2. A negative level counts as 0, and a tier without pictures keeps the ones already
    // loaded.
    const size_t tier = static_cast<size_t>(std::max(_currentUpgradeLevel->Level(), 0) / LevelsPerTier);
    if (tier < fortrestLevels.size()) {
        stateFortrestSprites = fortrestLevels[tier].stateFortrestSprites;
        ShowSprite(0);
    }
    RaiseHealthChanged();

    if (!CastleIsBuilt()) {
        if (!fortrestLevels.empty() && RuinSpriteIndex < fortrestLevels[0].stateFortrestSprites.size())
            if (engine::SpriteRenderer* renderer = fortrestSprite.get())
                renderer->SetSprite(fortrestLevels[0].stateFortrestSprites[RuinSpriteIndex]);
        // While the castle is a ruin, its health is that of the table's first record, not of the
        // saved level.
        FortressUpgradeLevel first;
        if (!BalanceTables::Fortress()._fortressUpgradeLevels.empty() &&
            BalanceTables::Fortress().GetInfoCurrentLevelFortress(0, first)) {
            _maxHealth = currentHealth = static_cast<float>(first.HP());
            UpdateHealthBar();
        }
    }
}

// A hit under the shield costs no health and only shows the block text. Otherwise the health drops
// first, so that the event, the defeat test and the picture all work from the new value. Health is
// not clamped: 10 minus a hit of 25 leaves -15, which is why the tests use <= 0.
void TheFortrest::TakeDamage(float damage, engine::Vector2, engine::Vector2, engine::GameObject*, BODYPART, float,
                             const WeaponEffect*, WEAPON_EFFECT) {
    const engine::Vector2 at = transform().position();
    if (_energyShield) {
        CombatFeedback::ShowText(BlockText, TextOffset, TextColor, at, -1);
        return;
    }
    currentHealth -= damage;
    // Only the number shown loses its fraction: a hit of 7.9 reads 7 but takes 7.9 from the
    // health.
    CombatFeedback::ShowNumber(static_cast<int>(std::trunc(damage)), TextOffset, TextColor, at, -1);
    RaiseHealthChanged();
    if (currentHealth <= 0) {
        // The game manager ignores a second game over.
        if (GameManager* manager = GameManager::Instance.get()) manager->GameOver();
    } else {
        StartShake();
    }
    CheckFortressSprite();
}

// Picks the picture by equal shares of the maximum health, keeping the last picture for zero. With
// four pictures and 300 health the limits are 300, 200 and 100: 250 shows picture 0, 150 picture
// 1, 50 picture 2, and 0 or less picture 3.
void TheFortrest::CheckFortressSprite() {
    const size_t count = stateFortrestSprites.size();
    if (count == 0) return;
    if (currentHealth <= 0) {
        ShowSprite(count - 1);
        return;
    }
    const float steps = static_cast<float>(count - 1);
    std::optional<size_t> shown;
    // The loop goes from the highest limit to the lowest and overwrites its result, so the lowest
    // limit above the health wins. With a single picture it does not run, so the division by zero
    // steps is never reached.
    for (size_t n = count - 1; n >= 1; --n)
        if (currentHealth < _maxHealth / steps * static_cast<float>(n)) shown = count - 1 - n;
    if (shown) ShowSprite(*shown);  // at full health the picture is left as it is
}

// An index beyond the loaded pictures, or a lost renderer, leaves the current picture in place.
void TheFortrest::ShowSprite(size_t index) {
    engine::SpriteRenderer* renderer = fortrestSprite.get();
    if (renderer && index < stateFortrestSprites.size()) renderer->SetSprite(stateFortrestSprites[index]);
}

void TheFortrest::RaiseHealthChanged() { EventBus::RaiseEvent(ChangeHealthFortressEvent(currentHealth, _maxHealth)); }

void TheFortrest::UpdateHealthBar() { OnUpdateHealthBar(currentHealth, _maxHealth); }

// A hit during a shake restarts it at full length, so two shakes never write the position at once.
void TheFortrest::StartShake() {
    if (_shaking) StopCoroutine(_shake);
    _shake = StartCoroutine(Shake(shakeTime));
}

// Each frame sets the position from the stored start instead of adding to the last one, so a shake
// cut short leaves no drift. At a speed of 30 one swing takes about 0.21 seconds, so 0.3 seconds
// give nearly one and a half.
engine::Routine TheFortrest::Shake(float duration) {
    _shaking = true;
    float elapsed = 0;
    while (elapsed < duration) {
        const float offset = amount * std::sin(engine::Time::time() * speed);
        transform().SetLocalPosition({_startingPosition.x + (shakeX ? offset : 0.f),
                                      _startingPosition.y + (shakeY ? offset : 0.f), 0});
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The sine rarely ends on zero, so the resting position is restored explicitly.
    transform().SetLocalPosition({_startingPosition.x, _startingPosition.y, 0});
    _shaking = false;
}

void TheFortrest::OnEvent(ChangeFortressShieldStatusEvent e) {
    _energyShield = e.CurrentStatus;
    if (engine::GameObject* s = shield.get()) s->SetActive(e.CurrentStatus);
    if (e.CurrentStatus) {
        // A new shield replaces the running one: only the latest schedules the end.
        if (_shieldTimer) StopCoroutine(_shieldTimer);
        _shieldTimer = StartCoroutine(ShieldTimer(e.TimeBoost));
    }
}

// The handle is cleared before the event goes out, so a later shield does not try to stop a
// routine that has ended. The event comes back to this object's own handler, which drops the flag
// and hides the shield.
engine::Routine TheFortrest::ShieldTimer(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    _shieldTimer = {};
    EventBus::RaiseEvent(ChangeFortressShieldStatusEvent(0, false));
}

void TheFortrest::OnEvent(NewGameStateEvent e) {
    // The scene's building worked out the pose of everything on the fortress, and a battle reads
    // only a few of them again: forgotten as the battle starts, the first shudder moves those few
    // and not the whole tree (the slots, their archers' skeletons and icons).
    if (e.State == GameState::Playing) transform().ForgetWorldPoses();
}

// Events naming other buildings are ignored.
void TheFortrest::OnEvent(PlaySFXBuildingEvent e) {
    if (e.NameUpgradebleBuilding != BuildingName) return;
    UpdatefortressSprite();
    UpdateHealthBar();
}

void TheFortrest::OnEvent(ResetEvent) { BalanceTables::Fortress().ResetSO(); }

// Payment comes before the level change: a refused payment opens the popup and leaves the saved
// level as it was. The price and currency are those InitLevelSetting stored last, so it must run
// again after each purchase.
void TheFortrest::Upgrade() {
    const ResourcesType currency = NextCurrencyIsGold ? ResourcesType::Coin : ResourcesType::Gem;
    // At the top level there is nothing to buy (the announced price of 0 must not buy a level the
    // table does not have).
    if (!_currentUpgradeLevel || !_hasNextLevel) return;
    if (!ResourcesHandler::TrySpend(currency, NextUpgradeCost)) {
        if (NotEnoughCoins* popup = NotEnoughCoins::Instance.get()) popup->ShowUp(currency);
        return;
    }
    SetFortressLevel(FortressLevel() + 1);
    if (SoundManager* sounds = SoundManager::Instance.get()) SoundManager::PlaySfx(sounds->soundUpgradeArcher);
    ResourcesHandler::UpdateResources();
    InitLevelSetting();
}

}  // namespace game
