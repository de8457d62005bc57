/*
 * Creates the per-type subscriber lists and takes subscribers out of them. Removing one
 * registration calls the subscriber's Left, and destroying the storage calls Forget once per
 * remaining registration, while RemoveEverywhere calls neither.
 */
#include "game/core/EventStorage.h"

#include <algorithm>

namespace game {

EventStorage::~EventStorage() {
    for (auto& [type, list] : _subscribersByEventType)
        for (IEventBaseSubscriber* s : list) s->Forget(this);
}

std::vector<IEventBaseSubscriber*>& EventStorage::ListOf(std::type_index type) {
    // Room for a crowded battle's units from the start: a list never grows in a battle frame.
    constexpr size_t kRoom = 256;
    // try_emplace leaves an existing list untouched, so room is reserved once, when the list is
    // made.
    auto [at, made] = _subscribersByEventType.try_emplace(type);
    if (made) at->second.reserve(kRoom);
    return at->second;
}

void EventStorage::RemoveFirst(std::type_index type, IEventBaseSubscriber* subscriber) {
    auto found = _subscribersByEventType.find(type);
    if (found == _subscribersByEventType.end()) return;
    auto& list = found->second;
    auto it = std::find(list.begin(), list.end(), subscriber);
    if (it == list.end()) return;
    // Just one entry goes, so each Left answers one Joined from Add.
    list.erase(it);
    subscriber->Left(this);
}

void EventStorage::RemoveEverywhere(IEventBaseSubscriber* subscriber) {
    for (auto& [type, list] : _subscribersByEventType) std::erase(list, subscriber);
}

}  // namespace game
