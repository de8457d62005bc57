#pragma once
// The subscriber lists of the event bus, one per event type, in subscription order.
//
// Delivery walks the live list by index and reads its length again before every step, so:
// a subscriber added during a raise is reached in that raise; removing an element at or before
// the current position moves the later ones forward (the one right behind is passed over in
// that raise); a nested raise is delivered completely before the outer one goes on. A list is
// created on the first Add (or Prepare) of its type and never removed.
#include <cstddef>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "game/core/IEventSubscriber.h"

namespace game {

class EventStorage {
public:
    EventStorage() = default;
    ~EventStorage();
    EventStorage(const EventStorage&) = delete;
    EventStorage& operator=(const EventStorage&) = delete;

    template <class T>
    void Add(IEventSubscriber<T>* subscriber) {
        if (!subscriber) return;
        IEventBaseSubscriber* base = subscriber;
        ListOf(std::type_index(typeid(T))).push_back(base);
        base->Joined(this);
    }
    /// Makes T's list now, with room for many subscribers, so that the units a wave brings in
    /// later join it without allocating.
    template <class T>
    void Prepare() {
        ListOf(std::type_index(typeid(T)));
    }

    /// Removes the first registration of this subscriber for T; later duplicates stay.
    template <class T>
    void Remove(IEventSubscriber<T>* subscriber) {
        if (!subscriber) return;
        RemoveFirst(std::type_index(typeid(T)), subscriber);
    }

    template <class T>
    void InvokeEvent(const T& eventName) {
        auto found = _subscribersByEventType.find(std::type_index(typeid(T)));
        if (found == _subscribersByEventType.end()) return;
        // The map's nodes are never erased, so the list stays where it is during the raise.
        std::vector<IEventBaseSubscriber*>& list = found->second;
        for (size_t i = 0; i < list.size(); ++i) static_cast<IEventSubscriber<T>*>(list[i])->OnEvent(eventName);
    }

    /// Whether a list exists for T (it does once anything subscribed to T).
    template <class T>
    bool HasList() const {
        return _subscribersByEventType.count(std::type_index(typeid(T))) != 0;
    }
    /// Registrations in T's list (duplicates counted).
    template <class T>
    size_t Count() const {
        auto found = _subscribersByEventType.find(std::type_index(typeid(T)));
        return found == _subscribersByEventType.end() ? 0 : found->second.size();
    }

private:
    friend class IEventBaseSubscriber;
    std::vector<IEventBaseSubscriber*>& ListOf(std::type_index type);
    void RemoveFirst(std::type_index type, IEventBaseSubscriber* subscriber);
    /// Every registration of a subscriber that is being destroyed, in every list.
    void RemoveEverywhere(IEventBaseSubscriber* subscriber);

    std::unordered_map<std::type_index, std::vector<IEventBaseSubscriber*>> _subscribersByEventType;
};

}  // namespace game
