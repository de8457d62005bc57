#pragma once
// The village: the left part of the main scene, beside the battlefield along x. Its buildings
// are the tavern, the heroes' altar and the chest slots; each has a touch point (a trigger
// collider with OpenBuildingUpgradePanelButton naming the building) and a named place, the
// child "Place", where the building's own pieces go (the altar's hero cards, the chests).
//
// The camera stands at kVillageCameraX to show it; LinkVillageAndBattle binds the screens'
// buttons to the camera's glides.
#include <vector>

#include "engine/GameObject.h"
#include "game/core/Biomes.h"

namespace game {
class CameraController;
}

namespace content {

struct BattleUi;

inline constexpr float kVillageCameraX = -27.f;
/// The village's building names, as the touch points and the upgrade panels know them.
inline constexpr const char* kTavernBuilding = "Tavern";
inline constexpr const char* kAltarBuilding = "Altar";
inline constexpr const char* kChestSlotsBuilding = "ChestSlots";

struct Village {
    engine::GameObject* root = nullptr;
    engine::GameObject* tavern = nullptr;
    /// The mark over the tavern's name while it has free rewards.
    engine::GameObject* tavernAttention = nullptr;
    engine::GameObject* altar = nullptr;
    /// The three chest slots, left to right.
    std::vector<engine::GameObject*> chestSlots;
};

/// Builds the village in the active scene under one root object "Village".
Village BuildVillage(game::Biomes biome);

/// Puts a camera controller on the camera, between the battle view at `battleX` and the
/// village, and binds the buttons: the pre-battle panel's village and tavern buttons glide to
/// the village, the village's to-battle button glides back. Glides block those buttons.
game::CameraController* LinkVillageAndBattle(engine::GameObject* camera, float battleX, BattleUi& ui);

}  // namespace content
