#pragma once
// The pre-battle panel's side panel: the button that opens the boost selection and the heroes
// button, both from _startBoostsAtLevel on. Below level 15 the heroes button shakes when pressed
// (heroes join battles from 15); from 15 it opens the hero-call panel. On level 12 every layout grants one of each boost.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Signal.h"
#include "engine/ui/Selectable.h"
#include "game/boosts/BoostButton.h"

namespace game {

class Prestart_Sidepanel : public engine::Component {
public:
    static constexpr int HeroesFromLevel = 15;
    static constexpr int GrantBoostsOnLevel = 12;
    static constexpr float HeroesShakeStrength = 10;
    static constexpr float OpenBoostsPressSize = 1.05f;

    engine::Ref<engine::ui::Button> _openBoostsButton, _heroesButton;
    /// The boost choices shown in the boosts panel; one price tag is open at a time.
    std::vector<engine::Ref<BoostButton>> _boostsButtons;
    int _startBoostsAtLevel = 12;
    engine::Ref<engine::GameObject> _boostsPanel;
    /// The hero-call panel the heroes button opens from HeroesFromLevel on.
    engine::Ref<engine::GameObject> _heroesPanel;

    /// Adds n to each of the four boost stocks, raises BoostNumberEvent for blast wave, energy
    /// shield, spawn help and universal in that order, and saves.
    static void AddBoosts(int n);

    void Awake() override;
    void OnDestroy() override;

    /// Called each time the pre-battle panel lays out its elements.
    void LayOut();
    void OpenBoosts();

private:
    engine::Connection _openClick, _heroesClick;
    std::vector<engine::Connection> _tagOpened;
};

}  // namespace game
