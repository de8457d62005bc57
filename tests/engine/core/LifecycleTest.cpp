/*
 * Pins down when components are called back and when objects appear, move, are found and die.
 * Recorder components write their call-backs to a shared log, which the fixture owns and Take
 * empties, so a test compares exactly what happened since it last looked. Awake, OnEnable and
 * OnDisable come straight from the call that causes them; Start waits for a tick, and destruction
 * for a tick's end. The tests rely on this split: they make a change, look, tick the engine, and
 * look again. Others cover game time, handles, searches and the queue of waiting Starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"

using namespace engine;

namespace {

// Null outside a running test body and its set-up, in which case Recorder stays silent.
std::vector<std::string>* g_log = nullptr;

// Records every call-back it receives as "<tag>.<call>".
class Recorder : public Component {
public:
    explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        // Runs after the note, so whatever the hook sets off is logged behind this Update.
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    void Note(const char* what) {
        if (g_log) g_log->push_back(_tag + "." + what);
    }
    std::string _tag;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    // The engine member goes down after TearDown, so with the pointer cleared first, components
    // dying with it write nothing.
    void TearDown() override { g_log = nullptr; }
    std::vector<std::string> Take() {
        auto out = log;
        log.clear();
        return out;
    }
    // Declared before the engine, hence destroyed after it.
    std::vector<std::string> log;
    Engine engine;
};

using Calls = std::vector<std::string>;

TEST_F(LifecycleTest, CallbacksRunInEngineOrder) {
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));
    engine.Tick(0.02f);  // exactly one fixed step
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    o->SetActive(false);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable"}));
    engine.Tick(0.02f);
    EXPECT_TRUE(Take().empty());
    Destroy(o);
    // A zero-length tick still does the end-of-frame work but adds no fixed step. OnDisable is not
    // repeated, as deactivation already gave it.
    engine.Tick(0.f);
    EXPECT_EQ(Take(), (Calls{"a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndDisabledComponentStartsWhenEnabled) {
    GameObject* o = GameObject::Create("a");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>("a");
    engine.Tick(0.01f);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(false);
    o->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.Awake"}));  // awake even though disabled, no OnEnable
    engine.Tick(0.01f);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Calls{"a.OnEnable"}));
    // No FixedUpdate is expected: the first two ticks of 0.01 s filled one 0.02 s step, spent
    // while the component was disabled, and this tick holds just 0.01 s.
    engine.Tick(0.01f);
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectInstantiatedDuringUpdateStartsBeforeItsFirstUpdateNextFrame) {
    auto prefab = MakePrefab("spawned", [] {
        GameObject* g = GameObject::Create("b");
        g->AddComponent<Recorder>("b");
        return g;
    });
    GameObject* a = GameObject::Create("a");
    auto* r = a->AddComponent<Recorder>("a");
    bool spawned = false;
    r->onUpdate = [&] {
        // The hook runs on each Update, so the flag limits it to one spawn.
        if (!spawned) {
            spawned = true;
            Instantiate(prefab, Vector3{1, 2, 0}, Quaternion::identity());
        }
    };
    engine.Tick(0.f);
    // The newcomer awakes inside a's Update but has not started, so it gets neither Update nor
    // LateUpdate in this frame.
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
    engine.Tick(0.f);
    EXPECT_EQ(Take(), (Calls{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, UpdatesGoInObjectThenComponentOrderWhateverOrderTheyStartedIn) {
    GameObject* older = GameObject::Create("older");
    GameObject* newer = GameObject::Create("newer");
    newer->AddComponent<Recorder>("newer");
    engine.Tick(0.f);  // the newer object's component starts first
    // Added after newer's component has started, these must still be placed ahead of it: the older
    // object goes first, whatever the order of starting.
    older->AddComponent<Recorder>("older.first");
    auto* dropped = older->AddComponent<Recorder>("older.second");
    older->AddComponent<Recorder>("older.third");
    engine.Tick(0.f);
    Take();
    // Taking out the middle one of three checks that removal keeps the order of the rest. The
    // following tick clears it away and its calls are discarded.
    Destroy(dropped);
    engine.Tick(0.f);
    Take();
    engine.Tick(0.f);
    EXPECT_EQ(Take(), (Calls{"older.first.Update", "older.third.Update", "newer.Update", "older.first.LateUpdate",
                             "older.third.LateUpdate", "newer.LateUpdate"}));
}

TEST_F(LifecycleTest, PrefabTreeIsWiredBeforeAnyAwake) {
    struct Holder : Component {
        Ref<GameObject> child;
        bool sawChildInAwake = false;
        // True only if the child was linked before Awake ran, although the component was added
        // before the child existed.
        void Awake() override { sawChildInAwake = static_cast<bool>(child); }
    };
    auto prefab = MakePrefab("tree", [] {
        GameObject* root = GameObject::Create("root");
        auto* h = root->AddComponent<Holder>();
        GameObject* child = GameObject::Create("child", &root->transform());
        h->child = child;
        return root;
    });
    GameObject* a = Instantiate(prefab, Vector3{3, 0, 0}, Quaternion::identity());
    auto* h = a->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->sawChildInAwake);
    EXPECT_EQ(a->transform().Find("child")->position(), (Vector3{3, 0, 0}));
}

TEST_F(LifecycleTest, DestroyedObjectGetsNoCallbacksAndItsHandleEmptiesAtEndOfFrame) {
    GameObject* a = GameObject::Create("a");
    auto* ra = a->AddComponent<Recorder>("a");
    GameObject* b = GameObject::Create("b");
    b->AddComponent<Recorder>("b");
    GameObject* child = GameObject::Create("c", &b->transform());
    child->AddComponent<Recorder>("c");
    engine.Tick(0.f);
    Take();
    Ref<GameObject> bRef = b;
    Ref<Recorder> cRef = child->GetComponent<Recorder>();
    ra->onUpdate = [&] {
        // Object a was created first, so b and c are still waiting for their Update in this pass
        // when b is destroyed. They get none, and at the end of the frame the whole tree is
        // disabled before any of it is told of its destruction.
        if (bRef) Destroy(bRef.get());
    };
    engine.Tick(0.f);
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate", "b.OnDisable", "c.OnDisable", "b.OnDestroy", "c.OnDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(cRef);
}

// Slots are reused: a handle to the object that held one reads empty, the new holder's does not.
TEST_F(LifecycleTest, AHandleReadsEmptyOnceItsObjectIsGoneEvenWhenItsSlotIsTakenAgain) {
    EXPECT_FALSE(Ref<GameObject>()) << "a default handle";
    GameObject* gone = GameObject::Create("gone");
    Ref<GameObject> old = gone;
    // The slot number is kept as a plain value because the object cannot be asked for it after the
    // tick.
    const uint32_t slot = gone->handleIndex();
    Destroy(gone);
    engine.Tick(0.f);
    EXPECT_FALSE(old);
    Object* heir = nullptr;  // an object or a transform made next takes the slot
    // Each new object takes a slot for itself and one for its transform, so either may land on the
    // freed one. The bounded search avoids relying on which slot is given out first.
    for (int i = 0; i < 8 && !heir; ++i) {
        GameObject* o = GameObject::Create("new");
        if (o->handleIndex() == slot) heir = o;
        if (o->transform().handleIndex() == slot) heir = &o->transform();
    }
    ASSERT_NE(heir, nullptr) << "a freed slot is taken again";
    EXPECT_TRUE(Ref<Object>(heir));
    EXPECT_FALSE(old) << "the old handle does not read the slot's new holder";
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> ref = a;
    Destroy(a, 0.5f);
    // 20 frames are 0.4 s, short of the 0.5 s delay; six more bring it to 0.52 s.
    engine.Step(20, 0.02f);
    EXPECT_TRUE(ref);
    engine.Step(6, 0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedGameTime) {
    struct Counter : Component {
        int fixed = 0;
        void FixedUpdate() override { ++fixed; }
    };
    auto* c = GameObject::Create("a")->AddComponent<Counter>();
    struct Case {
        float frame;
        float scale;
        int frames;
        int expected;
    };
    // With a step of 0.02 s: 10 x 0.01 s gives 5 steps, 4 x 0.05 s gives 10, a scale of 0 none,
    // and 10 x 0.02 s at double speed 20. The capped frame holds 0.333 / 0.02 = 16.7, so 16 whole
    // steps.
    for (Case k : {Case{0.01f, 1, 10, 5}, Case{0.05f, 1, 4, 10}, Case{0.02f, 0, 10, 0}, Case{0.02f, 2, 10, 20},
                   Case{1.0f, 1, 1, 16} /* a long frame counts as 1/3 s */}) {
        c->fixed = 0;
        Time::SetTimeScale(k.scale);
        // The engine is shared by the cases, and a remainder left from one would shift the count
        // of the next.
        engine.time().fixedAccumulator = 0;
        engine.Step(k.frames, k.frame);
        EXPECT_EQ(c->fixed, k.expected) << "frame " << k.frame << " scale " << k.scale;
    }
}

