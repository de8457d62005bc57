// Rigid bodies: motion under gravity and forces, pose write-back, teleports by code, body types,
// the simulated flag and the layer matrix for solid contacts.
#include <cmath>
#include <ostream>
#include <string>

#include "PhysicsFixture.h"
#include "engine/GameObject.h"

using namespace engine;
using namespace physics_test;

namespace {

// Builds small worlds of boxes, circles and bodies, steps the engine in ticks of 0.02 s and
// compares the resulting poses and velocities with values worked out from the motion formulas.
// Tests set the state of a Rigidbody2D and mostly read the outcome from the object's transform, so
// the write-back of the pose is exercised on the way. BodyTest and LandingTest hold the engine as
// a member, so it exists before a test body creates its first object. LandingTest runs one landing
// check over a table of functions that build the world in different orders.
constexpr float kStep = 0.02f;  // the fixed step; each Tick below runs exactly one

// Googletest constructs a new fixture object for each test, so each starts with an engine of its
// own.
class BodyTest : public ::testing::Test {
protected:
    void Steps(int n) { engine.Step(n, kStep); }
    // Makes a dynamic body with no gravity and no collider, so that its velocity and the forces a
    // test applies are what moves it. With a velocity of {1, 0} it is 0.1 along x after 5 steps.
    GameObject* FreeBody(const char* name, Vector2 at, Vector2 velocity) {
        GameObject* o = MakeObject(name, at, "Default");
        auto* rb = AddBody(o, RigidbodyType2D::Dynamic);
        rb->SetGravityScale(0);
        rb->SetVelocity(velocity);
        return o;
    }
    Engine engine;
};

// Records where the body that first touched it was, and after how many steps.
class LandingProbe : public Component {
public:
    // Keeps the first touch and ignores later ones, so the position and the step count belong to
    // the same moment. The other collider must have a body, as the position is read through it.
    // frameCount can stand for the number of fixed steps because the test passes kStep as the
    // frame time.
    void OnTriggerEnter2D(Collider2D* other) override {
        if (landed) return;
        landed = true;
        at = other->attachedRigidbody()->position();
        steps = Engine::Current().time().frameCount;
    }
    bool landed = false;
    Vector2 at;
    int steps = 0;
};

TEST_F(BodyTest, ArrowUnderGravityScaleLandsWhereTheBallisticFormulaSays) {
    const Vector2 start{0, 10}, velocity{8, 6};
    const float gravityScale = 3.5f, radius = 0.05f;
    // A trigger from x -10 to 50 with its top at y 0: it reports the arrow without stopping it.
    GameObject* ground = MakeBox("ground", {20, -0.5f}, {60, 1}, "Ground", true);
    auto* probe = ground->AddComponent<LandingProbe>();
    GameObject* arrow = MakeObject("arrow", start, "Projectile");
    auto* rb = AddBody(arrow, RigidbodyType2D::Dynamic);
    rb->SetGravityScale(gravityScale);
    rb->SetVelocity(velocity);
    arrow->AddComponent<CircleCollider2D>()->SetRadius(radius);

    // The flight takes about 0.96 s, some 48 steps, so reaching the limit of 200 means that no
    // touch was reported.
    ASSERT_TRUE(engine.StepUntil([&] { return probe->landed; }, 200, kStep));
    // Negative: -9.81 · 3.5 is about -34.3, which is why the landing time below divides by -g.
    const float g = Physics2D::gravity().y * gravityScale;
    const float t = static_cast<float>(probe->steps) * kStep;
    // Along the flight: x exactly, y within the step-wise integration's lag of g·h·t/2.
    EXPECT_NEAR(probe->at.x, start.x + velocity.x * t, 1e-3f);
    EXPECT_NEAR(probe->at.y, start.y + velocity.y * t + 0.5f * g * t * t, 0.5f * std::fabs(g) * kStep * t + 1e-3f);
    // Where the formula puts the landing (the arrow's lowest point reaching the ground's top).
    const float drop = start.y - radius;
    // The later root of start.y + velocity.y·t + g·t²/2 = radius: sqrt(36 + 2 · 34.3 · 9.95) is
    // about 26.8, so t is (6 + 26.8) / 34.3, about 0.96 s, and x about 7.65. The other root is a
    // time before the shot.
    const float landing = (velocity.y + std::sqrt(velocity.y * velocity.y - 2 * g * drop)) / -g;
    // A touch is noticed at a step, up to 8 · 0.02 = 0.16 past the formula's point; the extra 0.15
    // leaves room for the integration's lag.
    EXPECT_NEAR(probe->at.x, start.x + velocity.x * landing, velocity.x * kStep + 0.15f);
    // The body's pose is its transform's.
    EXPECT_NEAR(arrow->transform().position().x, rb->position().x, 1e-5f);
    EXPECT_NEAR(arrow->transform().position().y, rb->position().y, 1e-5f);
}

TEST_F(BodyTest, DynamicBodyFallsAndRestsOnSolidGround) {
    MakeBox("ground", {0, -0.5f}, {20, 1}, "Ground");
    GameObject* crate = MakeBox("crate", {0, 3}, {1, 1});
    auto* rb = AddBody(crate, RigidbodyType2D::Dynamic);
    // The crate drops 2.5 in about 0.7 s, 36 steps, and has the rest of the 2 s to settle with its
    // centre half its height above the ground's top.
    Steps(100);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
    // With Default and Ground set apart it falls through.
    Physics2D::IgnoreLayerCollision(LayerMask::NameToLayer("Default"), LayerMask::NameToLayer("Ground"));
    // The crate is already lying on the ground, so the change must end a contact that exists and
    // not just prevent new ones. Free fall over 0.6 s covers about 1.8, from y 0.5 to about -1.3,
    // past the -1 checked below.
    Steps(30);
    EXPECT_LT(crate->transform().position().y, -1.f);
}

// Solid colliders get their Box2D fixtures only while some dynamic body carries a solid collider
// (no contact can come of them otherwise), so whatever order things come in, or go and come
// back, a falling crate must still land on the ground.
struct LandingCase {
    // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    GameObject* (*build)();  // makes the world, returns the crate
};
// Googletest finds this overload by the argument's type and shows the case's name in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const LandingCase& c, std::ostream* out) { *out << c.name; }

void Ground() { MakeBox("ground", {0, -0.5f}, {20, 1}, "Ground"); }

// The box comes before its body, so the body has to take over a collider that already exists. The
// crate starts 1.5 above its resting height.
GameObject* Crate(RigidbodyType2D type, bool trigger = false) {
    GameObject* o = MakeBox("crate", {0, 2}, {1, 1}, "Default", trigger);
    AddBody(o, type);
    return o;
}

// The lambdas capture nothing and so convert to plain function pointers. They run in the test
// body, not when this table is initialised, and by then the fixture's engine exists.
const LandingCase kLandingCases[] = {
    {"GroundFirst", [] { Ground(); return Crate(RigidbodyType2D::Dynamic); }},
    {"CrateFirst",
     [] {
         GameObject* crate = Crate(RigidbodyType2D::Dynamic);
         Ground();
         return crate;
     }},
    {"KinematicCrateTurnedDynamic",
     [] {
         Ground();
         GameObject* crate = Crate(RigidbodyType2D::Kinematic);
         // The ground came while there was no dynamic body, so the change of type has to be what
         // gives both colliders their fixtures.
         crate->GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
         return crate;
     }},
    {"TriggerCrateTurnedSolid",
     [] {
         Ground();
         GameObject* crate = Crate(RigidbodyType2D::Dynamic, true);
         // Until this call the dynamic body carries just a trigger, which doesn't count as a solid
         // collider.
         crate->GetComponent<Collider2D>()->SetIsTrigger(false);
         return crate;
     }},
    {"GroundOnAKinematicBody",
     [] {
         // Here the ground's collider belongs to a body of its own; being kinematic, it isn't
         // pulled down.
         AddBody(MakeBox("platform", {0, -0.5f}, {20, 1}, "Ground"), RigidbodyType2D::Kinematic);
         return Crate(RigidbodyType2D::Dynamic);
     }},
    {"AFirstCrateGoneBeforeTheSecond",
     [] {
         Ground();
         Destroy(Crate(RigidbodyType2D::Dynamic));
         // With this step the world passes through a state without a solid dynamic crate before
         // the second one comes.
         Engine::Current().Step(1, kStep);
         return Crate(RigidbodyType2D::Dynamic);
     }},
    {"ACrateWhoseBodyWasOffWhenTheGroundCame",
     [] {
         GameObject* crate = Crate(RigidbodyType2D::Dynamic);
         // With its body off, the crate's collider counts as a static one, so the ground arrives
         // in a world without a dynamic body, and enabling the body must make up for it.
         crate->GetComponent<Rigidbody2D>()->SetEnabled(false);
         Ground();
         crate->GetComponent<Rigidbody2D>()->SetEnabled(true);
         return crate;
     }},
};

class LandingTest : public ::testing::TestWithParam<LandingCase> {
protected:
    Engine engine;
};

TEST_P(LandingTest, ACrateLandsOnTheGroundWhateverCameFirst) {
    GameObject* crate = GetParam().build();
    // That is 1.2 s: the fall of 1.5 takes about 0.55 s and the rest lets the crate settle.
    engine.Step(60, kStep);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(BodyTest, LandingTest, ::testing::ValuesIn(kLandingCases),
                         [](const ::testing::TestParamInfo<LandingCase>& param) { return std::string(param.param.name); });

TEST_F(BodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject* o = FreeBody("ball", {0, 0}, {1, 0});
    auto* rb = o->GetComponent<Rigidbody2D>();
    Steps(5);
    EXPECT_NEAR(o->transform().position().x, 5 * kStep, 1e-5f);
    // Writes the transform, not the body. The next step must take the new pose over first and then
    // move on from it by 1 · 0.02, giving x 10.02. The body is two-dimensional, so its write-back
    // must leave z alone.
    o->transform().SetPosition(Vector3{10, 10, 3});
    Steps(1);
    EXPECT_NEAR(o->transform().position().x, 10 + kStep, 1e-5f);
    EXPECT_NEAR(o->transform().position().y, 10, 1e-5f);
    EXPECT_EQ(o->transform().position().z, 3.f) << "the depth is kept";
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
}

TEST_F(BodyTest, KinematicBodiesMoveByTheirVelocityOnly) {
    MakeBox("wall", {2, 0}, {1, 4});
    GameObject* hero = MakeBox("hero", {0, 0}, {1, 1});
    auto* rb = AddBody(hero, RigidbodyType2D::Kinematic);
    rb->SetVelocity({2, 0});
    // 2 · 25 · 0.02 = 1.0 brings the hero's right side to x 1.5, where the wall begins. The five
    // steps at rest below check that touching the wall doesn't shift it either.
    Steps(25);
    EXPECT_NEAR(hero->transform().position().x, 1.0f, 1e-4f) << "no gravity, no push from the wall";
    EXPECT_NEAR(hero->transform().position().y, 0, 1e-6f);
    rb->SetVelocity({});
    Steps(5);
    EXPECT_NEAR(hero->transform().position().x, 1.0f, 1e-4f);
}

TEST_F(BodyTest, ForcesImpulsesAndTorque) {
    GameObject* o = FreeBody("rock", {0, 0}, {0, 0});
    AddBox(o, {4, 4});  // the mass stays the body's setting whatever the collider's size
    auto* rb = o->GetComponent<Rigidbody2D>();
    rb->SetMass(2);
    // An impulse changes the velocity at once by impulse / mass, 4 / 2 = 2, with no step needed.
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
    rb->AddForce({4, 0});  // over the next step only
    // The force adds 4 / 2 · 0.02 = 0.04, giving 2.04. The second step checks that it was used up
    // and isn't applied again.
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2 + 4 / 2.f * kStep, 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 2 + 4 / 2.f * kStep, 1e-5f);
    rb->AddTorque(1, ForceMode2D::Impulse);
    EXPECT_GT(rb->angularVelocity(), 0.f);
    const float spin = rb->angularVelocity();
    Steps(10);
    // angularVelocity is in degrees per second, so ten steps turn the rock by spin · 0.2.
    EXPECT_NEAR(o->transform().eulerAngles().z, spin * 10 * kStep, 0.01f) << "rotation written back in degrees";
    // Freezing must both clear the spin the rock already has and keep the next impulse from adding
    // any, hence exactly 0.
    rb->SetFreezeRotation(true);
    rb->AddTorque(1, ForceMode2D::Impulse);
    EXPECT_EQ(rb->angularVelocity(), 0.f);
}

TEST_F(BodyTest, SwitchingToKinematicStopsAFallingBody) {
    GameObject* o = MakeBox("arrow", {0, 10}, {0.5f, 0.1f});
    auto* rb = AddBody(o, RigidbodyType2D::Dynamic);
    Steps(10);
    const float y = o->transform().position().y;
    EXPECT_LT(y, 10.f);
    // A kinematic body still moves by its velocity, so any fall speed left on it would carry the
    // arrow on.
    rb->SetVelocity({});
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    Steps(10);
    // Compared exactly: stepping a kinematic body at rest must not shift its pose even by
    // rounding.
    EXPECT_EQ(o->transform().position().y, y);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    Steps(10);
    EXPECT_LT(o->transform().position().y, y);
}

TEST_F(BodyTest, UnsimulatedBodyNeitherMovesNorIsHit) {
    GameObject* o = MakeBox("ghost", {0, 10}, {1, 1});
    auto* rb = AddBody(o, RigidbodyType2D::Dynamic);
    rb->SetSimulated(false);
    Steps(10);
    EXPECT_EQ(o->transform().position().y, 10.f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), nullptr);
    rb->SetSimulated(true);
    // The collider is back for the queries at once, without a step in between.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), o->GetComponent<Collider2D>());
    Steps(10);
    EXPECT_LT(o->transform().position().y, 10.f);
}

