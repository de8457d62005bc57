#pragma once
// The common base of every event subscriber, so that one list can hold subscribers of any event
// type. It also remembers which storages hold it: a subscriber destroyed without unsubscribing
// leaves every list it is in (as an unsubscribe would), so a raise never reaches a dead object.
#include <vector>

namespace game {

class EventStorage;

class IEventBaseSubscriber {
public:
    // Room for the usual one storage is made with the subscriber, so that its first
    // subscription (a pooled unit's, in battle) allocates nothing.
    IEventBaseSubscriber() { _memberships.reserve(1); }
    // A copy is a new subscriber: it is in no list.
    IEventBaseSubscriber(const IEventBaseSubscriber&) { _memberships.reserve(1); }
    IEventBaseSubscriber& operator=(const IEventBaseSubscriber&) { return *this; }
    virtual ~IEventBaseSubscriber();

private:
    friend class EventStorage;
    struct Membership {
        EventStorage* storage;
        int registrations;  // entries of this subscriber in that storage's lists
    };
    void Joined(EventStorage* storage);
    void Left(EventStorage* storage);
    void Forget(EventStorage* storage);
    std::vector<Membership> _memberships;
};

}  // namespace game