TEST_F(LifecycleTest, TimeScaleAndDeltaCap) {
    Time::SetTimeScale(2);
    engine.Tick(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(1);
    engine.Tick(2.f);
    // The cap of 1/3 s applies to game time; the unscaled delta still reports the full 2 s.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.f);
    EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(LifecycleTest, HierarchyPoseAndActivity) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", &parent->transform());
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 1});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    child->transform().SetLocalPosition({1, 0, 0});
    // {1, 0} is scaled to {2, 0}, turned by 90 degrees to {0, 2} and moved to {10, 2}.
    Vector3 p = child->transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 2, 1e-4);
    // The way back: the world origin is {-10, 0} from the parent, turned by -90 degrees {0, 10},
    // and halved by the scale {0, 5}.
    child->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child->transform().localPosition().x, 0, 1e-4);
    EXPECT_NEAR(child->transform().localPosition().y, 5, 1e-4);
    EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-3);
    parent->SetActive(false);
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    // Find passes over objects that are inactive through a parent, even when their own flag is on.
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(GameObject::Find("c"), child);
    // Unparenting keeps the world pose, so x stays 0 without the parent's offset.
    child->transform().SetParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 0, 1e-4);
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(LifecycleTest, FindsComponentsByTypeAndInterface) {
    struct IDamageable {
        virtual ~IDamageable() = default;
        virtual int hp() const = 0;
    };
    struct Unit : Component, IDamageable {
        int hp() const override { return 7; }
    };
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child", &root->transform());
    child->AddComponent<Unit>();
    // GetComponent looks at the object itself and does not go down to its children.
    EXPECT_EQ(root->GetComponent<IDamageable>(), nullptr);
    ASSERT_NE(root->GetComponentInChildren<IDamageable>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<IDamageable>()->hp(), 7);
    // The interface is no Component, yet a handle to it must still empty when the component behind
    // it dies.
    Ref<IDamageable> ref = child->GetComponent<IDamageable>();
    EXPECT_TRUE(ref);
    EXPECT_EQ(FindObjectsOfType<Unit>().size(), 1u);
    Destroy(child);
    engine.Tick(0.f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(FindObjectOfType<Unit>(), nullptr);
}

}  // namespace

