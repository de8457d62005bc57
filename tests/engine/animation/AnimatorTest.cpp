/*
 * Checks how an Animator runs the state machine of its AnimatorController: transitions, exit
 * times, clip events, parameters and restarts. Most tests get a unit from the fixture, change its
 * parameters, step the engine by a known number of frames and then read the current state. Two
 * helpers watch from inside: one component stores the event messages its object receives, and one
 * state behaviour logs each state entry to a shared list. Parameters are stored at once, but
 * states change only during an engine step, so a step has to come between a change and its check.
 * Expected results follow from counting frames against clip lengths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/animation/Animator.h"

using namespace engine;

namespace {

// Eight frames make 1 s, and four make the 0.5 s of the Attack clip.
constexpr float kFrame = 0.125f;  // exact in binary, so clip times land on frames

// Records animation events as "<message>@<game time>".
class EventRecorder : public Component {
public:
    // Holds the bare message texts in order of arrival.
    std::vector<std::string> messages;
    // Optional hook, called after the message is stored, so a message stays on record even when
    // the hook deactivates the object.
    std::function<void(std::string_view)> onMessage;
    void OnMessage(std::string_view m) override {
        // Copied into a string because the view need not stay valid after the call.
        messages.push_back(std::string(m));
        if (onMessage) onMessage(m);
    }
};

// Counts entries per state, shared by the copies each animator makes.
class EnterCounter : public StateMachineBehaviour {
public:
    // A copy of this behaviour copies the pointer and not the list, so entries logged by an
    // animator's copy can be read through the fixture's own counter.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
        log->push_back(animator.name() + ":" + std::string(state.name));
    }
};

// Builds a new controller on each call, with Idle first because an animator starts in the state
// added first. Units made from it share nothing but the counter's log.
std::shared_ptr<AnimatorController> UnitController(const EnterCounter& counter) {
    auto c = std::make_shared<AnimatorController>("Unit");
    // The order of adding sets the index: speed is 0, melee 1, isDead 2 and mode 3, and
    // GetParameter is tested against it.
    c->AddFloat("speed").AddTrigger("melee").AddBool("isDead").AddInt("mode");
    c->AddState("Idle", "Idle", 1.f).AddBehaviour(counter);
    c->AddState("Walk", "Walk", 0.5f).AddBehaviour(counter);
    c->AddState("Attack", "Attack", 0.5f, false).AddEvent(0.25f, "AnimMeleeAttackStart").AddBehaviour(counter);
    c->AddState("Die", "Die", 1.25f, false).AddBehaviour(counter);
    c->AddState("Special", "Special", 1.f).AddBehaviour(counter);
    c->AddTransition("Idle", "Attack").When("melee");
    c->AddTransition("Walk", "Attack").When("melee");
    // Both speed comparisons are strict, so at exactly 0.1 neither this transition nor the way
    // back holds and the unit stays in its state.
    c->AddTransition("Idle", "Walk").WhenGreater("speed", 0.1f);
    c->AddTransition("Walk", "Idle").WhenLess("speed", 0.1f);
    // Exit time is measured in clip lengths: 1 means the end of the 0.5 s clip, four frames after
    // entry.
    c->AddTransition("Attack", "Idle").AfterExitTime(1.f);
    c->AddTransition("Idle", "Special").WhenEquals("mode", 2);
    // isDead stays true after the transition, unlike a trigger. Without NotToSelf, Die could be
    // entered again on each update.
    c->AddAnyStateTransition("Die").When("isDead").NotToSelf();
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    Animator* MakeAnimator(const char* name = "knight") {
        GameObject* o = GameObject::Create(name);
        // Each call overwrites the recorder, so with several animators it belongs to the one made
        // last.
        recorder = o->AddComponent<EventRecorder>();
        return o->AddComponent<Animator>(UnitController(counter));
    }
    std::string State(const Animator& a) { return std::string(a.GetCurrentAnimatorStateInfo().name); }

    Engine engine;
    EnterCounter counter;
    EventRecorder* recorder = nullptr;
};

TEST_F(AnimatorTest, TriggerTakesTheTransitionAndIsConsumed) {
    Animator* a = MakeAnimator();
    engine.Step(1, kFrame);
    EXPECT_EQ(State(*a), "Idle");

    a->SetTrigger("melee");
    engine.Step(1, kFrame);
    EXPECT_EQ(State(*a), "Attack");
    EXPECT_FALSE(a->GetBool("melee")) << "the transition consumes its trigger";

    // A trigger no transition of the current state uses waits until one does.
    a->SetTrigger("melee");
    // Attack was entered at the end of a frame with clip time 0, so four frames of 0.125 s bring
    // it to exactly 0.5 s.
    engine.Step(4, kFrame);  // Attack ends at its exit time, back to Idle
    EXPECT_EQ(State(*a), "Idle");
    engine.Step(1, kFrame);  // one transition per update: Idle takes the waiting trigger now
    EXPECT_EQ(State(*a), "Attack");
    EXPECT_FALSE(a->GetBool("melee"));

    a->ResetTrigger("melee");
    engine.Step(4, kFrame);
    EXPECT_EQ(State(*a), "Idle");
}

TEST_F(AnimatorTest, ConditionsOverEachParameterType) {
    // One change to a fresh unit in Idle, and the state it must be in one update later.
    struct Case {
        const char* what;
        std::function<void(Animator&)> set;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"float above the threshold", [](Animator& a) { a.SetFloat("speed", 0.5f); }, "Walk"},
        {"float at the threshold stays", [](Animator& a) { a.SetFloat("speed", 0.1f); }, "Idle"},
        {"int equal", [](Animator& a) { a.SetInteger("mode", 2); }, "Special"},
        {"int different", [](Animator& a) { a.SetInteger("mode", 3); }, "Idle"},
        {"bool from any state", [](Animator& a) { a.SetBool("isDead", true); }, "Die"},
        {"unknown parameter changes nothing", [](Animator& a) { a.SetBool("isFlying", true); }, "Idle"},
        // After the first update no transition of Idle held: each of these is looked at again.
        {"float by id", [](Animator& a) { a.SetFloat(a.FloatParameter("speed"), 0.5f); }, "Walk"},
        {"bool by id", [](Animator& a) { a.SetBool(a.BoolParameter("isDead"), true); }, "Die"},
        {"trigger", [](Animator& a) { a.SetTrigger("melee"); }, "Attack"},
        {"trigger by id", [](Animator& a) { a.SetBool(a.BoolParameter("melee"), true); }, "Attack"},
        {"set and set back",
         [](Animator& a) {
             // Only the value present at the update counts. Passing 0.5 on the way must not lead
             // to Walk.
             a.SetFloat("speed", 0.5f);
             a.SetFloat("speed", 0.f);
         },
         "Idle"},
        {"an id of another type is none", [](Animator& a) { a.SetBool(a.BoolParameter("speed"), true); }, "Idle"},
        {"an unknown id is none", [](Animator& a) { a.SetFloat(a.FloatParameter("height"), 1.f); }, "Idle"},
    };
    for (const Case& c : cases) {
        Animator* a = MakeAnimator();
        // Enters Idle with all parameters at their defaults, so the next update shows the effect
        // of the change alone.
        engine.Step(1, kFrame);
        c.set(*a);
        engine.Step(1, kFrame);
        EXPECT_EQ(State(*a), c.expected) << c.what;
        Destroy(&a->gameObject());
        // Lets the destroyed unit go before the next case makes its own.
        engine.Step(1, kFrame);
    }
}

// Past the values an animator keeps in place, the others still hold, reset and steer transitions.
TEST_F(AnimatorTest, EveryValueOfALargeControllerHolds) {
    constexpr int kCount = 40;
    auto controller = std::make_shared<AnimatorController>("Large");
    // The defaults are negative and the values set later positive, so a slot that was not written,
    // or not reset, shows up for each index but 0.
    for (int i = 0; i < kCount; ++i) controller->AddFloat("f" + std::to_string(i), static_cast<float>(-i));
    controller->AddState("Idle", "Idle", 1.f);
    controller->AddState("Moved", "Moved", 1.f);
    // Only the last parameter steers the transition. Its set value of 39 is below 100 and keeps
    // Idle, while 101 leads to Moved.
    controller->AddTransition("Idle", "Moved").WhenGreater("f" + std::to_string(kCount - 1), 100.f);
    Animator* a = GameObject::Create("large")->AddComponent<Animator>(controller);
    engine.Step(1, kFrame);
    // Written by id and read back by name, so both ways must lead to the same value.
    for (int i = 0; i < kCount; ++i) a->SetFloat(a->FloatParameter("f" + std::to_string(i)), static_cast<float>(i));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(a->GetFloat("f" + std::to_string(i)), static_cast<float>(i)) << i;
    engine.Step(1, kFrame);
    EXPECT_EQ(State(*a), "Idle");
    a->SetFloat("f" + std::to_string(kCount - 1), 101.f);
    engine.Step(1, kFrame);
    EXPECT_EQ(State(*a), "Moved");
    // Puts all defaults back at once; they are read without a step in between.
    a->Rebind();
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(a->GetFloat("f" + std::to_string(i)), static_cast<float>(-i)) << i;
}

// A state left only by its exit time still leaves on time, and a value changed while it waits
// is still seen after it left.
TEST_F(AnimatorTest, ExitTimeIsKeptWhileNothingElseChanges) {
    Animator* a = MakeAnimator();
    engine.Step(1, kFrame);
    a->SetTrigger("melee");
    engine.Step(1, kFrame);
    ASSERT_EQ(State(*a), "Attack");
    a->SetFloat("speed", 0.5f);  // no transition of Attack reads it
    engine.Step(3, kFrame);      // 0.375 s of the 0.5 s clip
    EXPECT_EQ(State(*a), "Attack");
    // The fourth frame brings the clip to 0.5 s. Leaving Attack uses up this update's one
    // transition, so Walk has to wait for the next.
    engine.Step(1, kFrame);
    EXPECT_EQ(State(*a), "Idle");
    engine.Step(1, kFrame);
    EXPECT_EQ(State(*a), "Walk") << "the speed set during the attack";
}

// A condition may read a parameter as another type than its own: it then reads that type's
// default, which setting the parameter does not change.
TEST_F(AnimatorTest, AConditionReadingAParameterAsAnotherTypeReadsItsDefault) {
    // Each case adds its condition to a new controller's only transition, and taken says whether
    // that transition is expected to be followed.
    struct Case {
        const char* what;
        std::function<void(AnimatorTransition&)> condition;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"a float read as a bool", [](AnimatorTransition& t) { t.When("speed"); }, false},
        {"a float read as a bool, negated", [](AnimatorTransition& t) { t.WhenNot("speed"); }, true},
        {"a bool read as a number", [](AnimatorTransition& t) { t.WhenGreater("flag", -1); }, true},
        {"a bool read as a number, below", [](AnimatorTransition& t) { t.WhenLess("flag", 0); }, false},
        {"a float read as an int", [](AnimatorTransition& t) { t.WhenEquals("speed", 0); }, false},
    };
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>("Odd");
        // The speed is non-zero both by default and once set to 2, yet When must fail and WhenNot
        // must hold: a non-zero float does not count as true. With the flag read as 0, 0 > -1
        // holds and 0 < 0 does not.
        controller->AddFloat("speed", 0.5f).AddBool("flag");
        controller->AddState("Idle", "Idle", 1.f);
        controller->AddState("Moved", "Moved", 1.f);
        c.condition(controller->AddTransition("Idle", "Moved"));
        Animator* a = GameObject::Create("odd")->AddComponent<Animator>(controller);
        engine.Step(1, kFrame);
        a->SetFloat("speed", 2.f);
        a->SetBool("flag", true);
        engine.Step(1, kFrame);
        EXPECT_EQ(State(*a), c.taken ? "Moved" : "Idle") << c.what;
        Destroy(&a->gameObject());
    }
}

TEST_F(AnimatorTest, AnyStateTransitionToItselfIsSkippedWhenNotAllowed) {
    Animator* a = MakeAnimator();
    a->SetBool("isDead", true);
    // Twelve frames are 1.5 s, longer than the 1.25 s clip. Even with the first frame spent on
    // entering, 1.375 / 1.25 = 1.1 clip lengths have been played.
    engine.Step(12, kFrame);
    EXPECT_EQ(State(*a), "Die");
    EXPECT_EQ(std::count(counter.log->begin(), counter.log->end(), "knight:Die"), 1);
    EXPECT_GT(a->GetCurrentAnimatorStateInfo().normalizedTime, 1.f) << "a non-looping state keeps counting";
}

TEST_F(AnimatorTest, StateEnterHookFiresOncePerEntry) {
    Animator* a = MakeAnimator();
    Animator* b = MakeAnimator("archer");
    // That is 3.75 s of a 1 s clip, so Idle starts over three times without counting as a new
    // entry.
    engine.Step(30, kFrame);  // several loops of Idle
    EXPECT_EQ(*counter.log, (std::vector<std::string>{"knight:Idle", "archer:Idle"}));

    counter.log->clear();
    a->SetTrigger("melee");
    // One frame enters Attack and four play it, which leaves three in Idle.
    engine.Step(8, kFrame);  // into Attack, and back to Idle after it ends
    EXPECT_EQ(*counter.log, (std::vector<std::string>{"knight:Attack", "knight:Idle"}));
    EXPECT_EQ(State(*b), "Idle");
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTimeEvenWithLargeSteps) {
    auto c = std::make_shared<AnimatorController>("Looping");
    c->AddState("Run", "Run", 1.f).AddEvent(0.f, "Step").AddEvent(0.5f, "Step2");
    struct Case {
        // Frame length times speed times frames is 3 s in each row: 0.125 x 1 x 24, 0.25 x 1 x 12,
        // 0.25 x 12 x 1 and 0.125 x 4 x 6. The played span leaves out its end, so the Step at
        // exactly 3 s, the start of a fourth loop, is not yet due.
        float frame;
        float speed;
        int frames;
        int expectedLoops;  // loops started in the played time
    };
    // 3 s of clip time at every step size; at speed 12 a single frame spans three loops.
    for (const Case& k : {Case{0.125f, 1, 24, 3}, Case{0.25f, 1, 12, 3}, Case{0.25f, 12, 1, 3}, Case{0.125f, 4, 6, 3}}) {
        GameObject* o = GameObject::Create("runner");
        auto* rec = o->AddComponent<EventRecorder>();
        // The cases share one controller, but each has its own animator and so starts at clip time
        // 0.
        auto* a = o->AddComponent<Animator>(c);
        a->SetSpeed(k.speed);
        engine.Step(k.frames, k.frame);
        const auto steps = std::count(rec->messages.begin(), rec->messages.end(), "Step");
        const auto halfSteps = std::count(rec->messages.begin(), rec->messages.end(), "Step2");
        EXPECT_EQ(steps, k.expectedLoops) << "frame " << k.frame << " speed " << k.speed;
        EXPECT_EQ(halfSteps, k.expectedLoops) << "frame " << k.frame << " speed " << k.speed;
        // Each loop adds Step and then Step2, so the even places must all hold Step, even when one
        // frame fires all six messages.
        for (size_t i = 0; i + 1 < rec->messages.size(); i += 2) EXPECT_EQ(rec->messages[i], "Step") << "in time order";
        Destroy(o);
        engine.Step(1, kFrame);
    }
}

TEST_F(AnimatorTest, NonLoopingEventFiresOnceAtItsTime) {
    Animator* a = MakeAnimator();
    engine.Step(1, kFrame);
    a->SetTrigger("melee");
    engine.Step(1, kFrame);  // entered Attack at this frame's end: clip time 0
    engine.Step(1, kFrame);
    EXPECT_TRUE(recorder->messages.empty()) << "0.125 s into the clip, the event is at 0.25 s";
    engine.Step(1, kFrame);
    EXPECT_TRUE(recorder->messages.empty()) << "[0.125, 0.25) does not reach it";
    // This frame covers [0.25, 0.375), the first span that holds the event's time.
    engine.Step(1, kFrame);
    EXPECT_EQ(recorder->messages, (std::vector<std::string>{"AnimMeleeAttackStart"}));
    // Attack ends within these frames and Idle follows. With the trigger used up, nothing plays
    // the event again.
    engine.Step(20, kFrame);
    EXPECT_EQ(recorder->messages.size(), 1u);
}

TEST_F(AnimatorTest, EventHandlerMayDeactivateItsObject) {
    auto c = std::make_shared<AnimatorController>("Dying");
    // Both events lie within the first frame of 1/3 s. After Hide has switched the object off, the
    // second must be dropped although it was due in the same update.
    c->AddState("Die", "Die", 1.f).AddEvent(0.25f, "Hide").AddEvent(0.3f, "Never");
    GameObject* o = GameObject::Create("unit");
    auto* rec = o->AddComponent<EventRecorder>();
    o->AddComponent<Animator>(c);
    rec->onMessage = [o](std::string_view m) {
        if (m == "Hide") o->SetActive(false);
    };
    engine.Step(1, 1.f / 3.f);
    engine.Step(1, 1.f / 3.f);
    EXPECT_EQ(rec->messages, (std::vector<std::string>{"Hide"}));
}

TEST_F(AnimatorTest, QueriesOnParametersAndClips) {
    Animator* a = MakeAnimator();
    EXPECT_TRUE(a->HasParameter("speed"));
    EXPECT_FALSE(a->HasParameter("isRunning"));
    EXPECT_EQ(a->parameterCount(), 4);
    // Counted from 0 in the order the controller added them.
    EXPECT_EQ(a->GetParameter(1)->name, "melee");
    EXPECT_FLOAT_EQ(a->GetClipLength("Die"), 1.25f);
    // A name the controller does not know gives length 0 instead of failing.
    EXPECT_FLOAT_EQ(a->GetClipLength("Fly"), 0.f);
    a->SetFloat("speed", 2.5f);
    a->SetInteger("mode", 7);
    EXPECT_FLOAT_EQ(a->GetFloat("speed"), 2.5f);
    EXPECT_EQ(a->GetInteger("mode"), 7);
}

TEST_F(AnimatorTest, StandsStillWhileInactiveAndStartsCleanWhenReused) {
    Animator* a = MakeAnimator();
    engine.Step(4, kFrame);
    const float before = a->GetCurrentAnimatorStateInfo().normalizedTime;
    a->gameObject().SetActive(false);
    engine.Step(4, kFrame);
    // Four frames pass while the object is off, yet the clip time stays where it was.
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo().normalizedTime, before);

    // Set while the object is off, then lost: switching it on puts the parameters back to their
    // defaults before any update runs.
    a->SetBool("isDead", true);
    a->gameObject().SetActive(true);  // a pooled unit comes back
    EXPECT_FALSE(a->GetBool("isDead"));
    // Drops the entry from the first use, so the single Idle found below must come from the
    // restart.
    counter.log->clear();
    engine.Step(1, kFrame);
    EXPECT_EQ(State(*a), "Idle");
    EXPECT_EQ(*counter.log, (std::vector<std::string>{"knight:Idle"}));
}

TEST_F(AnimatorTest, PlayAndRebindEnterOnTheNextUpdate) {
    Animator* a = MakeAnimator();
    engine.Step(1, kFrame);
    // The second argument is the start point in clip lengths. The next update both enters Special
    // and plays one frame of its 1 s clip: 0.5 + 0.125 = 0.625.
    a->Play("Special", 0.5f);
    EXPECT_EQ(State(*a), "Idle");
    engine.Step(1, kFrame);
    EXPECT_EQ(State(*a), "Special");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.625f, 1e-5f);

    a->SetSpeed(0);
    engine.Step(4, kFrame);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo().normalizedTime, 0.625f, 1e-5f) << "speed 0 holds";

    a->Rebind();
    engine.Step(1, kFrame);
    EXPECT_EQ(State(*a), "Idle");
}

TEST_F(AnimatorTest, ExitTimeBelowOneLeavesOncePerLoop) {
    auto c = std::make_shared<AnimatorController>("Blink");
    c->AddBool("go");
    c->AddState("A", "A", 1.f);
    c->AddState("B", "B", 1.f);
    // Both the flag and the exit point are needed, and the point is met once in each loop, at 0.5,
    // 1.5 and so on. A flag set at 0.75 therefore waits for 1.5, although 0.75 is already past
    // 0.5.
    c->AddTransition("A", "B").When("go").AfterExitTime(0.5f);
    GameObject* o = GameObject::Create("blinker");
    auto* a = o->AddComponent<Animator>(c);
    engine.Step(6, kFrame);  // 0.75 into the first loop, past the exit point
    a->SetBool("go", true);
    engine.Step(5, kFrame);  // 1.375: still waiting for the next loop's exit point
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "A");
    engine.Step(1, kFrame);  // reaches 1.5
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "B");
}

}  // namespace
