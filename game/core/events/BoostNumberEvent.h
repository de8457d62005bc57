#pragma once
// The stock of one boost type.
#include "game/core/BoostType.h"
#include "game/core/IEvent.h"

namespace game {

struct BoostNumberEvent : IEvent {
    BoostNumberEvent(int boostNewNumber, game::BoostType boostType)
        : BoostNewNumber(boostNewNumber), BoostType(boostType) {}

    const int BoostNewNumber;
    const game::BoostType BoostType;
};

}  // namespace game
