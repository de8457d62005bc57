#pragma once
// The process-wide publish/subscribe hub. Raising an event delivers a copy of it, at once and in
// subscription order, to every subscriber of its type (see EventStorage for the exact walk).
// Main thread only.
#include "game/core/EventStorage.h"

namespace game {

class EventBus {
public:
    template <class T>
    static void RegisterTo(IEventSubscriber<T>* subcriber) {
        storage().Add<T>(subcriber);
    }
    template <class T>
    static void UnregisterFrom(IEventSubscriber<T>* unsubcriber) {
        storage().Remove<T>(unsubcriber);
    }
    template <class T>
    static void Prepare() {
        storage().Prepare<T>();
    }
    template <class T>
    static void RaiseEvent(const T& eventName) {
        storage().InvokeEvent<T>(eventName);
    }

    /// The storage, created on first use and kept for the life of the process.
    static EventStorage& storage();
};

}  // namespace game
