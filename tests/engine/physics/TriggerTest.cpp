// Trigger contacts: enter, stay and exit once per pair per fixed step, after moves, deactivation,
// disabling and destruction, in creation order.
#include <cmath>
#include <functional>
#include <map>
#include <random>
#include <set>

#include "PhysicsFixture.h"
#include "engine/GameObject.h"

using namespace engine;
using namespace physics_test;

namespace {

std::vector<std::string>* g_log = nullptr;

// Writes "<label> <call> <other object>" for each contact call-back.
class ContactLog : public Component {
public:
    explicit ContactLog(std::string label = {}) : _label(std::move(label)) {}
    void OnTriggerEnter2D(Collider2D* other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay2D(Collider2D* other) override {
        Note("stay", other);
        if (onStay) onStay(other);
    }
    void OnTriggerExit2D(Collider2D* other) override { Note("exit", other); }
    std::function<void(Collider2D*)> onEnter, onStay;

private:
    void Note(const char* what, Collider2D* other) {
        if (g_log) g_log->push_back((_label.empty() ? name() : _label) + " " + what + " " + other->gameObject().name());
    }
    std::string _label;
};

class TriggerTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }
    Names_t Take() {
        Names_t out;
        out.swap(log);
        return out;
    }
    // One frame with exactly one fixed step.
    void Step() { engine.Tick(0.02f); }
    static void MoveTo(GameObject* o, Vector2 p) { o->transform().SetPosition(p); }

    // A static wall and a kinematic trigger sensor beside it, both logging.
    void MakeWallAndSensor() {
        wall = MakeBox("wall", {0, 0}, {1, 1});
        wall->AddComponent<ContactLog>();
        sensor = MakeBox("sensor", {-3, 0}, {1, 1}, "Default", true);
        AddBody(sensor, RigidbodyType2D::Kinematic);
        sensor->AddComponent<ContactLog>();
    }
    void EnterContact() {
        MoveTo(sensor, {-0.6f, 0});
        Step();
        ASSERT_EQ(Take(), (Names_t{"wall enter sensor", "sensor enter wall"}));
    }

    Names_t log;
    Engine engine;
    GameObject* wall = nullptr;
    GameObject* sensor = nullptr;
};

