#pragma once
// Where the player is: menus, fighting, paused, an overlay, or a battle just won or lost.
#include <cstdint>
#include <string_view>

namespace game {

enum class GameState : int32_t {
    Menu = 0,
    Playing = 1,
    GameOver = 2,
    Success = 3,  // the battle was won
    Pause = 4,
    Village = 5,
    MagicTower = 6,  // declared, never entered
    Tavern = 7,
    Overlays = 8,
};

constexpr std::string_view ToString(GameState state) {
    switch (state) {
        case GameState::Menu: return "Menu";
        case GameState::Playing: return "Playing";
        case GameState::GameOver: return "GameOver";
        case GameState::Success: return "Success";
        case GameState::Pause: return "Pause";
        case GameState::Village: return "Village";
        case GameState::MagicTower: return "MagicTower";
        case GameState::Tavern: return "Tavern";
        case GameState::Overlays: return "Overlays";
    }
    return "?";
}

}  // namespace game
