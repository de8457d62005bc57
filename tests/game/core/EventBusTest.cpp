/*
 * Pins down how events reach their subscribers: each event type has its own list, walked by index
 * while handlers may still change it. Listeners log their calls to one shared vector, and scripted
 * actions subscribe, unsubscribe, destroy or raise in the middle of a delivery, so the order of
 * the log shows how the walk reacted. Later tests go through the global bus with real event
 * records and check that dead subscribers leave the lists and that receivers get separate copies.
 * The shared log has to be cleared before each raise that is compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Engine.h"
#include "game/core/EventBus.h"
#include "game/core/events/Events.h"

using namespace game;

namespace {

struct Ping : IEvent {
    explicit Ping(int n) : N(n) {}
    int N;
};
struct Pong : IEvent {};

// Global rather than a member of the listener, so that the calls stay readable after a script has
// destroyed the listener that made them.
std::vector<std::string> g_calls;

/// Records "<name><event number>" and runs a scripted action on its first call.
class Listener : public IEventSubscriber<Ping>, public IEventSubscriber<Pong> {
public:
    explicit Listener(std::string who) : name(std::move(who)) {}
    void OnEvent(Ping e) override {
        g_calls.push_back(name + std::to_string(e.N));
        // The exchange empties onFirst before the action runs. A nested raise that comes back to
        // this listener therefore only records itself instead of repeating the action without end.
        // The action runs from a temporary and no member is touched afterwards, so it may even
        // destroy this listener.
        if (onFirst) std::exchange(onFirst, nullptr)();
    }
    void OnEvent(Pong) override { g_calls.push_back(name + "pong"); }
    std::string name;
    std::function<void()> onFirst;
};

using Calls = std::vector<std::string>;

// The listeners are declared after the storage and so are destroyed first, while the storage they
// leave still exists.
struct Fixture {
    EventStorage storage;
    std::map<std::string, std::unique_ptr<Listener>> listeners;
    Listener& Make(const std::string& name) {
        auto& slot = listeners[name];
        // Reusing a name destroys the listener that held it; the new one starts out unsubscribed.
        slot = std::make_unique<Listener>(name);
        return *slot;
    }
    Listener& operator[](const std::string& name) { return *listeners.at(name); }
    void Add(const std::string& name) { storage.Add<Ping>(&(*this)[name]); }
    void Remove(const std::string& name) { storage.Remove<Ping>(&(*this)[name]); }
    // Clears the log first, so the result holds this raise only. Scripts that raise again during a
    // delivery must call the storage directly, because going through here would wipe the calls
    // recorded so far.
    Calls Raise(int n) {
        g_calls.clear();
        storage.InvokeEvent(Ping(n));
        return g_calls;
    }
};

struct DeliveryCase {
    const char* name;
    std::function<void(Fixture&)> arrange;  // A, B, C exist and are subscribed in that order
    Calls first;
    Calls second;
};

// Each script hangs on a listener's first call, so it acts during the first raise and the second
// raise shows the list it left behind. When A at index 0 removes itself, B moves to 0 and C to 1;
// the walk goes on at 1, so C is called and B is missed until the next raise.
TEST(EventStorageTest, DeliveryFollowsTheLiveListWalkedByIndex) {
    const std::vector<DeliveryCase> cases = {
        {"subscription order", [](Fixture&) {}, {"A1", "B1", "C1"}, {"A2", "B2", "C2"}},
        {"a handler unsubscribing itself passes over the next one",
         [](Fixture& f) { f["A"].onFirst = [&f] { f.Remove("A"); }; },
         {"A1", "C1"},
         {"B2", "C2"}},
        {"removing a later subscriber only means it is not called",
         [](Fixture& f) { f["A"].onFirst = [&f] { f.Remove("C"); }; },
         {"A1", "B1"},
         {"A2", "B2"}},
        {"a subscriber added during the raise is reached in it",
         [](Fixture& f) {
             // D exists but is not subscribed until A is called. It is then appended at index 3,
             // which the walk still reaches because the end of the list is not fixed beforehand.
             f.Make("D");
             f["A"].onFirst = [&f] { f.Add("D"); };
         },
         {"A1", "B1", "C1", "D1"},
         {"A2", "B2", "C2", "D2"}},
        {"a nested raise of the same type is delivered first",
         [](Fixture& f) { f["A"].onFirst = [&f] { f.storage.InvokeEvent(Ping(9)); }; },
         {"A1", "A9", "B9", "C9", "B1", "C1"},
         {"A2", "B2", "C2"}},
        {"a duplicate is called twice; one unsubscribe removes the first of the two",
         [](Fixture& f) {
             // The list is now A, B, C, A. B, at index 1, removes the first A, leaving B, C, A;
             // the walk continues at index 2, which is the remaining A, so C is passed over.
             f.Add("A");
             f["B"].onFirst = [&f] { f.Remove("A"); };
         },
         {"A1", "B1", "A1"},
         {"B2", "C2", "A2"}},
        {"a subscriber destroyed without unsubscribing leaves the list with the same shift",
         [](Fixture& f) { f["A"].onFirst = [&f] { f.listeners.erase("A"); }; },
         {"A1", "C1"},
         {"B2", "C2"}},
        {"a later subscriber destroyed during the raise is not called",
         [](Fixture& f) { f["A"].onFirst = [&f] { f.listeners.erase("B"); }; },
         {"A1", "C1"},
         {"A2", "C2"}},
        {"a destroyed duplicate leaves every place it had",
         [](Fixture& f) {
             // Makes the list A, B, C, B. Destroying B before the raise has to take out both
             // entries, unlike an unsubscribe, which takes out one.
             f.Add("B");
             f.listeners.erase("B");
         },
         {"A1", "C1"},
         {"A2", "C2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        for (const char* n : {"A", "B", "C"}) {
            f.Make(n);
            f.Add(n);
        }
        c.arrange(f);
        EXPECT_EQ(f.Raise(1), c.first);
        EXPECT_EQ(f.Raise(2), c.second);
    }
}

TEST(EventStorageTest, ListsAreMadeOnFirstSubscriptionAndKeptWhenEmptied) {
    Fixture f;
    EXPECT_TRUE(f.Raise(1).empty());
    EXPECT_FALSE(f.storage.HasList<Ping>());  // raising creates nothing

    f.Make("A");
    // No list exists for the type at this point, so removal has to cope with a missing list as
    // well as a missing subscriber.
    f.storage.Remove<Ping>(&f["A"]);  // never subscribed: ignored
    f.Add("A");
    f.Add("A");
    EXPECT_EQ(f.Raise(1), (Calls{"A1", "A1"}));
    f.Remove("A");
    EXPECT_EQ(f.Raise(2), (Calls{"A2"}));
    f.Remove("A");
    EXPECT_TRUE(f.Raise(3).empty());
    // Emptying a list does not drop it: it is still there with a count of 0.
    EXPECT_TRUE(f.storage.HasList<Ping>());
    EXPECT_EQ(f.storage.Count<Ping>(), 0u);
}

TEST(EventStorageTest, EachEventTypeIsASeparateSubscription) {
    Fixture f;
    Listener& a = f.Make("A");
    f.storage.Add<Ping>(&a);
    f.storage.Add<Pong>(&a);
    // The same object sits in two lists, and leaving one must not disturb the other; only the Pong
    // call may show up.
    f.storage.Remove<Ping>(&a);
    g_calls.clear();
    f.storage.InvokeEvent(Ping(1));
    f.storage.InvokeEvent(Pong());
    EXPECT_EQ(g_calls, (Calls{"Apong"}));
}

TEST(EventStorageTest, EitherSideMayDieFirst) {
    auto a = std::make_unique<Listener>("A");
    {
        EventStorage storage;
        storage.Add<Ping>(a.get());
        storage.Add<Pong>(a.get());
    }
    a.reset();  // the storage is gone: nothing to leave, nothing touched

    EventStorage storage;
    {
        Listener b("B");
        storage.Add<Ping>(&b);
        Listener copy = b;  // a copy is not subscribed
        storage.Add<Pong>(&copy);
    }
    g_calls.clear();
    storage.InvokeEvent(Ping(1));
    storage.InvokeEvent(Pong());
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(storage.Count<Ping>() + storage.Count<Pong>(), 0u);
}

// A component that subscribes and never unsubscribes.
class Careless : public engine::Component, public IEventSubscriber<ChangeKeysCountEvent> {
public:
    void Awake() override { EventBus::RegisterTo<ChangeKeysCountEvent>(this); }
    void OnEvent(ChangeKeysCountEvent e) override { received.push_back(e.CurrentCountKeys); }
    std::vector<int> received;
};

TEST(EventBusTest, ADestroyedComponentIsNeverCalledAgain) {
    engine::Engine engine;
    engine::GameObject* o = engine::GameObject::Create("careless");
    auto* c = o->AddComponent<Careless>();
    engine::Ref<Careless> ref = c;
    EventBus::RaiseEvent(ChangeKeysCountEvent(3));
    EXPECT_EQ(c->received, std::vector<int>{3});
    // The bus storage is shared by the whole process, so the test compares with a count taken
    // beforehand instead of expecting 0 at the end.
    const size_t before = EventBus::storage().Count<ChangeKeysCountEvent>();
    engine::Destroy(o);
    // Destruction takes effect during the step, so the reference and the count are checked only
    // after it.
    engine.Step(1);
    ASSERT_FALSE(ref);
    EXPECT_EQ(EventBus::storage().Count<ChangeKeysCountEvent>(), before - 1);
    EventBus::RaiseEvent(ChangeKeysCountEvent(4));  // would reach freed memory (ASan) if it stayed
}

TEST(EventCatalogueTest, RecordsTakeTheirFieldsInOrderAndFixedOnesCannotChange) {
    // The three integers differ from one another, so two swapped constructor arguments would show
    // up as wrong fields.
    ChangeBoostUniversalStatusEvent boost(50, 30, 20, 10.f, true);
    EXPECT_EQ(boost.ValueBoostDamage, 50);
    EXPECT_EQ(boost.ValueBoostAttackSpeed, 30);
    EXPECT_EQ(boost.ValueBoostmoveSpeed, 20);
    EXPECT_EQ(boost.TimeBoost, 10.f);
    EXPECT_TRUE(boost.CurrentStatus);
    // These checks run at compile time: changing the constness of a listed field stops the build
    // rather than failing a test.
    static_assert(std::is_const_v<decltype(NewGameStateEvent::State)>);
    static_assert(std::is_const_v<decltype(ChangeAbilityHornStatusEvent::TargetBoost)>);
    static_assert(std::is_const_v<decltype(ChooseHeroEvent::Hero)>);
    // Plain fields stay writable.
    static_assert(!std::is_const_v<decltype(GemsNumberChangedEvent::CurrentNumber)>);
    static_assert(!std::is_const_v<decltype(SendNotificationEvent::TextNotification)>);
    static_assert(std::is_const_v<decltype(SendNotificationEvent::TitleNotification)>);
    static_assert(std::is_base_of_v<IEvent, EasyStepFinishEvent>);

    SendNotificationEvent n("Title", "Text", 60.0, TypeNotication::DailyReward);
    EXPECT_EQ(n.TitleNotification, "Title");
    EXPECT_EQ(n.DelayShowSeconds, 60.0);
    EXPECT_EQ(n.TypeNotification, TypeNotication::DailyReward);
}

// A receiver changing its copy does not change what the next receiver gets.
class Changer : public IEventSubscriber<GemsNumberChangedEvent> {
public:
    void OnEvent(GemsNumberChangedEvent e) override {
        seen.push_back(e.CurrentNumber);
        // Overwrites its own parameter after recording it. If the receivers shared one event
        // object, the second would record 99 instead of 5.
        e.CurrentNumber = 99;
    }
    std::vector<int> seen;
};

TEST(EventBusTest, ReceiversGetCopiesAndRaisingWithoutReceiversIsHarmless) {
    EventBus::RaiseEvent(HeroDrawChangedEvent("Wizard", 2));  // nobody listens to it
    Changer a, b;
    EventBus::RegisterTo<GemsNumberChangedEvent>(&a);
    EventBus::RegisterTo<GemsNumberChangedEvent>(&b);
    EventBus::RaiseEvent(GemsNumberChangedEvent(5));
    EXPECT_EQ(a.seen, std::vector<int>{5});
    EXPECT_EQ(b.seen, std::vector<int>{5});
    EventBus::UnregisterFrom<GemsNumberChangedEvent>(&a);
    EventBus::UnregisterFrom<GemsNumberChangedEvent>(&b);
}

}  // namespace
