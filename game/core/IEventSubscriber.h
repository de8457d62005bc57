#pragma once
// A subscriber of one event type. A component may implement it for several types; each is a
// separate subscription (and a separate base, so each type's list holds its own pointer).
#include "game/core/IEventBaseSubscriber.h"

namespace game {

template <class T>
class IEventSubscriber : public IEventBaseSubscriber {
public:
    /// Receives a copy of the raised event.
    virtual void OnEvent(T eventName) = 0;
};

}  // namespace game
