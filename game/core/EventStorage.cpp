#include "game/core/EventStorage.h"

#include <algorithm>

namespace game {

EventStorage::~EventStorage() {
    for (auto& [type, list] : _subscribersByEventType)
        for (IEventBaseSubscriber* s : list) s->Forget(this);
}

void EventStorage::RemoveFirst(std::type_index type, IEventBaseSubscriber* subscriber) {
    auto found = _subscribersByEventType.find(type);
    if (found == _subscribersByEventType.end()) return;
    auto& list = found->second;
    auto it = std::find(list.begin(), list.end(), subscriber);
    if (it == list.end()) return;
    list.erase(it);
    subscriber->Left(this);
}

void EventStorage::RemoveEverywhere(IEventBaseSubscriber* subscriber) {
    for (auto& [type, list] : _subscribersByEventType) std::erase(list, subscriber);
}

}  // namespace game