TEST_F(TriggerTest, EnterStayAndExitFollowMovesOncePerStep) {
    MakeWallAndSensor();
    Step();
    EXPECT_TRUE(Take().empty());
    EnterContact();
    Step();
    EXPECT_EQ(Take(), (Names_t{"wall stay sensor", "sensor stay wall"}));
    engine.Tick(0.04f);  // two fixed steps
    EXPECT_EQ(Take(), (Names_t{"wall stay sensor", "sensor stay wall", "wall stay sensor", "sensor stay wall"}));
    engine.Tick(0.001f);  // no fixed step, no contact call-backs
    EXPECT_TRUE(Take().empty());
    MoveTo(sensor, {3, 0});
    Step();
    EXPECT_EQ(Take(), (Names_t{"wall exit sensor", "sensor exit wall"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, WhichPairsMakeContacts) {
    enum Body { None, Static, Kinematic, Dynamic };
    struct Case {
        const char* what;
        Body bodyA;
        bool triggerA;
        Body bodyB;
        bool triggerB;
        bool contact;
    };
    const Case cases[] = {
        {"two static colliders", None, true, None, false, false},
        {"a static-type body and a static collider", Static, true, None, false, false},
        {"two solid kinematic bodies", Kinematic, false, Kinematic, false, false},
        {"kinematic trigger and static collider", Kinematic, true, None, false, true},
        {"kinematic solid and static trigger", Kinematic, false, None, true, true},
        {"two kinematic triggers", Kinematic, true, Kinematic, true, true},
        {"kinematic and kinematic trigger", Kinematic, false, Kinematic, true, true},
        {"dynamic solid and static trigger", Dynamic, false, None, true, true},
    };
    Physics2D::SetGravity({0, 0});
    float x = 0;
    for (const Case& c : cases) {
        GameObject* a = MakeBox(std::string(c.what) + "/a", {x, 0}, {1, 1}, "Default", c.triggerA);
        GameObject* b = MakeBox(std::string(c.what) + "/b", {x + 0.5f, 0}, {1, 1}, "Default", c.triggerB);
        const Body bodies[] = {c.bodyA, c.bodyB};
        GameObject* objects[] = {a, b};
        for (int i = 0; i < 2; ++i)
            if (bodies[i] != None)
                AddBody(objects[i], bodies[i] == Static      ? RigidbodyType2D::Static
                                    : bodies[i] == Kinematic ? RigidbodyType2D::Kinematic
                                                             : RigidbodyType2D::Dynamic);
        a->AddComponent<ContactLog>();
        b->AddComponent<ContactLog>();
        x += 10;
    }
    Step();
    const Names_t got = Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string a = std::string(c.what) + "/a", b = std::string(c.what) + "/b";
        const int entries = static_cast<int>(std::count(got.begin(), got.end(), a + " enter " + b) +
                                             std::count(got.begin(), got.end(), b + " enter " + a));
        EXPECT_EQ(entries, c.contact ? 2 : 0) << "one enter for each side, once";
    }
}

TEST_F(TriggerTest, ACircleTouchesATurnedBoxOnlyOnceItReachesIt) {
    // Circles of radius 0.25 off a unit box turned by 30 degrees, off its face and its corner, at
    // gaps from well in to well apart; the ones a ten-thousandth from touching are decided as
    // finely as the others.
    struct Case {
        const char* what;
        Vector2 direction;  // from the box's centre, in the box's frame
        float reach;        // from the centre to the box's outline that way
        float gap;          // between the circle and the box
    };
    const float diagonal = std::sqrt(0.5f);
    const Case cases[] = {
        {"centre inside", {1, 0}, 0.5f, -0.5f},
        {"well into the face", {1, 0}, 0.5f, -0.05f},
        {"just into the face", {1, 0}, 0.5f, -1e-4f},
        {"just off the face", {1, 0}, 0.5f, 1e-4f},
        {"well off the face", {1, 0}, 0.5f, 0.05f},
        {"just into the corner", {diagonal, diagonal}, diagonal, -1e-4f},
        {"just off the corner", {diagonal, diagonal}, diagonal, 1e-4f},
        {"off the corner, though inside the box's bounds", {diagonal, diagonal}, diagonal, 0.05f},
    };
    const float radius = 0.25f, turn = 30 * Mathf::Deg2Rad;
    float x = 0;
    for (const Case& c : cases) {
        GameObject* box = MakeBox(std::string(c.what) + "/box", {x, 2}, {1, 1});
        box->transform().SetRotation(Quaternion::Euler(0, 0, 30));
        AddBody(box, RigidbodyType2D::Kinematic);
        box->AddComponent<ContactLog>();
        const Vector2 out = c.direction * (c.reach + radius + c.gap);
        const Vector2 turned{out.x * std::cos(turn) - out.y * std::sin(turn), out.x * std::sin(turn) + out.y * std::cos(turn)};
        MakeCircle(std::string(c.what) + "/circle", Vector2{x, 2} + turned, radius, "Default", true);
        x += 10;
    }
    Step();
    const Names_t got = Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string entry = std::string(c.what) + "/box enter " + c.what + "/circle";
        EXPECT_EQ(std::count(got.begin(), got.end(), entry), c.gap < 0 ? 1 : 0);
    }
}

TEST_F(TriggerTest, CollidersOfOneBodyNeverTouchEachOther) {
    GameObject* unit = MakeBox("unit", {0, 0}, {1, 1});
    AddBody(unit, RigidbodyType2D::Kinematic);
    unit->AddComponent<ContactLog>();
    GameObject* part = GameObject::Create("part", &unit->transform());
    AddBox(part, {1, 1}, true);
    part->AddComponent<ContactLog>();
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(TriggerTest, LayerMatrixDecidesWhetherLayersTouch) {
    MakeWallAndSensor();
    wall->SetLayer(LayerMask::NameToLayer("Enemy"));
    sensor->SetLayer(LayerMask::NameToLayer("Player"));
    EnterContact();
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Enemy"));
    Step();
    EXPECT_EQ(Take(), (Names_t{"wall exit sensor", "sensor exit wall"}));
    Step();
    EXPECT_TRUE(Take().empty());
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Player"), LayerMask::NameToLayer("Enemy"), false);
    Step();
    EXPECT_EQ(Take(), (Names_t{"wall enter sensor", "sensor enter wall"}));
}

TEST_F(TriggerTest, DeactivatingOneSideEndsTheContactAtOnceForTheOther) {
    MakeWallAndSensor();
    EnterContact();
    wall->SetActive(false);
    EXPECT_EQ(Take(), (Names_t{"sensor exit wall"})) << "an inactive object hears nothing";
    Step();
    EXPECT_TRUE(Take().empty());
    wall->SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Names_t{"wall enter sensor", "sensor enter wall"}));
    sensor->SetActive(false);
    EXPECT_EQ(Take(), (Names_t{"wall exit sensor"}));
}

