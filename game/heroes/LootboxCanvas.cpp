/*
 * Switches the altar's panels on and off and connects the signals that move the player between
 * them. Start wires buttons and panels and leaves the screen closed; OpenHeroesAltar opens it, a
 * paid draw activates one of two reward panels, and closing that panel brings levels and hero
 * buttons up to date. Whether the screen counts as open is read from the draw panel's active flag,
 * not from a field of its own.
 */
#include "game/heroes/LootboxCanvas.h"

#include "game/economy/LootboxHandler.h"
#include "game/economy/ResourcesHandler.h"
#include "game/economy/RewardHandler.h"
#include "game/services/ScreenHelpers.h"

namespace game {

using screens::SetShown;

void LootboxCanvas::Awake() {
    SetShown(_lootPanel, true);
    SetShown(_heroUpgradePanel, false);
    SetShown(_rewardPanel, false);
    SetShown(_multiRewardPanel, false);
    SetShown(_probabilityPanel, false);
}

void LootboxCanvas::Start() {
    RewardHandler::AssingSO(_rewardSO, _spriteSO);
    if (_heroesController)
        _connections.push_back(
            _heroesController->OnOpenUpgradesPanel.Connect([this](HeroButton* button) { OpenHeroUpgrades(button); }));
    if (LootPanel* loot = _lootPanel.get()) {
        loot->AssignHeroController(_heroesController);
        _connections.push_back(loot->OnDrawReward.Connect([this](bool multi) { DrawRewards(multi); }));
    }
    if (engine::ui::Button* b = _closeButton.get()) _connections.push_back(b->onClick.Connect([this] { ClosePanels(); }));
    if (engine::ui::Button* b = _oddsButton.get())
        _connections.push_back(b->onClick.Connect([this] { SetShown(_probabilityPanel, true); }));
    for (BaseRewardPanel* panel : {static_cast<BaseRewardPanel*>(_rewardPanel.get()),
                                   static_cast<BaseRewardPanel*>(_multiRewardPanel.get())})
        if (panel)
            _connections.push_back(panel->OnCloseRewardPanel.Connect([this] {
                if (LootPanel* loot = _lootPanel.get()) loot->CheckAttention();
                // The draw may have added to a hero's draw count, from which the hero's level is
                // worked out.
                RefreshHeroes();
            }));
    // Awake left the draw panel shown; it is hidden once the wiring is done, and OpenHeroesAltar
    // shows it again.
    SetShown(_lootPanel, false);
    ResourcesHandler::UpdateKeys(_keysText.get());
    ShowGeneralElements(false);
}

void LootboxCanvas::RefreshHeroes() {
    if (!_heroInfo) return;
    // Levels go into the catalogue records before the buttons are refilled, so Init does not run
    // ahead of them.
    for (HeroInfo& record : _heroInfo->HeroList())
        record.SetCurrentUpgradeLevel(LootboxHandler::GetHeroUpgradeLvl(record.Name));
    if (const LootPanel* loot = _lootPanel.get())
        for (const engine::Ref<HeroButton>& button : loot->heroButtons())
            if (HeroButton* b = button.get(); b && b->GetHeroInfo()) b->Init(*b->GetHeroInfo(), true);
}

void LootboxCanvas::OpenHeroesAltar() {
    RefreshHeroes();
    SetShown(_lootPanel, true);
    SetShown(_heroUpgradePanel, false);
    ShowGeneralElements(true);
    ResourcesHandler::UpdateKeys(_keysText.get());
}

bool LootboxCanvas::isOpen() const {
    const LootPanel* loot = _lootPanel.get();
    return loot && loot->gameObject().activeSelf();
}

void LootboxCanvas::OpenHeroUpgrades(HeroButton* button) {
    HeroUpgradePanel* panel = _heroUpgradePanel.get();
    if (!panel || !button || !button->GetHeroInfo()) return;
    panel->gameObject().SetActive(true);
    panel->SetUpHeroInfo(*button->GetHeroInfo());
}

void LootboxCanvas::ClosePanels() {
    // Tested before the panels below are hidden, because the answer depends on the multiple panel
    // still being active. With it open, one call returns to the draw panel and a second closes the
    // screen; with the single panel open, one call closes both.
    const MultiRewardPanel* multi = _multiRewardPanel.get();
    if (!multi || !multi->gameObject().activeSelf()) SetShown(_lootPanel, false);
    SetShown(_rewardPanel, false);
    SetShown(_multiRewardPanel, false);
    ShowGeneralElements(isOpen());
}

void LootboxCanvas::DrawRewards(bool multi) {
    // The casts give both branches one pointer type, which the conditional operator needs.
    BaseRewardPanel* panel = multi ? static_cast<BaseRewardPanel*>(_multiRewardPanel.get())
                                   : static_cast<BaseRewardPanel*>(_rewardPanel.get());
    if (!panel) return;
    panel->gameObject().SetActive(true);
    panel->GetReward(false);
}

void LootboxCanvas::ShowGeneralElements(bool show) { SetShown(_generalElements, show); }

void LootboxCanvas::OnDestroy() {
    _connections.clear();
    ResourcesHandler::Dispose();
}

}  // namespace game
