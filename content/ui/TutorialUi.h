#pragma once
// The tutorial's overlay, built by code: a canvas over the battle UI with the dimmed screen in
// four pieces around the target, the pointing hand, and three message boxes from small to
// large. Built hidden; the tutorial manager shows what its step needs.
#include "engine/ui/Selectable.h"

namespace game {
class ToolsCanvas;
}

namespace content {

game::ToolsCanvas* BuildTutorialOverlay();
/// The village's attention badge on the button that leads there, with its controller.
void AddVillageAttention(engine::ui::Button* toVillage);

}  // namespace content