TEST_F(TriggerTest, DisablingAColliderEndsTheContactForBothSides) {
    MakeWallAndSensor();
    EnterContact();
    wall->GetComponent<BoxCollider2D>()->SetEnabled(false);
    EXPECT_EQ(Take(), (Names_t{"wall exit sensor", "sensor exit wall"}));
    Step();
    EXPECT_TRUE(Take().empty());
    // A trigger that turns solid (and nothing else is a trigger) ends its contacts too.
    wall->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step();
    Take();
    sensor->GetComponent<BoxCollider2D>()->SetIsTrigger(false);
    Step();
    EXPECT_EQ(Take(), (Names_t{"wall exit sensor", "sensor exit wall"}));
}

TEST_F(TriggerTest, DestroyedObjectsHearNothingAndNothingDangles) {
    MakeWallAndSensor();
    EnterContact();
    Destroy(wall);
    Step();  // the step runs before the end-of-frame destroy: the contact ends for the survivor
    EXPECT_EQ(Take(), (Names_t{"sensor exit wall"}));
    Step();
    Step();
    EXPECT_TRUE(Take().empty());

    // The first side to hear destroys both from its call-back: the second hears nothing.
    GameObject* other = MakeBox("other", {-0.6f, 0}, {1, 1});
    other->AddComponent<ContactLog>();
    sensor->GetComponent<ContactLog>()->onEnter = [this](Collider2D* c) {
        Destroy(&c->gameObject());
        Destroy(sensor);
    };
    Step();
    EXPECT_EQ(Take(), (Names_t{"sensor enter other"}));
    Step();
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(GameObject::Find("sensor"), nullptr);
    EXPECT_EQ(GameObject::Find("other"), nullptr);
}

TEST_F(TriggerTest, AStayLeftBehindByAColliderThatLeftTheWorldGoesToNobody) {
    // An earlier pair's stay takes the wall out of the world and brings a newcomer in where it
    // was (the newcomer takes the room the wall left): the wall's stay of that step goes to
    // nobody, its exit follows, and the newcomer starts touching at the next step.
    GameObject* first = MakeBox("first", {20, 0}, {1, 1}, "Default", true);
    AddBody(first, RigidbodyType2D::Kinematic);
    MakeBox("post", {20.5f, 0}, {1, 1});
    MakeWallAndSensor();
    EnterContact();
    Take();
    first->AddComponent<ContactLog>()->onStay = [this](Collider2D*) {
        if (GameObject::Find("newcomer")) return;
        wall->GetComponent<Collider2D>()->SetEnabled(false);
        MakeBox("newcomer", {0, 0}, {1, 1})->AddComponent<ContactLog>();
    };
    Step();
    EXPECT_EQ(Take(), (Names_t{"first stay post", "wall exit sensor", "sensor exit wall"}));
    Step();
    EXPECT_EQ(Take(), (Names_t{"first stay post", "sensor enter newcomer", "newcomer enter sensor"}));
}

TEST_F(TriggerTest, ASideDeactivatedByTheOthersEnterGetsNoEnterAndTheOtherAnExit) {
    MakeWallAndSensor();
    wall->GetComponent<ContactLog>()->onEnter = [](Collider2D* c) { c->gameObject().SetActive(false); };
    MoveTo(sensor, {-0.6f, 0});
    Step();
    EXPECT_EQ(Take(), (Names_t{"wall enter sensor", "wall exit sensor"}));
}

TEST_F(TriggerTest, EveryComponentOfBothObjectsAndTheBodysObjectHear) {
    wall = MakeBox("wall", {0, 0}, {1, 1});
    wall->AddComponent<ContactLog>("wall/1");
    wall->AddComponent<ContactLog>("wall/2");
    GameObject* unit = MakeObject("unit", {-0.6f, 0}, "Default");
    AddBody(unit, RigidbodyType2D::Kinematic);
    unit->AddComponent<ContactLog>();
    GameObject* eye = GameObject::Create("eye", &unit->transform());
    AddBox(eye, {1, 1}, true);
    auto* eyeLog = eye->AddComponent<ContactLog>();
    eyeLog->SetEnabled(false);  // disabled components hear contacts too
    Step();
    EXPECT_EQ(Take(), (Names_t{"wall/1 enter eye", "wall/2 enter eye", "eye enter wall", "unit enter wall"}));
}

