#pragma once
// The screens around the game rather than in it: the connection-lost screen, the settings panel
// and the five-star rating prompt. Each is built hidden under `canvas` and hands back its root.
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace content {

/// Blocks the whole screen while the network is away (ConnectionManager shows it).
engine::GameObject* BuildLostConnectionScreen(engine::Transform* canvas);
/// The sound and music switches, the version, the exit from a battle and the progress reset.
engine::GameObject* BuildSettingsPanel(engine::Transform* canvas);
/// The rating prompt; it opens by itself once, as the battle of its level starts.
engine::GameObject* BuildRatingPrompt(engine::Transform* canvas);

}  // namespace content
