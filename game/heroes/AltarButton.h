#pragma once
// The heroes' altar in the village: a touch opens the altar screen once level 3 is passed, in
// the village, and not through a UI element.
#include "engine/Component.h"
#include "game/core/IGetTouchEvent.h"
#include "game/heroes/LootboxCanvas.h"

namespace game {

class AltarButton : public engine::Component, public IGetTouchEvent {
public:
    /// The last level that leaves the altar closed.
    static constexpr int ClosedThroughLevel = 2;

    engine::Ref<LootboxCanvas> _lootboxCanvas;

    void TouchEvent() override;
};

}  // namespace game