// Stays that no object of a pair hears are passed over, yet a component that starts hearing
// them during the step's earlier call-backs hears its pair's stay in that same step.
TEST_F(TriggerTest, AStayHeardOnlySinceAnEarlierCallBackOfTheStepIsDelivered) {
    GameObject* eye = MakeBox("eye", {-3, 0}, {1, 1}, "Default", true);
    AddBody(eye, RigidbodyType2D::Kinematic);
    auto* eyeLog = eye->AddComponent<ContactLog>();
    MakeBox("post", {0, 0}, {1, 1});
    GameObject* quiet = MakeBox("quiet", {10, 0}, {1, 1}, "Default", true);  // hears nothing yet
    AddBody(quiet, RigidbodyType2D::Kinematic);
    MakeBox("stone", {10.5f, 0}, {1, 1});
    Step();
    EXPECT_TRUE(Take().empty());
    Step();  // quiet and stone touch on, unheard

    eyeLog->onEnter = [&](Collider2D*) { quiet->AddComponent<ContactLog>(); };
    MoveTo(eye, {-0.6f, 0});
    Step();
    EXPECT_EQ(Take(), (Names_t{"eye enter post", "quiet stay stone"}));
}

TEST_F(TriggerTest, PairsAreDeliveredInCreationOrder) {
    GameObject* zone = MakeBox("zone", {0, 0}, {4, 1}, "Default", true);
    zone->AddComponent<ContactLog>();
    std::vector<GameObject*> units;
    for (const char* name : {"u1", "u2", "u3"}) {
        GameObject* u = MakeBox(name, {10, 0}, {0.5f, 0.5f});
        AddBody(u, RigidbodyType2D::Kinematic);
        u->AddComponent<ContactLog>();
        units.push_back(u);
    }
    // Moved in reverse order, they still arrive in creation order.
    for (size_t i = units.size(); i-- > 0;) MoveTo(units[i], {static_cast<float>(i) - 1, 0});
    Step();
    EXPECT_EQ(Take(), (Names_t{"zone enter u1", "u1 enter zone", "zone enter u2", "u2 enter zone", "zone enter u3",
                               "u3 enter zone"}));
}

// Shots fly through a dense crowd of boxes of many widths (one of them a kilometre wide): at every
// step each shot hears exactly the colliders whose bounds touch its own, shots included.
class Heard : public Component {
public:
    std::set<std::pair<const GameObject*, const GameObject*>>* heard = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override { Note(other); }
    void OnTriggerStay2D(Collider2D* other) override { Note(other); }

private:
    void Note(Collider2D* other) { heard->insert({&gameObject(), &other->gameObject()}); }
};

TEST_F(TriggerTest, EveryShotInACrowdHearsJustTheCollidersItsBoundsTouch) {
    std::mt19937 rng(99);
    const auto uniform = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(rng);
    };
    std::vector<GameObject*> crowd, shots;
    for (int i = 0; i < 150; ++i) {
        GameObject* u = MakeBox("unit" + std::to_string(i), {uniform(-10, 10), uniform(0, 2)},
                                {uniform(0.2f, 3), uniform(0.5f, 2)}, "Enemy");
        AddBody(u, RigidbodyType2D::Kinematic)->SetVelocity({uniform(-1, 1), 0});
        crowd.push_back(u);
    }
    crowd.push_back(MakeBox("plain", {0, -600}, {1000, 1000}, "Enemy"));  // its top at y -100
    std::set<std::pair<const GameObject*, const GameObject*>> heard;
    for (int i = 0; i < 30; ++i) {
        const float y = i < 25 ? uniform(-0.5f, 2.5f) : uniform(-100.3f, -99.7f);  // in the crowd, or at the plain's top
        GameObject* s = MakeBox("shot" + std::to_string(i), {uniform(-12, 12), y},
                                {uniform(0.1f, 0.6f), 0.1f}, "Projectile", true);
        AddBody(s, RigidbodyType2D::Kinematic)->SetVelocity({uniform(-20, 20), uniform(-5, 5)});
        s->AddComponent<Heard>()->heard = &heard;
        shots.push_back(s);
    }
    const auto touch = [](const Bounds& a, const Bounds& b) {
        return a.min().x <= b.max().x && b.min().x <= a.max().x && a.min().y <= b.max().y && b.min().y <= a.max().y;
    };
    size_t total = 0;
    for (int step = 0; step < 20; ++step) {
        heard.clear();
        Step();
        std::set<std::pair<const GameObject*, const GameObject*>> expected;
        for (GameObject* shot : shots) {
            const Bounds mine = shot->GetComponent<Collider2D>()->bounds();
            for (const auto* group : {&crowd, &shots})
                for (GameObject* other : *group)
                    if (other != shot && touch(mine, other->GetComponent<Collider2D>()->bounds()))
                        expected.insert({shot, other});
        }
        EXPECT_EQ(heard, expected) << "step " << step;
        total += expected.size();
    }
    EXPECT_GT(total, 300u) << "the shots met the crowd";
}

