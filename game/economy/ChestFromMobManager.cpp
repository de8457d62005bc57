/*
 * Decides which deaths drop a chest and keeps count of the chests held. The level event fills
 * mobsWithChest with death indices, and RequestChestSpawn compares them with mobCount, which goes
 * up by one per counted death. The save record owns the slot and chest counts; chestsCollected and
 * chestSlots are copies for the counter text, refreshed by ReadCounts. Code that changes the
 * record must therefore refresh the copies before ShowCounter is called.
 */
#include "game/economy/ChestFromMobManager.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "game/core/Constants.h"
#include "game/core/EventBus.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveData.h"
#include "game/core/SaveManager.h"
#include "game/core/pools/SpawnSystemHelper.h"
#include "game/services/AnalyticsManager.h"

namespace game {

namespace {

/// Chests are taught by the tutorial: before it is completed the early levels have none.
bool TutorialCompleted() { return GlobalValue::Record().IsTutorialCompleted; }

void SendMonetization(const char* name) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance.get()) analytics->SendMonetizationEvent(name);
}

}  // namespace

int ChestFromMobManager::ChestSlots() { return GlobalValue::Record().MobChestSlots; }

void ChestFromMobManager::SetChestSlots(int value) {
    // The record is written before the event is raised, because this manager's handler ignores the
    // event's value and reads the record again.
    GlobalValue::Record().MobChestSlots = value;
    EventBus::RaiseEvent(ChangeCountChestSlotsEvent(value));
    SaveManager::RequestInstanceSave();
}

int ChestFromMobManager::ChestsCollected() { return GlobalValue::Record().ChestsCollected; }

void ChestFromMobManager::SetChestsCollected(int value) {
    GlobalValue::Record().ChestsCollected = value;
    SaveManager::RequestInstanceSave();
}

std::vector<int> ChestFromMobManager::GenerateRandomList(int minValue, int maxValue, int chestValue) {
    if (maxValue < minValue) throw std::invalid_argument("Minimum value should be less than or equal to maximum value.");
    // Both ends are included, hence the + 1: 0..4 gives five numbers.
    std::vector<int> values(static_cast<size_t>(maxValue - minValue) + 1);
    std::iota(values.begin(), values.end(), minValue);
    // Fisher-Yates from the back, on the game's generator so that a seeded run drops the same chests.
    for (size_t n = values.size(); n > 1;) {
        // Each pass picks one of the n numbers not yet placed and swaps it to the end of that
        // part, so the result holds no duplicates and one death index cannot be drawn twice.
        const size_t k = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(n)));
        --n;
        std::swap(values[n], values[k]);
    }
    // A negative request counts as zero and one larger than the range keeps everything: from five
    // numbers, 2 keeps two, 9 keeps five and -1 keeps none.
    values.resize(std::min(values.size(), static_cast<size_t>(std::max(chestValue, 0))));
    return values;
}

void ChestFromMobManager::Awake() {
    ReadCounts();
    ShowCounter();
    Instance = this;
    mobCount = 0;
}

void ChestFromMobManager::Start() {
    // Writes the record directly, so unlike SetChestSlots it raises no event and requests no save;
    // the ReadCounts below picks up the new value.
    if (GlobalValue::LevelPassed() > 1 && ChestSlots() == 0) GlobalValue::Record().MobChestSlots = 1;
    // The village's slot row may have set the slot count before this subscription.
    ReadCounts();
    ShowCounter();
    if (GlobalValue::levelPlaying() == 1) return;
    EventBus::RegisterTo<onStartCalcChestForLevelEvent>(this);
    EventBus::RegisterTo<ChangeCountChestSlotsEvent>(this);
    // Level 1 returns before this point, so OnDestroy unregisters only what was really registered.
    _subscribed = true;
}

void ChestFromMobManager::OnDestroy() {
    if (_subscribed) {
        EventBus::UnregisterFrom<onStartCalcChestForLevelEvent>(this);
        EventBus::UnregisterFrom<ChangeCountChestSlotsEvent>(this);
    }
    // Another manager may have taken over Instance in its own Awake; its reference must not be
    // cleared here.
    if (Instance.get() == this) Instance = nullptr;
}

void ChestFromMobManager::OnEvent(onStartCalcChestForLevelEvent e) {
    if (GlobalValue::levelPlaying() <= 2 && !TutorialCompleted()) return;
    EnemyWaves = e.GameLevel.Waves;
    for (const GameLevelWave& wave : EnemyWaves) totalEnemy += wave.NumberSpawn;
    try {
        // Indices start at 0 to match mobCount: seven enemies give 0..6. With no enemies the upper
        // bound is -1, and GenerateRandomList throws.
        mobsWithChest = GenerateRandomList(0, totalEnemy - 1, chestsPerLevel);
    } catch (const std::invalid_argument& error) {
        engine::Debug::LogWarning("ChestFromMobManager: no drop plan for a level without enemies: {}", error.what());
        mobsWithChest.clear();
    }
}

void ChestFromMobManager::OnEvent(ChangeCountChestSlotsEvent) {
    ReadCounts();
    ShowCounter();
}

void ChestFromMobManager::RequestChestSpawn(engine::Vector3 position) {
    if (GlobalValue::levelPlaying() <= 3 && !TutorialCompleted()) return;
    if (std::find(mobsWithChest.begin(), mobsWithChest.end(), mobCount) != mobsWithChest.end()) {
        SendMonetization("Monetization_chest_fell");
        engine::Debug::Log("ChestFromMobManager: death {} drops a chest", mobCount);
        ++tally.dropped;
        if (engine::GameObject* copy = SpawnSystemHelper::GetNextObject(chest, false)) {
            if (engine::Transform* parent = chestParent.get()) copy->transform().SetParent(parent, false);
            // The chest is placed before it is activated, because Chest::OnEnable starts its hop
            // from the position it finds. The world position is converted to screen coordinates
            // for the HUD.
            if (engine::Camera* camera = engine::Camera::main())
                copy->transform().SetPosition(camera->WorldToScreenPoint(position));
            copy->SetActive(true);
        }
    }
    // Counted after the comparison, so the first death is number 0. Deaths without a chest count
    // too, or the plan would drift from the enemies.
    ++mobCount;
}

void ChestFromMobManager::AddChest() {
    // The cached counts go stale while the scene lives on: chests opened in the village between
    // battles free their slots in the record only.
    ReadCounts();
    // With 3 of 3 slots taken the chest is only added to the lost tally; the record and the
    // counter stay as they are.
    if (chestsCollected >= chestSlots) {
        ++tally.lost;
        return;
    }
    SendMonetization("Monetization_chest_accepted");
    ++tally.collected;
    // SetChestsCollected raises no event, so the cached copy is raised by hand for the counter
    // text.
    ++chestsCollected;
    SetChestsCollected(ChestsCollected() + 1);
    ShowCounter();
}

void ChestFromMobManager::ReadCounts() {
    chestsCollected = ChestsCollected();
    chestSlots = ChestSlots();
}

void ChestFromMobManager::ShowCounter() {
    if (engine::ui::Text* text = chestUIText.get())
        text->SetText(std::to_string(chestsCollected) + "/" + std::to_string(chestSlots));
}

}  // namespace game
