#pragma once
// The chests that enemies drop in a battle. When the level's waves are about to start, a fixed
// number of death indices is drawn at random (the drop plan); the deaths with those indices pop a
// chest (Chest) out of the dying enemy onto the battle HUD. A collected chest takes one of the
// player's chest slots, or is lost when every slot is full. Chests wait in the slots (the
// village's ChestsPanel) until the chest reward panel pays and frees them.
//
// No drop plan is made in level 1, nor in level 2 before the tutorial is completed; deaths in
// levels up to 3 are not counted before the tutorial is completed. When a level has fewer
// enemies than `chestsPerLevel`, every death drops a chest.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Prefab.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameLevelWave.h"
#include "game/core/IEventSubscriber.h"
#include "game/core/events/ChangeCountChestSlotsEvent.h"
#include "game/core/events/onStartCalcChestForLevelEvent.h"

namespace game {

/// Chests dropped on the HUD, taken into a slot, and lost for want of a free slot.
struct ChestTally {
    int dropped = 0, collected = 0, lost = 0;
};

class ChestFromMobManager : public engine::Component,
                            public IEventSubscriber<onStartCalcChestForLevelEvent>,
                            public IEventSubscriber<ChangeCountChestSlotsEvent> {
public:
    static inline engine::Ref<ChestFromMobManager> Instance;

    /// Chests of the whole run, for the simulator's report.
    static inline ChestTally tally;

    /// The usable chest slots (the save record's MobChestSlots); setting it raises
    /// ChangeCountChestSlotsEvent with the new count, then saves.
    static int ChestSlots();
    static void SetChestSlots(int value);
    /// The chests waiting in slots; setting it saves and raises nothing.
    static int ChestsCollected();
    static void SetChestsCollected(int value);

    /// The first `chestValue` numbers of minValue..maxValue, shuffled (all of them when the range
    /// is shorter). Throws std::invalid_argument when maxValue < minValue.
    static std::vector<int> GenerateRandomList(int minValue, int maxValue, int chestValue);

    int chestsPerLevel = 2;
    engine::PrefabRef chest;
    engine::Ref<engine::Transform> chestParent;
    engine::Ref<engine::ui::Text> chestUIText;
    engine::Ref<engine::ui::RectTransform> chestIcon;

    std::vector<GameLevelWave> EnemyWaves;
    std::vector<int> mobsWithChest;
    int totalEnemy = 0;
    int mobCount = 0;
    int chestsCollected = 0;
    int chestSlots = 1;

    /// An enemy carrying the chest drop died at `position` (world).
    void RequestChestSpawn(engine::Vector3 position);
    /// A chest reached the counter: it takes a slot when one is free.
    void AddChest();
    engine::ui::RectTransform* GetDestination() const { return chestIcon.get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnEvent(onStartCalcChestForLevelEvent e) override;
    void OnEvent(ChangeCountChestSlotsEvent e) override;

private:
    void ReadCounts();
    void ShowCounter();

    bool _subscribed = false;
};

}  // namespace game