// Sensors walk back and forth through zones while call-backs deactivate, disable, destroy and
// bring back objects at random: each side's calls must stay in order (enter, stays, exit).
class Churn : public Component {
public:
    std::mt19937* rng = nullptr;
    std::map<std::pair<const void*, const void*>, bool>* inside = nullptr;
    int* faults = nullptr;
    void OnTriggerEnter2D(Collider2D* other) override {
        Check(other, false, true);
        Mess(other);
    }
    void OnTriggerStay2D(Collider2D* other) override {
        Check(other, true, true);
        Mess(other);
    }
    void OnTriggerExit2D(Collider2D* other) override { Check(other, true, false); }
    // An inactive object hears no exits: a listener forgets its contacts when it goes inactive.
    void OnDisable() override {
        if (!inside) return;  // unhooked at the end of the test
        for (auto& [key, in] : *inside)
            if (key.first == this) in = false;
    }

private:
    void Check(Collider2D* other, bool wasInside, bool nowInside) {
        bool& in = (*inside)[{this, other}];
        if (in != wasInside) {
            ++*faults;
            ADD_FAILURE() << name() << (nowInside ? (wasInside ? " stay " : " enter ") : " exit ") << other->name();
        }
        in = nowInside;
    }
    void Mess(Collider2D* other) {
        switch ((*rng)() % 8) {
            case 0: other->gameObject().SetActive(false); break;
            case 1: other->SetEnabled(false); break;
            case 2: Destroy(&other->gameObject()); break;
            case 3: gameObject().SetActive(false); break;
            default: break;
        }
    }
};

TEST_F(TriggerTest, RandomChurnKeepsEverySidesCallsInOrder) {
    std::mt19937 rng(12345);
    std::map<std::pair<const void*, const void*>, bool> inside;
    int faults = 0;
    std::vector<Ref<GameObject>> all;
    auto churn = [&](GameObject* o) {
        auto* c = o->AddComponent<Churn>();
        c->rng = &rng;
        c->inside = &inside;
        c->faults = &faults;
        all.emplace_back(o);
    };
    for (int i = 0; i < 4; ++i) churn(MakeBox("zone" + std::to_string(i), {static_cast<float>(i) * 4 - 6, 0}, {2, 2},
                                              "Default", true));
    for (int frame = 0; frame < 400; ++frame) {
        if (frame % 10 == 0) {
            GameObject* s = MakeBox("sensor", {-9, 0}, {0.5f, 0.5f}, "Default", frame % 20 == 0);
            AddBody(s, RigidbodyType2D::Kinematic)->SetVelocity({static_cast<float>(rng() % 5 + 3), 0});
            churn(s);
        }
        for (auto& ref : all) {
            GameObject* o = ref.get();
            if (!o || rng() % 10) continue;
            // Bring things back now and then, and turn walkers around at the ends.
            if (!o->activeSelf()) o->SetActive(true);
            if (auto* c = o->GetComponent<Collider2D>(); c && !c->enabled()) c->SetEnabled(true);
            if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && std::fabs(o->transform().position().x) > 8)
                rb->SetVelocity(rb->velocity() * -1.f);
        }
        Step();
    }
    EXPECT_EQ(faults, 0);
    EXPECT_GT(inside.size(), 20u) << "the churn made contacts";
    for (auto& ref : all)
        if (GameObject* o = ref.get()) o->GetComponent<Churn>()->inside = nullptr;
}

}  // namespace
