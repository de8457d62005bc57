/*
 * Carries a hero's name with the draw count; the name is moved in, so the event owns its string.
 */
#pragma once
// A hero's draw count changed.
#include <string>
#include <utility>

#include "game/core/IEvent.h"

namespace game {

struct HeroDrawChangedEvent : IEvent {
    HeroDrawChangedEvent(std::string nameHero, int currentHeroDraw)
        : NameHero(std::move(nameHero)), CurrentHeroDraw(currentHeroDraw) {}

    const std::string NameHero;
    const int CurrentHeroDraw;
};

}  // namespace game
