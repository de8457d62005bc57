/*
 * Shows the held chests in the village and leads from a tap to the reward panel. A building tap
 * arrives as OpenUpgradePanelEvent, and a slot's OnChestOpen signal calls OpenChest, which
 * activates the panel and waits for its OnCollectReward. OpenChest does not change the number of
 * chests itself; the row catches up when ReloadView reads the counts again after the payout. The
 * same reload runs on enabling and on return to the menu.
 */
#include "game/economy/ChestsPanel.h"

#include <algorithm>

#include "game/core/Constants.h"
#include "game/core/EventBus.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/events/EasyStepFinishEvent.h"
#include "game/economy/ChestFromMobManager.h"
#include "game/economy/MobChestRewardPanel.h"
#include "game/services/AnalyticsManager.h"

namespace game {

void ChestsPanel::Awake() {
    availableSlots = ChestFromMobManager::ChestSlots();
    chests = ChestFromMobManager::ChestsCollected();
    for (const engine::Ref<MobChestUI>& slot : slots)
        if (MobChestUI* s = slot.get()) _slotOpens.push_back(s->OnChestOpen.Connect([this] { OpenChest(); }));
    EventBus::RegisterTo<OpenUpgradePanelEvent>(this);
}

void ChestsPanel::Start() {
    if (GameManager* manager = GameManager::Instance.get())
        _stateChange = manager->OnGameStateChange.Connect([this](GameState state) {
            if (state == GameState::Menu) ReloadView();
        });
    const int slotsWanted = GlobalValue::levelPlaying() < Constants::ChestsBegin ? 0 : totalSlots;
    // Setting the count raises an event and requests a save, so it is skipped when the count is
    // already right. Below ChestsBegin the target is 0, otherwise totalSlots, which is 3.
    if (ChestFromMobManager::ChestSlots() != slotsWanted) ChestFromMobManager::SetChestSlots(slotsWanted);
    ReloadView();
}

void ChestsPanel::OnDestroy() {
    EventBus::UnregisterFrom<OpenUpgradePanelEvent>(this);
    for (engine::Connection& c : _slotOpens) c.Disconnect();
    _stateChange.Disconnect();
    _reward.Disconnect();
}

void ChestsPanel::ReloadView() {
    availableSlots = ChestFromMobManager::ChestSlots();
    chests = ChestFromMobManager::ChestsCollected();
    for (const engine::Ref<MobChestUI>& slot : slots)
        if (MobChestUI* s = slot.get()) s->UpdateView();
}

void ChestsPanel::OnEvent(OpenUpgradePanelEvent e) {
    if (e.NameUpgradebleBuilding != buildingName) return;
    // The chests are alike: a tap on the row opens the last full slot.
    for (auto it = slots.rbegin(); it != slots.rend(); ++it)
        if (MobChestUI* s = it->get(); s && s->Status == MobChestUI::ChestStatus::Full) {
            s->CheckStatus();
            return;
        }
}

void ChestsPanel::OpenChest() {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get())
        analytics->SendMonetizationEvent("Monetization_chest_opened");
    if (MobChestRewardPanel* panel = rewardPanel.get()) {
        // Drops the connection left from the previous opening, so that one payout does not reload
        // the row several times.
        _reward.Disconnect();
        panel->gameObject().SetActive(true);
        _reward = panel->OnCollectReward.Connect([this](bool isSimple) { ReactToReward(isSimple); });
    }
    // TutorialChestCollected is set inside FinishChestStep, so later openings skip it.
    if (!GlobalValue::Record().TutorialChestCollected) FinishChestStep();
}

void ChestsPanel::FinishChestStep() {
    SaveData& record = GlobalValue::Record();
    const bool done = std::find(record.DoneEasySteps.begin(), record.DoneEasySteps.end(),
                                static_cast<int>(StepType::OpenChestFromMob)) != record.DoneEasySteps.end();
    // The finish event is held back if the step is already recorded as done, while the flag below
    // is set in either case.
    if (!done) EventBus::RaiseEvent(EasyStepFinishEvent(StepType::OpenChestFromMob));
    record.TutorialChestCollected = true;
    if (GameManager* manager = GameManager::Instance.get()) manager->CallGameStateEvent();
}

void ChestsPanel::ReactToReward(bool) { ReloadView(); }

}  // namespace game
