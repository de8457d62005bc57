#pragma once
// The village's row of chest slots between battles. A tap on the slots' building (its touch
// points raise OpenUpgradePanelEvent with `buildingName`) opens a held chest in the chest reward
// panel; the row is redrawn when the panel pays, whenever it is enabled, and when the game comes
// back to the Menu state. From the first chest level on the player has all three slots; below it
// none (every slot shows locked).
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/OpenUpgradePanelEvent.h"
#include "game/economy/MobChestUI.h"

namespace game {

class MobChestRewardPanel;

class ChestsPanel : public engine::Component, public IEventSubscriber<OpenUpgradePanelEvent> {
public:
    static constexpr int totalSlots = 3;

    std::string buildingName = "ChestSlots";
    std::vector<engine::Ref<MobChestUI>> slots;
    engine::Ref<MobChestRewardPanel> rewardPanel;
    int availableSlots = 1;
    int chests = 0;

    void OpenChest();
    void FinishChestStep();
    void ReactToReward(bool isSimple);
    void ReloadView();

    void Awake() override;
    void Start() override;
    void OnEnable() override { ReloadView(); }
    void OnDestroy() override;

    void OnEvent(OpenUpgradePanelEvent e) override;

private:
    std::vector<engine::Connection> _slotOpens;
    engine::Connection _stateChange, _reward;
};

}  // namespace game
