#pragma once
// The one-off actions tied to particular levels. For now LevelSpecificsHandler holds the tavern
// card that the next opening of the tavern scrolls to (-1: none), set by the not-enough popup.
namespace game {

class LevelSpecificsHandler {
public:
    static inline int OfferIndex = -1;
};

}  // namespace game