// The engine remembers where a type was found; each search must still see what came or went
// since the last one, in creation order, as a fresh walk of every object would.
// GetComponent remembers, per concrete type, where the searched type sits in it: the second
// look must find what a dynamic_cast finds, at a base placed before or after Component.
TEST_F(LifecycleTest, ARememberedCastFindsWhatADynamicCastFinds) {
    struct IArmoured {
        virtual ~IArmoured() = default;
        int armour = 3;
    };
    struct Wall : Component, IArmoured {};
    // Its Component part does not start at the object's address, so a remembered position has to
    // be applied with the right offset. Keep inherits that layout.
    struct Tower : IArmoured, Component {};  // Component is not the first base
    struct Keep : Tower {};
    struct Flag : Component {};
    GameObject* o = GameObject::Create("o");
    o->AddComponent<Flag>();
    o->AddComponent<Wall>();
    o->AddComponent<Tower>();
    o->AddComponent<Keep>();
    // The argument is a null pointer used for its type alone. Results are compared with a
    // dynamic_cast over the object's components, in the same order.
    const auto check = [&](auto* searched) {
        using T = std::remove_pointer_t<decltype(searched)>;
        std::vector<T*> cast;
        for (const auto& c : o->components())
            if (T* t = dynamic_cast<T*>(c.get())) cast.push_back(t);
        // The first look may have to work out where the type sits; the second has it remembered.
        // Both must agree.
        for (int look = 0; look < 2; ++look) {
            SCOPED_TRACE(look);
            EXPECT_EQ(o->GetComponents<T>(), cast);
            EXPECT_EQ(o->GetComponent<T>(), cast.empty() ? nullptr : cast.front());
        }
    };
    check(static_cast<IArmoured*>(nullptr));
    check(static_cast<Tower*>(nullptr));
    check(static_cast<Keep*>(nullptr));
    check(static_cast<Flag*>(nullptr));
    check(static_cast<Wall*>(nullptr));
    check(static_cast<Transform*>(nullptr));
    check(static_cast<Component*>(nullptr));
    EXPECT_EQ(o->GetComponent<Transform>(), &o->transform());
    // Reading a member through each pointer shows that it really leads to the IArmoured part.
    for (IArmoured* armoured : o->GetComponents<IArmoured>()) EXPECT_EQ(armoured->armour, 3);
}

