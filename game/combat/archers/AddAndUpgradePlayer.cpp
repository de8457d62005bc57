#include "game/combat/archers/AddAndUpgradePlayer.h"

#include <array>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/SkeletonAnimation.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/UpgradePointHelpers.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/economy/ResourcesHandler.h"
#include "game/services/SoundManager.h"
#include "game/tutorial/EasyHandler.h"

namespace game {

using UpgradePoint::PlaySound;
using UpgradePoint::SetText;
using UpgradePoint::Show;
using UpgradePoint::StateIs;

namespace {

constexpr std::array<engine::GearPart, 9> kArcherGear{
    engine::GearPart::Arm,  engine::GearPart::Armour, engine::GearPart::Weapon,
    engine::GearPart::Shoulder, engine::GearPart::Face, engine::GearPart::Feet,
    engine::GearPart::Hair, engine::GearPart::Helmet, engine::GearPart::Quiver};

void SaveRecord() {
    SaveManager::RequestInstanceSave();
}

}  // namespace

AchersUpgradeLevelSO& AddAndUpgradePlayer::Table() const { return upgrageSO ? *upgrageSO : BalanceTables::Archers(); }

int AddAndUpgradePlayer::SavedLevel() const {
    return UpgradePoint::SavedLevelAt(GlobalValue::Record().ArchersCurrentLevel, archerIndexPlace);
}

void AddAndUpgradePlayer::SetSavedLevel(int level) {
    if (!UpgradePoint::SetSavedLevelAt(GlobalValue::Record().ArchersCurrentLevel, archerIndexPlace, level)) {
        engine::Debug::LogError("Archer slot {}: archerIndexPlace {} is not a place", _index, archerIndexPlace);
        return;
    }
    SaveRecord();
}

void AddAndUpgradePlayer::PlaceArcher(const engine::Ref<engine::Transform>& point) {
    Player_Archer* unit = archer.get();
    const engine::Transform* at = point.get();
    if (unit && at) unit->transform().SetPosition(at->position());
}

void AddAndUpgradePlayer::Awake() {
    ListenToPointEvents();
    PlaceArcher(hidePosisitionArcher);
    Show(addIcon, true);
}

void AddAndUpgradePlayer::OnDestroy() {
    StopListeningToPointEvents();
}

void AddAndUpgradePlayer::Start() {
    if (engine::GameObject* icon = addIcon.get()) _addIconStartPosition = icon->transform().localPosition();
    Table().CheckArchersLevel();
    InitLevelSetting();
    if (HasArcher()) {
        PlaceArcher(normalPosisitionArcher);
        Show(addIcon, false);
    }
    if (engine::GameObject* holder = archerObj.get(); holder && hidePosisitionArcher)
        holder->transform().SetPosition(hidePosisitionArcher->position());
    if (HasArcher() && GlobalValue::Record().MaxLevelReached == 0) PlaceArcher(normalPosisitionArcher);
    if (_index == 0 && GlobalValue::levelPlaying() == 1) SetUpPlayer();
    CheckLvlArcherOnTwoLevel();
    // A battle that began before this slot started (the state event came before its level was
    // known) still gets its battle layout.
    if (StateIs(GameState::Playing)) OnEvent(NewGameStateEvent(GameState::Playing));
}

void AddAndUpgradePlayer::SetUpPlayer() {
    PlaceArcher(hidePosisitionArcher);
    if (Player_Archer* unit = archer.get()) unit->SetUpArcher();
    UpdateLevelArcher();
    CheckCoinsPlayer();
    Show(addIcon, true);
    InitLevelSetting();
    // The tutorial has the player place this archer: an empty slot always takes the touch.
    currentArcherLevel = 0;
    isUpgradeActive = true;
}

void AddAndUpgradePlayer::CheckLvlArcherOnTwoLevel() {
    if (GlobalValue::levelPlaying() != 2 || SavedLevel() <= 1) return;
    SetSavedLevel(1);
    InitLevelSetting();
    engine::Debug::Log("CheckLvlArcherOnTwoLevel");
}

void AddAndUpgradePlayer::InitLevelSetting() {
    currentArcherLevel = SavedLevel();
    if (currentArcherLevel == 0) return;
    currentArcherInfo = Table().GetInfoCurrentLevelArcher(currentArcherLevel);
    if (!currentArcherInfo) {
        engine::Debug::LogError("Archer slot {}: the archer table has no level {}", _index, currentArcherLevel);
        return;
    }
    currentSkinArcher = currentArcherInfo->skinSetting();
    if (engine::SpriteRenderer* head = upgradeIconHead.get()) {
        auto icon = headIcons.find(currentArcherInfo->spriteIcon());
        if (icon != headIcons.end()) head->SetSprite(icon->second);
    }
    UpdateAcherSetting();
    if (currentArcherLevel >= maxLevelUpgrade) ShowPrices(false, false);
}

void AddAndUpgradePlayer::UpdateAcherSetting() {
    if (!currentArcherInfo) return;
    const AchersUpgradeLevel& info = *currentArcherInfo;
    // Decided first: the price checks below are skipped while the panel is blocked.
    isBlockUpgradePanel = CheckBlockingUpgadePanek();
    if (Player_Archer* unit = archer.get()) unit->SetStats(info.damage(), info.critChance(), info.attackSpeed());
    ChangeSkin(currentSkinArcher);

    if (const std::optional<AchersUpgradeLevel> next = Table().GetInfoCurrentLevelArcher(currentArcherLevel + 1)) {
        priceNextLevelCoin = next->priceCoin();
        priceNextLevelGem = next->priceGem();
        SetText(priceCoin, std::to_string(priceNextLevelCoin));
        SetText(priceGem, std::to_string(priceNextLevelGem));
    }
    SetText(currentLevelText, std::string(LevelTextPrefix) + std::to_string(currentArcherLevel));

    isCurrentLevelMax = currentArcherLevel >= maxLevelUpgrade;
    if (!isCurrentLevelMax) {
        if (HasArcher()) {
            CheckGemsPlayer();
            CheckCoinsPlayer();
        }
    } else {
        ShowPrices(false, false);
        Show(upgradeIcon, true);
    }
    UpdateSpriteUpgradePanel();
    if (isBlockUpgradePanel) Show(upgradeIcon, false);
}

int AddAndUpgradePlayer::TierIconIndex(int level) { return UpgradePoint::TierIconIndex(level); }

void AddAndUpgradePlayer::UpdateSpriteUpgradePanel() {
    const size_t tier = static_cast<size_t>(TierIconIndex(currentArcherLevel));
    engine::GameObject* icon = upgradeIcon.get();
    if (!icon || tier >= upgradeIconSprites.size()) return;
    if (auto* renderer = icon->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(upgradeIconSprites[tier]);
}

bool AddAndUpgradePlayer::CheckBlockingUpgadePanek() const { return GlobalValue::Record().MaxLevelReached == 0; }

void AddAndUpgradePlayer::CheckMaxLevel() {
    isCurrentLevelMax = currentArcherLevel >= maxLevelUpgrade;
    if (isCurrentLevelMax) {
        ShowPrices(false, false);
        Show(upgradeIcon, true);
    }
}

void AddAndUpgradePlayer::ShowPrices(bool coin, bool gem) {
    Show(priceCoinGameobj, coin);
    Show(priceGemGameobj, gem);
}

void AddAndUpgradePlayer::ShowPrice(bool gems, bool affordable) {
    isUpgradeActive =
        UpgradePoint::ShowUpgradePrice(upgradeIcon, priceCoinGameobj, priceGemGameobj, gems, affordable, DimmedAlpha);
}

void AddAndUpgradePlayer::CheckCoinsPlayer() {
    if (isBlockUpgradePanel || isCurrentLevelMax || !HasArcher() || priceNextLevelCoin <= 0 || priceNextLevelGem > 0)
        return;
    ShowPrice(false, GlobalValue::SavedCoins() >= priceNextLevelCoin);
}

void AddAndUpgradePlayer::CheckGemsPlayer() {
    if (isBlockUpgradePanel || isCurrentLevelMax || !HasArcher() || priceNextLevelGem <= 0) return;
    ShowPrice(true, ResourcesHandler::Get(ResourcesType::Gem) >= priceNextLevelGem);
}

void AddAndUpgradePlayer::ChangeSkin(const UnitGearSet& skin) {
    Player_Archer* unit = archer.get();
    if (!unit) return;
    auto* skeleton = unit->GetComponentInChildren<engine::SkeletonAnimation>(true);
    if (!skeleton) return;
    for (engine::GearPart part : kArcherGear) skeleton->skeleton().SetGear(part, skin.Get(part));
}

void AddAndUpgradePlayer::ChangeAplhaSprite(engine::GameObject* object, float alpha) {
    UpgradePoint::ChangeAplhaSprite(object, alpha);
}

void AddAndUpgradePlayer::SwichUpgradePanel(bool isActive) {
    // A price is shown only where it applies: an empty slot's add icon carries its own price.
    ShowPrices(false, false);
    if (isActive && HasArcher() && !isCurrentLevelMax) {
        CheckGemsPlayer();
        CheckCoinsPlayer();
    }
    Show(upgradeIcon, isActive && HasArcher() && !isBlockUpgradePanel);
}

void AddAndUpgradePlayer::MoveArcherPosition(bool isPlaying) {
    engine::GameObject* holder = archerObj.get();
    const engine::Ref<engine::Transform>& point = isPlaying && HasArcher() ? normalPosisitionArcher : hidePosisitionArcher;
    if (holder && point) holder->transform().SetPosition(point->position());
    if (Player_Archer* unit = archer.get()) unit->gameObject().SetActive(HasArcher() || !isPlaying);
    if (isPlaying && !HasArcher()) Show(addIcon, false);
}

void AddAndUpgradePlayer::TouchEvent() {
    engine::Debug::Log("CHECK: touch event");
    if (isCurrentLevelMax || !isUpgradeActive || StateIs(GameState::Playing)) return;
    engine::Debug::Log("CHECK: no return");
    if (TryUpgradeGems()) return;
    TryUpgradeCoins();
    engine::Debug::Log("CHECK: after coins");
    if (!HasArcher()) {
        engine::Debug::Log("CHECK: to try add");
        TryAddArcher();
    }
}

bool AddAndUpgradePlayer::TryUpgradeGems() {
    if (priceNextLevelGem <= 0 || !HasArcher() || GlobalValue::levelPlaying() == 1) return false;
    if (!ResourcesHandler::TrySpend(ResourcesType::Gem, priceNextLevelGem)) return false;
    if (engine::Animator* a = animator.get()) a->SetTrigger("Press");
    UpdateLevelArcher();
    PlaySound(&SoundManager::soundUpgradeArcher);
    ResourcesHandler::UpdateResources();
    onArcherUpgrade(currentArcherLevel);
    return true;
}

bool AddAndUpgradePlayer::TryUpgradeCoins() {
    if (priceNextLevelGem != 0 || !HasArcher() || GlobalValue::levelPlaying() == 1) return false;
    if (GlobalValue::SavedCoins() < priceNextLevelCoin) return false;
    if (priceNextLevelCoin > 0) ResourcesHandler::TrySpend(ResourcesType::Coin, priceNextLevelCoin);
    if (engine::Animator* a = animator.get()) a->SetTrigger("Press");
    UpdateLevelArcher();
    PlaySound(&SoundManager::soundUpgradeArcher);
    onArcherUpgrade(currentArcherLevel);
    return true;
}

bool AddAndUpgradePlayer::TryAddArcher() {
    if (GlobalValue::SavedCoins() < priceZeroLevel) {
        StartAnimNoMoney();
        return false;
    }
    if (numberOfArchers++ == 0) EasyHandler::FinishEasyStep(StepType::PutFirstArcher);
    if (numberOfArchers > 2) EasyHandler::FinishEasyStep(StepType::SetUpArchers);
    ResourcesHandler::TrySpend(ResourcesType::Coin, priceZeroLevel);
    // On the wall at once: nothing else moves a placed archer up before the scene is built again.
    PlaceArcher(normalPosisitionArcher);
    if (Player_Archer* unit = archer.get()) {
        unit->gameObject().SetActive(true);
        unit->SetUpArcher();
    }
    Show(addIcon, false);
    Show(upgradeIcon, false);
    PlaySound(&SoundManager::soundAddArcher);
    UpdateLevelArcher();
    CheckCoinsPlayer();
    return true;
}

void AddAndUpgradePlayer::UpdateLevelArcher() {
    if (GlobalValue::levelPlaying() != 1) EasyHandler::FinishEasyStep(StepType::FirstUpgradeArcher);
    SetSavedLevel(SavedLevel() + 1);
    InitLevelSetting();
    if (currentArcherLevel >= Table().MaxLevel()) SwichUpgradePanel(false);
    EventBus::RaiseEvent(KnightArcherUpgradesEvent(true));
}

void AddAndUpgradePlayer::StartAnimNoMoney() {
    engine::GameObject* icon = addIcon.get();
    if (!icon) return;
    _noMoneyShake.Kill();
    if (_blinking) StopCoroutine(_blink);
    icon->transform().SetLocalPosition(_addIconStartPosition);
    engine::Transform* iconTransform = &icon->transform();
    const engine::Vector3 home = _addIconStartPosition;
    _noMoneyShake = engine::Tweens::ShakePosition(iconTransform, NoMoneyShakeTime, NoMoneyShakeStrength,
                                                  NoMoneyShakeVibrato, 90, true)
                        .SetLoops(2, engine::LoopType::Yoyo)
                        .SetEase(engine::Ease::InOutSine)
                        .OnComplete([iconTransform, home] { iconTransform->SetLocalPosition(home); });
    _blink = StartCoroutine(Blink());
}

void AddAndUpgradePlayer::SetIconColor(engine::Color color) {
    if (engine::GameObject* icon = addIcon.get())
        for (engine::SpriteRenderer* sprite : icon->GetComponentsInChildren<engine::SpriteRenderer>(true))
            sprite->SetColor(color.WithAlpha(sprite->color().a));
}

engine::Routine AddAndUpgradePlayer::Blink() {
    _blinking = true;
    for (int i = 0; i < NoMoneyBlinks; ++i) {
        SetIconColor(engine::Color::red());
        co_await engine::WaitForSeconds(NoMoneyBlinkTime);
        SetIconColor(engine::Color::white());
        co_await engine::WaitForSeconds(NoMoneyBlinkTime);
    }
    if (engine::GameObject* icon = addIcon.get()) icon->transform().SetLocalPosition(_addIconStartPosition);
    _blinking = false;
}

void AddAndUpgradePlayer::OnEvent(CoinsPlayerChangedEvent) {
    if (StateIs(GameState::Menu) || StateIs(GameState::Overlays)) CheckCoinsPlayer();
}

void AddAndUpgradePlayer::OnEvent(GemsNumberChangedEvent) {
    if (StateIs(GameState::Menu) || StateIs(GameState::Overlays)) CheckGemsPlayer();
}

void AddAndUpgradePlayer::OnEvent(KnightArcherUpgradesEvent e) {
    CheckCoinsPlayer();
    CheckGemsPlayer();
    if (!e.ShowPrice) ShowPrices(false, false);
}

void AddAndUpgradePlayer::OnEvent(ResetEvent) {
    Table().ResetSO();
    numberOfArchers = 0;
}

void AddAndUpgradePlayer::OnEvent(NewGameStateEvent e) {
    if (e.State == GameState::Menu) {
        SwichUpgradePanel(true);
        MoveArcherPosition(false);
    } else if (e.State == GameState::Playing) {
        SwichUpgradePanel(false);
        MoveArcherPosition(true);
    }
}

}  // namespace game
