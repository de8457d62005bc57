#pragma once
// The stock of one boost type.
#include "game/core/IEvent.h"
#include "game/core/BoostType.h"

namespace game {

struct BoostNumberEvent : IEvent {
    BoostNumberEvent(int boostNewNumber, game::BoostType boostType)
        : BoostNewNumber(boostNewNumber), BoostType(boostType) {}

    const int BoostNewNumber;
    const game::BoostType BoostType;
};

}  // namespace game