TEST_F(LifecycleTest, RepeatedSearchesSeeEveryChangeSinceTheLast) {
    struct Unit : Component {
        explicit Unit(int number) : id(number) {}
        int id;
    };
    const auto ids = [](bool includeInactive) {
        std::vector<int> out;
        for (Unit* u : FindObjectsOfType<Unit>(includeInactive)) out.push_back(u->id);
        return out;
    };
    GameObject* a = GameObject::Create("a");
    a->AddComponent<Unit>(1);
    GameObject* b = GameObject::Create("b");
    EXPECT_EQ(ids(false), (std::vector<int>{1}));
    b->AddComponent<Unit>(2);
    a->AddComponent<Unit>(3);  // a second one on the older object comes before b's
    EXPECT_EQ(ids(false), (std::vector<int>{1, 3, 2}));
    a->SetActive(false);
    EXPECT_EQ(ids(false), (std::vector<int>{2}));
    EXPECT_EQ(ids(true), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(FindObjectOfType<Unit>()->id, 2);
    a->SetActive(true);
    // GetComponent gives the first Unit on a, the one numbered 1; its sibling 3 has to stay in
    // place.
    Destroy(a->GetComponent<Unit>());
    engine.Tick(0.f);
    EXPECT_EQ(ids(false), (std::vector<int>{3, 2}));
    Destroy(b);
    EXPECT_EQ(ids(false), (std::vector<int>{3}));  // dying at the end of the frame: no longer found
    engine.Tick(0.f);
    GameObject::Create("c")->AddComponent<Unit>(4);
    // The search after b's removal must put the new object last, by creation, wherever it is
    // stored.
    EXPECT_EQ(ids(false), (std::vector<int>{3, 4}));
    EXPECT_EQ(FindObjectOfType<Unit>()->id, 3);
}

// Starts waiting for their object are looked at again only after something was activated,
// enabled or queued; one that another Start switches on still starts before that frame's Update.
TEST_F(LifecycleTest, AWaitingStartRunsOnceAStartOrAFrameLaterSwitchesItOn) {
    struct Switcher : Component {
        GameObject* target = nullptr;
        void Start() override {
            if (g_log) g_log->push_back("switcher.Start");
            // The waiting component was queued ahead of this one, so the queue must be looked at
            // again after this Start for the target to start in the same tick.
            target->SetActive(true);
        }
    };
    GameObject* waiting = GameObject::Create("waiting");
    waiting->AddComponent<Recorder>("w");
    waiting->SetActive(false);  // enabled once, so its Start waits in the queue
    GameObject* other = GameObject::Create("other");
    other->AddComponent<Switcher>()->target = waiting;
    // Drops the Awake, OnEnable and OnDisable of the set-up.
    Take();
    engine.Tick(0.01f);
    EXPECT_EQ(Take(), (Calls{"switcher.Start", "w.OnEnable", "w.Start", "w.Update", "w.LateUpdate"}));
    waiting->SetActive(false);
    engine.Tick(0.01f);
    engine.Tick(0.01f);  // nothing to look at: the waiting queue is left alone
    GameObject* late = GameObject::Create("late");
    // Switched off before the Recorder is added, so unlike the first object its Awake is still
    // owed when it is activated.
    late->SetActive(false);
    late->AddComponent<Recorder>("l");
    engine.Tick(0.01f);
    Take();
    late->SetActive(true);
    engine.Tick(0.01f);
    // Five ticks of 0.01 s leave half a fixed step over, which is why no FixedUpdate appears.
    EXPECT_EQ(Take(), (Calls{"l.Awake", "l.OnEnable", "l.Start", "l.Update", "l.LateUpdate"}));
}

// The Starts known to wait are passed over while nothing of theirs changes; each one switched on
// later (by activation or enabling, in any order) still starts in the order it was queued.
TEST_F(LifecycleTest, WaitingStartsPassedOverStillStartInQueueOrderOnceSwitchedOn) {
    const auto starts = [&] {
        Calls out;
        for (const std::string& call : Take())
            if (call.ends_with(".Start")) out.push_back(call);
        return out;
    };
    std::vector<GameObject*> waiting;
    for (const char* tag : {"w1", "w2", "w3", "w4"}) {
        waiting.push_back(GameObject::Create(tag));
        waiting.back()->AddComponent<Recorder>(tag);
        // Each was active when its component was added, so it is enabled once and its Start is
        // queued, then switched off before a tick could run it. The queue order is w1 to w4.
        waiting.back()->SetActive(false);
    }
    engine.Tick(0.01f);
    EXPECT_EQ(starts(), Calls{});
    // Queued behind four waiting Starts, which must not hold it up.
    GameObject::Create("n")->AddComponent<Recorder>("n");
    engine.Tick(0.01f);
    EXPECT_EQ(starts(), Calls{"n.Start"});
    // Activated in reverse, w3 before w1, to show that the queue's order decides and not that of
    // activation.
    waiting[2]->SetActive(true);
    waiting[0]->SetActive(true);
    engine.Tick(0.01f);
    EXPECT_EQ(starts(), (Calls{"w1.Start", "w3.Start"}));
    // Now two conditions hold w2 back. Activating the object lifts one, and the Start has to go on
    // waiting for the component to be enabled.
    waiting[1]->GetComponent<Recorder>()->SetEnabled(false);
    waiting[1]->SetActive(true);
    engine.Tick(0.01f);
    EXPECT_EQ(starts(), Calls{});
    // Removes an entry from the queue while its Start still waits; w2 must be found afterwards all
    // the same.
    Destroy(waiting[3]);
    engine.Tick(0.01f);
    waiting[1]->GetComponent<Recorder>()->SetEnabled(true);
    engine.Tick(0.01f);
    EXPECT_EQ(starts(), Calls{"w2.Start"});
}

// A pass skips what is switched off without looking at the objects, so a change made during a
// pass must reach the components still to come in it, down the changed object's children.
TEST_F(LifecycleTest, AChangeDuringAPassReachesTheComponentsStillToComeInIt) {
    struct Case {
        const char* name;
        // The first argument is b, whose Update comes after a's in the pass and which has the
        // child c; the second is an object already inactive.
        std::function<void(GameObject& later, GameObject& inactive)> change;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"deactivated", [](GameObject& b, GameObject&) { b.SetActive(false); },
         {"a.Update", "b.OnDisable", "c.OnDisable", "a.LateUpdate"}},
        {"deactivated and reactivated", [](GameObject& b, GameObject&) {
             // Switching off and on again within a's Update costs b and c no call: they come later
             // in the pass and are active again when it reaches them.
             b.SetActive(false);
             b.SetActive(true);
         },
         {"a.Update", "b.OnDisable", "c.OnDisable", "b.OnEnable", "c.OnEnable", "b.Update", "c.Update", "a.LateUpdate",
          "b.LateUpdate", "c.LateUpdate"}},
        {"parented under an inactive object", [](GameObject& b, GameObject& p) { b.transform().SetParent(&p.transform()); },
         {"a.Update", "b.OnDisable", "c.OnDisable", "a.LateUpdate"}},
        {"destroyed", [](GameObject& b, GameObject&) { Destroy(&b); },
         {"a.Update", "a.LateUpdate", "b.OnDisable", "c.OnDisable", "b.OnDestroy", "c.OnDestroy"}},
        {"its component disabled", [](GameObject& b, GameObject&) { b.GetComponent<Recorder>()->SetEnabled(false); },
         {"a.Update", "b.OnDisable", "c.Update", "a.LateUpdate", "c.LateUpdate"}},
        {"its component destroyed", [](GameObject& b, GameObject&) { Destroy(b.GetComponent<Recorder>()); },
         {"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "b.OnDisable", "b.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Create names no engine; the objects made below are run by this one, the latest made, so
        // each case starts with a world of its own.
        Engine own;
        GameObject* a = GameObject::Create("a");
        auto* first = a->AddComponent<Recorder>("a");
        GameObject* b = GameObject::Create("b");
        b->AddComponent<Recorder>("b");
        GameObject::Create("c", &b->transform())->AddComponent<Recorder>("c");
        GameObject* inactive = GameObject::Create("inactive");
        inactive->SetActive(false);
        own.Tick(0.f);
        // Drops the set-up calls and that first tick, in which all three components have started.
        // The hook is attached afterwards, so the change falls in an ordinary frame.
        Take();
        bool changed = false;
        first->onUpdate = [&] {
            // exchange hands back the old flag, so the change is made on a's first Update and not
            // again.
            if (!std::exchange(changed, true)) c.change(*b, *inactive);
        };
        own.Tick(0.f);
        EXPECT_EQ(Take(), c.expected);
    }
}
