/*
 * Registers the logo and menu scenes with their builder functions, and loads the balance tables at
 * most once per run, logging each reported problem as a warning.
 */
#include "content/scenes/GameScenes.h"

#include "content/scenes/LogoScene.h"
#include "content/scenes/MenuScene.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/balance/BalanceTables.h"
#include "game/core/GameServices.h"

namespace content {

void LoadBalanceTablesOnce() {
    static bool loaded = false;
    if (loaded) return;
    // Set before loading, so a load that reports problems is not repeated.
    loaded = true;
    for (const std::string& problem : game::BalanceTables::Load(game::GameServices::dataPath()))
        engine::Debug::LogWarning("{}", problem);
}

void RegisterGameScenes() {
    engine::SceneManager::AddScene(kLogoScene, BuildLogoScene);
    engine::SceneManager::AddScene(kMenuScene, BuildMenuScene);
}

}  // namespace content