TEST_F(BodyTest, CollidersOfADisabledBodyBecomeStaticOnes) {
    GameObject* o = MakeBox("crate", {0, 10}, {1, 1});
    auto* rb = AddBody(o, RigidbodyType2D::Dynamic);
    auto* box = o->GetComponent<Collider2D>();
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // Unlike an unsimulated body, a disabled one leaves its collider in the world as a static one,
    // so the point query still finds it while nothing falls.
    rb->SetEnabled(false);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    Steps(10);
    EXPECT_EQ(o->transform().position().y, 10.f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 10}), box);
    rb->SetEnabled(true);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    EXPECT_EQ(rb->velocity().y, 0.f) << "a body coming back starts at rest";
    Steps(10);
    EXPECT_LT(o->transform().position().y, 10.f);
}

TEST_F(BodyTest, ChildCollidersRideOnTheirParentsBody) {
    GameObject* cart = MakeObject("cart", {0, 0}, "Default");
    GameObject* wheel = GameObject::Create("wheel", &cart->transform());
    wheel->transform().SetLocalPosition({1, 0, 0});
    auto* circle = wheel->AddComponent<CircleCollider2D>();
    auto* rb = AddBody(cart, RigidbodyType2D::Kinematic);  // added after the collider
    EXPECT_EQ(circle->attachedRigidbody(), rb);
    rb->SetVelocity({1, 0});
    // The cart moves 1 in 50 steps and the wheel sits 1 ahead of it, so the circle ends at x 2,
    // both for the queries and by its own transform.
    Steps(50);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), circle);
    EXPECT_NEAR(wheel->transform().position().x, 2, 1e-4f);
}

}  // namespace
