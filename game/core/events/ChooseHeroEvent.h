#pragma once
// The player picked the hero of this button. The pointer is valid while the event is delivered; keep an engine::Ref to hold on to it.
#include "game/core/IEvent.h"

namespace game {

class HeroButton;

struct ChooseHeroEvent : IEvent {
    explicit ChooseHeroEvent(HeroButton* hero)
        : Hero(hero) {}

    HeroButton* const Hero;
};

}  // namespace game
