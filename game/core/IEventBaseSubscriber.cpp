/*
 * Counts registrations per storage, so that the destructor calls each storage still holding this
 * subscriber once, however many of its lists the subscriber is in.
 */
#include "game/core/IEventBaseSubscriber.h"

#include <algorithm>

#include "game/core/EventStorage.h"

namespace game {

IEventBaseSubscriber::~IEventBaseSubscriber() {
    for (const Membership& m : _memberships) m.storage->RemoveEverywhere(this);
}

void IEventBaseSubscriber::Joined(EventStorage* storage) {
    for (Membership& m : _memberships)
        if (m.storage == storage) {
            ++m.registrations;
            return;
        }
    _memberships.push_back({storage, 1});
}

void IEventBaseSubscriber::Left(EventStorage* storage) {
    for (auto it = _memberships.begin(); it != _memberships.end(); ++it)
        if (it->storage == storage) {
            // With two registrations the first Left leaves 1 and keeps the entry, so the
            // destructor still knows the storage.
            if (--it->registrations == 0) _memberships.erase(it);
            return;
        }
}

void IEventBaseSubscriber::Forget(EventStorage* storage) {
    std::erase_if(_memberships, [storage](const Membership& m) { return m.storage == storage; });
}

}  // namespace game
