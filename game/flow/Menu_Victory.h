#pragma once
// A simpler star panel: one to three stars by the fortress's health (above 0, 0.5 and 0.8),
// 0.6 s of game time apart, then the next-level button unless this was the last level.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "game/flow/FortressHealth.h"

namespace game {

class Menu_Victory : public engine::Component {
public:
    engine::Ref<engine::GameObject> Next, Star1, Star2, Star3;
    /// Every fortress of the scene (found when the panel starts, unless set).
    std::vector<FortressHealth> fortresses;

    /// Stars for a health fraction: 1 above 0, 2 above 0.5, 3 above 0.8.
    static int StarsFor(float healthFraction);

    void Awake() override;
    void Start() override;

private:
    engine::Routine StarsRoutine();
};

}  // namespace game
