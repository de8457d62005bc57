#pragma once
// Escape backs out of whatever the player looks at, one step per press:
//  1. the first open panel of `panels` (listed topmost first) closes; a panel listed without a
//     close action (the result screens, the loading overlay) keeps the key and nothing happens;
//  2. else the battle flow's pause toggles: in a battle it pauses or resumes, in the village and
//     on the pre-battle panel it opens the pause menu, and with the pause menu up it resumes.
// The scene builder lists the panels; the component knows none of them by kind.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace game {

class MenuManager;

class BackKey : public engine::Component {
public:
    struct Panel {
        std::string name;
        std::function<bool()> isOpen;
        /// Empty for a panel that only its own buttons may leave.
        std::function<void()> close;
    };

    /// Topmost first: the first open one is the one Escape acts on.
    std::vector<Panel> panels;
    engine::Ref<MenuManager> menu;

    void Update() override;
    /// One press of Escape.
    void BackOut();

    /// Panel helper: an object that is open while it is active, closed by hiding it.
    static Panel HideOnBack(std::string name, engine::Ref<engine::GameObject> object);
    /// Panel helper: an object Escape may not close while it is active.
    static Panel KeepOnBack(std::string name, engine::Ref<engine::GameObject> object);
};

}  // namespace game
