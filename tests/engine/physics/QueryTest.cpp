// Scene queries against a small side-view world: ground, a one-way platform, two enemies, a
// knight and a trigger zone.
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/GameObject.h"

using namespace engine;
using namespace physics_test;

namespace {

// Asks the ray, line, circle, box and point queries about a fixed world and compares the hits with
// distances read off its layout. SetUp creates the world in an order the expected results depend
// on, since overlaps and equal distances come in creation order. Moved transforms reach the
// queries through SyncTransforms or an engine step, so tests that move things sync before they
// expect the new place. The trigger switch and the layer matrix are set through static Physics2D
// calls, and tests that change them set them back. The last tests compare a RaycastMemo with fresh
// casts asked the same question.
class QueryTest : public ::testing::Test {
protected:
    // The numbers below rest on these spans: ground x -20 to 20 with its top at y 0, platform x 0
    // to 4 and y 1.9 to 2.1, enemyA x 4.5 to 5.5, enemyB 7.5 to 8.5, knight -5.5 to -4.5, zone 9
    // to 11. The last four stand on the ground, y 0 to 1, so a level ray at y 0.5 passes over the
    // ground and under the platform.
    void SetUp() override {
        ground = MakeBox("ground", {0, -0.5f}, {40, 1}, "Ground");
        platform = MakeBox("platform", {2, 2}, {4, 0.2f}, "Ground");
        platform->SetTag("Through");
        enemyA = MakeBox("enemyA", {5, 0.5f}, {1, 1}, "Enemy");
        enemyB = MakeBox("enemyB", {8, 0.5f}, {1, 1}, "Enemy");
        knight = MakeBox("knight", {-5, 0.5f}, {1, 1}, "Player");
        zone = MakeBox("zone", {10, 0.5f}, {2, 1}, "Default", true);
    }
    // Declared first, so it is constructed before the masks below look up their layers, and
    // destroyed after them.
    Engine engine;
    // Set by SetUp, which runs before each test body. A test that destroys one of these objects
    // must not use its pointer afterwards.
    GameObject *ground, *platform, *enemyA, *enemyB, *knight, *zone;
    const int32_t enemies = Mask({"Enemy"});
    const int32_t grounds = Mask({"Ground"});
};

void ExpectNear(Vector2 actual, Vector2 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

TEST_F(QueryTest, RaycastFindsTheNearestColliderOnTheMaskedLayersOnly) {
    RaycastHit2D hit = Physics2D::Raycast({0, 0.5f}, {1, 0}, 20, enemies);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), enemyA);
    // From x 0 to enemyA's left side at 4.5. The fraction is the distance over the cast's length,
    // 4.5 / 20 = 0.225.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 4.5f / 20, 1e-5f);
    ExpectNear(hit.point, {4.5f, 0.5f});
    ExpectNear(hit.normal, {-1, 0});

    EXPECT_FALSE(Physics2D::Raycast({0, 0.5f}, {1, 0}, 20, grounds));
    // The knight is on this layer but lies to the left, behind the ray.
    EXPECT_FALSE(Physics2D::Raycast({0, 0.5f}, {1, 0}, 20, Mask({"Player"})));
    EXPECT_FALSE(Physics2D::Raycast({0, 0.5f}, {1, 0}, 4.4f, enemies)) << "stops at its distance";
    // Unnormalised directions and the default (infinite) distance and mask.
    RaycastHit2D left = Physics2D::Raycast({0, 0.5f}, {-7, 0});
    ASSERT_TRUE(left);
    EXPECT_EQ(&left.collider->gameObject(), knight);
    // In world units, not in multiples of the given vector's length of 7.
    EXPECT_NEAR(left.distance, 4.5f, 1e-3f);
    // The platform also covers x 3, but its underside at 1.9 lies above the origin, so the ray
    // going down from y 1 meets the ground.
    RaycastHit2D down = Physics2D::Raycast({3, 1}, {0, -1}, 5, grounds);
    ASSERT_TRUE(down);
    EXPECT_EQ(&down.collider->gameObject(), ground);
    ExpectNear(down.normal, {0, 1});
}

TEST_F(QueryTest, RaycastAllIsNearestFirstAndHonoursTheTriggerSetting) {
    // The near sides at 4.5, 7.5 and 9 set the order. The zone is a trigger and is reported while
    // the setting allows it.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0.5f}, {1, 0}, 20, Physics2D::AllLayers)),
              (Names_t{"enemyA", "enemyB", "zone"}));
    // From the other end the near sides are 8.5, 5.5 and -4.5, so the order turns round although
    // the creation order is the same.
    EXPECT_EQ(Names(Physics2D::RaycastAll({20, 0.5f}, {-1, 0}, 40, Mask({"Enemy", "Player"}))),
              (Names_t{"enemyB", "enemyA", "knight"}));

    std::array<RaycastHit2D, 2> two;
    // Three colliders lie on the ray but the buffer holds two: the nearest ones are kept, and the
    // result counts what was written.
    ASSERT_EQ(Physics2D::RaycastNonAlloc({0, 0.5f}, {1, 0}, two, 20, Physics2D::AllLayers), 2);
    EXPECT_EQ(&two[0].collider->gameObject(), enemyA);
    EXPECT_EQ(&two[1].collider->gameObject(), enemyB);

    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0.5f}, {1, 0}, 20, Physics2D::AllLayers)),
              (Names_t{"enemyA", "enemyB"}));
    // The setting holds for overlaps too, not just for casts.
    EXPECT_FALSE(Physics2D::OverlapPoint({10, 0.5f}, Physics2D::AllLayers));
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_TRUE(Physics2D::OverlapPoint({10, 0.5f}, Physics2D::AllLayers));
}

TEST_F(QueryTest, AnyBoundsTouchAgreesWithTheCastsInsideTheBox) {
    // False must mean that no cast inside the box hits: the ground controller skips its rays then.
    struct Case {
        const char* what;
        Vector2 from, to;  // a line lying in the box they span
        int32_t mask;
        bool hitTriggers;
    };
    // The two points go to AnyBoundsTouch as they stand, so its corners may come in either order:
    // the second case runs from y 0.5 down to 0, in a box of no width.
    const Case cases[] = {
        {"just above the ground", {-3, 0.005f}, {-1, 0.005f}, Mask({"Ground"}), true},
        {"onto the ground's top", {-3, 0.5f}, {-3, 0}, Mask({"Ground"}), true},
        {"short of an enemy", {3, 0.5f}, {4.4f, 0.5f}, enemies, true},
        {"into an enemy", {3, 0.5f}, {4.6f, 0.5f}, enemies, true},
        {"an enemy off the mask", {3, 0.5f}, {4.6f, 0.5f}, Mask({"Player"}), true},
        {"into the trigger zone", {8.6f, 0.5f}, {9.5f, 0.5f}, Mask({"Default"}), true},
        {"the trigger zone unseen", {8.6f, 0.5f}, {9.5f, 0.5f}, Mask({"Default"}), false},
        {"from inside an enemy", {5, 0.5f}, {5.1f, 0.5f}, enemies, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Physics2D::SetQueriesHitTriggers(c.hitTriggers);
        const bool hits = static_cast<bool>(Physics2D::Linecast(c.from, c.to, c.mask));
        const bool near = Physics2D::AnyBoundsTouch(c.from, c.to, c.mask);
        // The check is one-sided: a true answer without a hit costs a caller some casts that find
        // nothing, while a false one with a hit would make it miss a collider.
        EXPECT_TRUE(near || !hits) << "a hit inside a box whose bounds touch nothing";
    }
    Physics2D::SetQueriesHitTriggers(true);
    // The loop above would accept a function that answers true each time, so here the answer has
    // to be false: the box starts 0.05 above the ground's top.
    EXPECT_FALSE(Physics2D::AnyBoundsTouch({-3, 0.05f}, {-1, 0.4f}, Mask({"Ground"}))) << "clear of the ground";
    EXPECT_TRUE(Physics2D::AnyBoundsTouch({3, 0.5f}, {4.6f, 0.5f}, enemies));
    // The box does reach the zone, but that is on another layer; enemyB ends at 8.5, a gap of 0.1
    // before the box.
    EXPECT_FALSE(Physics2D::AnyBoundsTouch({8.6f, 0.5f}, {9.5f, 0.5f}, Mask({"Enemy", "Player"})));
}

// A layer down to one collider is answered from that collider alone: it must be the one left,
// wherever the others went.
TEST_F(QueryTest, AnyBoundsTouchFindsTheLastColliderLeftOnALayer) {
    // A small box around the centre of enemyA's first place; nearB does the same for enemyB.
    // Neither reaches the other enemy.
    const auto nearA = [&] { return Physics2D::AnyBoundsTouch({4.8f, 0.5f}, {5.2f, 0.5f}, enemies); };
    const auto nearB = [&] { return Physics2D::AnyBoundsTouch({7.8f, 0.5f}, {8.2f, 0.5f}, enemies); };
    // The changes build on one another, so their order matters: an entry starts from the world the
    // one before it left. a and b are the answers expected at the two places.
    const struct Step {
        const char* what;
        std::function<void()> change;
        bool a, b;
    } steps[] = {
        {"both there", [] {}, true, true},
        {"A disabled", [&] { enemyA->GetComponent<BoxCollider2D>()->SetEnabled(false); }, false, true},
        {"A back, B moved away", [&] {
             enemyA->GetComponent<BoxCollider2D>()->SetEnabled(true);
             enemyB->transform().SetPosition(Vector3{20, 0.5f, 0});
         }, true, false},
        {"B back, A to another layer", [&] {
             enemyB->transform().SetPosition(Vector3{8, 0.5f, 0});
             enemyA->SetLayer(LayerMask::NameToLayer("Player"));
         }, false, true},
        {"A back, B destroyed", [&] {
             enemyA->SetLayer(LayerMask::NameToLayer("Enemy"));
             Destroy(enemyB);
             engine.Step(1);
         }, true, false},
        {"A a trigger, triggers unseen", [&] {
             enemyA->GetComponent<BoxCollider2D>()->SetIsTrigger(true);
             // enemyA is still the one collider on the layer, but as a trigger it must not be
             // reported now.
             Physics2D::SetQueriesHitTriggers(false);
         }, false, false},
    };
    for (const Step& step : steps) {
        step.change();
        // Moves made by a change reach the queries here; without this the old place would still
        // answer.
        Physics2D::SyncTransforms();
        EXPECT_EQ(nearA(), step.a) << step.what;
        EXPECT_EQ(nearB(), step.b) << step.what;
    }
    Physics2D::SetQueriesHitTriggers(true);
}

TEST_F(QueryTest, EqualDistancesComeInCreationOrderAcrossLayers) {
    // The earlier collider is on the higher layer, whose tree is walked last.
    MakeBox("early", {0, 5}, {1, 1}, "Enemy");
    // Same place and size as the first, so a ray from x -3 meets both at 2.5 and the distance
    // cannot decide the order.
    MakeBox("late", {0, 5}, {1, 1}, "Player");
    const int32_t both = Mask({"Enemy", "Player"});
    RaycastHit2D hit = Physics2D::Raycast({-3, 5}, {1, 0}, 10, both);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name(), "early");
    EXPECT_EQ(Names(Physics2D::RaycastAll({-3, 5}, {1, 0}, 10, both)), (Names_t{"early", "late"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 5}, 0.1f, both)), (Names_t{"early", "late"}));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5}, both)->gameObject().name(), "early");
    // Starting inside both: both at 0, in creation order.
    EXPECT_EQ(Physics2D::Raycast({0, 5}, {1, 0}, 10, both).collider->gameObject().name(), "early");
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 5}, {1, 0}, 10, both)), (Names_t{"early", "late"}));
}

TEST_F(QueryTest, RayStartingInsideAColliderHitsItAtFractionZero) {
    RaycastHit2D hit = Physics2D::Raycast({5, 0.5f}, {1, 0}, 20, enemies);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), enemyA);
    EXPECT_EQ(hit.fraction, 0.f);
    EXPECT_EQ(hit.distance, 0.f);
    // No side was crossed on the way in, so the hit gives the origin as its point and the reverse
    // of the ray's direction as its normal.
    ExpectNear(hit.point, {5, 0.5f});
    ExpectNear(hit.normal, {-1, 0});
    // Starting inside one collider doesn't end the search: enemyB follows at 2.5.
    EXPECT_EQ(Names(Physics2D::RaycastAll({5, 0.5f}, {1, 0}, 20, enemies)), (Names_t{"enemyA", "enemyB"}));
    // Inside the platform: it comes first, at 0, then the ground below.
    std::vector<RaycastHit2D> down = Physics2D::RaycastAll({1, 2}, {0, -1}, 10, grounds);
    ASSERT_EQ(Names(down), (Names_t{"platform", "ground"}));
    EXPECT_EQ(down[0].distance, 0.f);
    EXPECT_NEAR(down[1].distance, 2, 1e-4f);
    // Going up from inside the ground, the platform's underside is 2.4 away, so the ground at 0
    // comes first.
    EXPECT_EQ(Physics2D::Raycast({1, -0.5f}, {0, 1}, 10, grounds).collider->gameObject().name(), "ground");
}

TEST_F(QueryTest, ZeroLengthCastsReportWhatContainsTheirOrigin) {
    struct Case {
        const char* what;
        RaycastHit2D hit;
        const GameObject* expected;
    };
    // The casts run while the table is built; the loop just compares. A zero direction gives no
    // way to go, so such a cast tests its starting place alone, whatever distance it is given. The
    // circle at 5.7 reaches back to 5.45, past enemyA's side at 5.5, though its centre is outside.
    // The one at 6.5 spans 6.25 to 6.75, clear of both enemies.
    const Case cases[] = {
        {"line of no length inside", Physics2D::Linecast({5, 0.5f}, {5, 0.5f}, enemies), enemyA},
        {"line of no length outside", Physics2D::Linecast({6, 0.5f}, {6, 0.5f}, enemies), nullptr},
        {"ray of distance 0", Physics2D::Raycast({8, 0.5f}, {1, 0}, 0, enemies), enemyB},
        {"ray with no direction", Physics2D::Raycast({8, 0.5f}, {0, 0}, 5, enemies), enemyB},
        {"circle with no distance", Physics2D::CircleCast({10, 0.5f}, 0.01f, {0, 0}, 0, Physics2D::AllLayers), zone},
        {"circle with no direction", Physics2D::CircleCast({10.9f, 0.9f}, 0.01f, {}, 5, Physics2D::AllLayers), zone},
        {"circle reaching a collider", Physics2D::CircleCast({5.7f, 0.5f}, 0.25f, {}, 0, enemies), enemyA},
        {"circle in empty space", Physics2D::CircleCast({6.5f, 0.5f}, 0.25f, {}, 0, enemies), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A hit converts to false when nothing was met, and its collider must not be followed
        // then.
        EXPECT_EQ(c.hit ? &c.hit.collider->gameObject() : nullptr, c.expected);
        if (c.hit) {
            EXPECT_EQ(c.hit.fraction, 0.f);
            EXPECT_EQ(c.hit.distance, 0.f);
        }
    }
}

TEST_F(QueryTest, LinecastCoversExactlyTheSegment) {
    EXPECT_FALSE(Physics2D::Linecast({0, 0.5f}, {4.4f, 0.5f}, enemies));
    RaycastHit2D hit = Physics2D::Linecast({0, 0.5f}, {6, 0.5f}, enemies);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), enemyA);
    // The fraction is taken over the segment's own length: 4.5 of 6 is 0.75.
    EXPECT_NEAR(hit.fraction, 0.75f, 1e-5f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_EQ(Names(Physics2D::LinecastAll({20, 0.5f}, {0, 0.5f}, enemies)), (Names_t{"enemyB", "enemyA"}));
    std::array<RaycastHit2D, 4> hits;
    // The end at 7.6 is just past enemyB's side at 7.5, so both count. Only the first two places
    // of the buffer belong to the answer.
    EXPECT_EQ(Physics2D::LinecastNonAlloc({0, 0.5f}, {7.6f, 0.5f}, hits, enemies), 2);
}

TEST_F(QueryTest, OverlapsReturnCollidersInCreationOrder) {
    // A radius of 1.01 around 6.5 reaches 5.49 and 7.51, overlapping both enemies by 0.01; with
    // 0.9 it touches neither.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({6.5f, 0.5f}, 1.01f, enemies)), (Names_t{"enemyA", "enemyB"}));
    EXPECT_EQ(Physics2D::OverlapCircle({6.5f, 0.5f}, 1.01f, enemies)->gameObject().name(), "enemyA");
    EXPECT_EQ(Physics2D::OverlapCircle({6.5f, 0.5f}, 0.9f, enemies), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({6.5f, 0.5f}, 5, Mask({"Player"})), nullptr);
    // The list follows SetUp, not distance: the knight was made after the enemies and comes after
    // them.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 100, Physics2D::AllLayers)),
              (Names_t{"ground", "platform", "enemyA", "enemyB", "knight", "zone"}));

    std::array<Collider2D*, 1> one{};
    // Two colliders match but one fits: the earlier created is kept, and the count is 1, not 2.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({6.5f, 0.5f}, 1.01f, one, enemies), 1);
    EXPECT_EQ(&one[0]->gameObject(), enemyA);
    std::array<Collider2D*, 8> many{};
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({0, 0}, 100, many, Mask({"Enemy", "Player"})), 3);

    // A tall thin box misses both; turned a quarter it spans them.
    EXPECT_EQ(Physics2D::OverlapBox({6.5f, 0.5f}, {0.5f, 3.9f}, 0, enemies), nullptr);
    // Sizes are full widths and the angle is in degrees: the upright box covers x 6.25 to 6.75,
    // and turned by 90 its length of 3.9 covers 4.55 to 8.45.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({6.5f, 0.5f}, {0.5f, 3.9f}, 90, enemies)),
              (Names_t{"enemyA", "enemyB"}));
    EXPECT_EQ(Physics2D::OverlapBoxNonAlloc({6.5f, 0.5f}, {0.5f, 3.9f}, 90, one, enemies), 1);

    EXPECT_EQ(Physics2D::OverlapPoint({5, 0.5f}, Physics2D::AllLayers), enemyA->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}, Physics2D::AllLayers), nullptr);
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({2, 1.95f}, Physics2D::AllLayers)), (Names_t{"platform"}));
    // The buffer was filled by an earlier call; the count of 0 says that nothing in it belongs to
    // this answer.
    EXPECT_EQ(Physics2D::OverlapPointNonAlloc({5, 0.5f}, many, grounds), 0);
}

TEST_F(QueryTest, CircleCastSweepsToTheFirstContact) {
    RaycastHit2D hit = Physics2D::CircleCast({0, 0.5f}, 0.25f, {1, 0}, 20, enemies);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), enemyA);
    // The distance is how far the centre travels, 4.5 less the radius of 0.25, while the point is
    // where the circle touches the enemy's side.
    EXPECT_NEAR(hit.distance, 4.25f, 0.02f);
    EXPECT_NEAR(hit.fraction, 4.25f / 20, 0.001f);
    ExpectNear(hit.point, {4.5f, 0.5f}, 0.02f);
    ExpectNear(hit.normal, {-1, 0}, 0.01f);
    // Already touching the ground, then meeting the platform's underside on the way.
    std::vector<RaycastHit2D> sweep = Physics2D::CircleCastAll({-1, 1}, 1.02f, {1, 0}, 10, grounds);
    ASSERT_EQ(Names(sweep), (Names_t{"ground", "platform"}));
    // The circle's lowest point starts at y -0.02, already in the ground.
    EXPECT_EQ(sweep[0].fraction, 0.f);
    // The platform is met at its lower left corner {0, 1.9}, 0.9 above the centre's path, hence
    // 0.81 = 0.9². The centre is then sqrt(1.0404 - 0.81) = 0.48 short of x 0 and has travelled 1
    // - 0.48 = 0.52.
    EXPECT_NEAR(sweep[1].distance, 1 - std::sqrt(1.02f * 1.02f - 0.81f), 0.02f);
    EXPECT_EQ(Names(Physics2D::CircleCastAll({0, 0.5f}, 0.25f, {1, 0}, 20, Physics2D::AllLayers)),
              (Names_t{"enemyA", "enemyB", "zone"}));
    std::array<RaycastHit2D, 2> two;
    EXPECT_EQ(Physics2D::CircleCastNonAlloc({0, 0.5f}, 0.25f, {1, 0}, two, 20, Physics2D::AllLayers), 2);
    EXPECT_FALSE(Physics2D::CircleCast({0, 5}, 0.25f, {1, 0}, 20, enemies));
}

TEST_F(QueryTest, OneWayPlatformsAreFoundByTheirTag) {
    // Looking down from above the platform: the platform, then the ground below it.
    std::vector<RaycastHit2D> down = Physics2D::RaycastAll({2, 3}, {0, -1}, 10, grounds);
    ASSERT_EQ(Names(down), (Names_t{"platform", "ground"}));
    EXPECT_TRUE(down[0].collider->CompareTag("Through"));
    // From y 3 to the platform's top at 2.1; the ray going up below covers the same 0.9 from y 1
    // to the underside at 1.9.
    EXPECT_NEAR(down[0].distance, 0.9f, 1e-4f);
    EXPECT_FALSE(down[1].collider->CompareTag("Through"));
    // From below, a ray going up meets the platform's underside: a mover skips it by the tag.
    RaycastHit2D up = Physics2D::Raycast({2, 1}, {0, 1}, 5, grounds);
    ASSERT_TRUE(up);
    EXPECT_EQ(up.collider->tag(), "Through");
    EXPECT_NEAR(up.distance, 0.9f, 1e-4f);
    // The underside's normal points down, against the ray. The query reports a one-way platform
    // like another collider and leaves the choice to the caller.
    ExpectNear(up.normal, {0, -1});
}

TEST_F(QueryTest, StaticCollidersFollowTheirTransformAndLayer) {
    enemyA->transform().SetPosition(Vector3{20, 0.5f, 0});
    // Until the next sync the queries see the collider where it was.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0.5f}, enemies), enemyA->GetComponent<Collider2D>());
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0.5f}, enemies), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0.5f}, enemies), enemyA->GetComponent<Collider2D>());

    // A move and a change of layer before the same sync: the collider must turn up at the new
    // place on the new layer, and no longer on the old one.
    enemyB->transform().SetPosition(Vector3{30, 0.5f, 0});
    enemyB->SetLayer(LayerMask::NameToLayer("Player"));
    engine.Step(1, 0.001f);  // a frame without a fixed step still syncs
    EXPECT_EQ(Physics2D::OverlapPoint({30, 0.5f}, enemies), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({30, 0.5f}, Mask({"Player"})), enemyB->GetComponent<Collider2D>());
}

TEST_F(QueryTest, DisabledAndInactiveCollidersAreNotHitButKeepTheirBounds) {
    auto* box = enemyA->GetComponent<BoxCollider2D>();
    box->SetEnabled(false);
    // Switching a collider off or on shows in the queries at once; unlike a move it needs no sync.
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0.5f}, {1, 0}, 20, enemies)), (Names_t{"enemyB"}));
    Bounds b = box->bounds();
    ExpectNear(b.min(), {4.5f, 0});
    ExpectNear(b.max(), {5.5f, 1});
    box->SetEnabled(true);
    // Deactivating the object takes its collider out of the queries although the component itself
    // isn't disabled.
    enemyB->SetActive(false);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0.5f}, {1, 0}, 20, enemies)), (Names_t{"enemyA"}));
    enemyB->SetActive(true);
    Destroy(enemyB);
    engine.Step(1);
    EXPECT_EQ(Names(Physics2D::RaycastAll({0, 0.5f}, {1, 0}, 20, enemies)), (Names_t{"enemyA"}));
}

TEST_F(QueryTest, ShapesFollowScaleOffsetAndMirroring) {
    // A unit turned about y (facing right) mirrors its collider's offset.
    GameObject* unit = MakeObject("unit", {0, 10}, "Enemy");
    unit->transform().SetEulerAngles({0, 180, 0});
    auto* box = AddBox(unit, {1, 2});
    box->SetOffset({1, 0.5f});
    // The half turn about y sends the offset's x from 1 to -1 and leaves its y, so the centre is
    // at 10 + 0.5 = 10.5.
    ExpectNear(box->bounds().center, {-1, 10.5f});
    ExpectNear(box->bounds().extents, {0.5f, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({-1, 11.2f}, enemies), box);
    // This is where the box would be if the offset weren't mirrored.
    EXPECT_EQ(Physics2D::OverlapPoint({1, 10.5f}, enemies), nullptr);

    GameObject* parent = MakeObject("parent", {0, 20}, "Default");
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    // The parent's scale applies to the child's place and to its radius: 1 · 2 = 2 along x, and
    // 0.5 · 2 = 1. The circle so spans x 1 to 3, which the points at 2.9 and 3.1 test.
    ExpectNear(circle->bounds().center, {2, 20});
    ExpectNear(circle->bounds().extents, {1, 1});
    // Asks this collider alone, while the Physics2D query further down goes through the world;
    // both must use the scaled radius.
    EXPECT_TRUE(circle->OverlapPoint({2.9f, 20}));
    EXPECT_FALSE(circle->OverlapPoint({3.1f, 20}));
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 20}), circle);

    // The bounds, read before, follow a move above and a change of shape.
    parent->transform().SetPosition({0, 40, 0});
    // No sync comes between the move and this read: bounds follow the transforms directly, whereas
    // queries see a moved collider at its old place until the next sync.
    ExpectNear(circle->bounds().center, {2, 40});
    circle->SetRadius(1);
    ExpectNear(circle->bounds().extents, {2, 2});
}

TEST_F(QueryTest, PolygonAndEdgeShapes) {
    // An L: the notch at the top right is outside.
    GameObject* l = MakeObject("L", {0, 30}, "Ground");
    auto* poly = l->AddComponent<PolygonCollider2D>();
    // The points are relative to the object, so the L covers x 0 to 2 and y 30 to 32. The outline
    // is concave, and the notch must not be filled in.
    poly->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 31.5f}, grounds), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 30.5f}, grounds), poly);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 31.5f}, grounds), nullptr);
    RaycastHit2D intoNotch = Physics2D::Raycast({1.5f, 33}, {0, -1}, 5, grounds);
    ASSERT_TRUE(intoNotch);
    // The top of the foot. The convex hull of the L would be met at 31.5 here, halfway along the
    // line across the notch.
    EXPECT_NEAR(intoNotch.point.y, 31, 1e-4f);

    GameObject* slope = MakeObject("slope", {10, 30}, "Ground");
    auto* edge = slope->AddComponent<EdgeCollider2D>();
    edge->SetPoints({{0, 0}, {2, 2}, {4, 2}});
    RaycastHit2D onSlope = Physics2D::Raycast({11, 35}, {0, -1}, 10, grounds);
    ASSERT_TRUE(onSlope);
    // At x 11 the ray is 1 along the part that rises by 45 degrees, so it lands at 30 + 1. The
    // normal there has two components of sqrt(0.5) in size.
    EXPECT_NEAR(onSlope.point.y, 31, 1e-4f);
    ExpectNear(onSlope.normal, {-std::sqrt(0.5f), std::sqrt(0.5f)});
    // Solid from both sides, with no inside.
    RaycastHit2D fromBelow = Physics2D::Raycast({13, 31}, {0, 1}, 10, grounds);
    ASSERT_TRUE(fromBelow);
    EXPECT_NEAR(fromBelow.distance, 1, 1e-4f);
    // The normal turns to face the ray, so an edge met from below answers with one pointing down.
    ExpectNear(fromBelow.normal, {0, -1});
    // The point lies exactly on a corner of the line, yet an edge contains no points; the small
    // circle around the same place does overlap it.
    EXPECT_EQ(Physics2D::OverlapPoint({12, 32}, grounds), nullptr);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({12, 32}, 0.1f, grounds)), (Names_t{"slope"}));
}

TEST_F(QueryTest, LayerCollisionMatrixIsSymmetricAndDefaultsToAll) {
    const int enemy = LayerMask::NameToLayer("Enemy"), player = LayerMask::NameToLayer("Player");
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(enemy, player));
    Physics2D::IgnoreLayerCollision(enemy, player);
    // Set with the layers in one order and read in the other, so the pair must be stored for both.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(player, enemy));
    // The mask has a bit for each layer this one collides with; ignoring the pair clears the other
    // layer's bit.
    EXPECT_EQ(Physics2D::GetLayerCollisionMask(enemy) & (1 << player), 0);
    // The third argument set to false lets the pair collide again.
    Physics2D::IgnoreLayerCollision(player, enemy, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(enemy, player));
    ExpectNear(Physics2D::gravity(), {0, -9.81f});
}

}  // namespace

// A memo answers exactly as a fresh cast would, through every kind of change on the mask's
// layers, and keeps its question (no walk of the trees) while only other layers change.
TEST_F(QueryTest, RaycastMemoAnswersAsAFreshCastThroughChanges) {
    const int32_t mask = enemies | grounds;
    const Vector2 origin{0, 0.5f}, direction{1, 0};
    RaycastMemo memo;
    // Asks the same question with and without the memo and compares without a tolerance, since a
    // remembered answer must hold the very values a cast gives. Misses are compared too, with both
    // colliders null.
    auto expectFresh = [&](const char* step) {
        const RaycastHit2D fresh = Physics2D::Raycast(origin, direction, 20, mask);
        const RaycastHit2D remembered = Physics2D::Raycast(origin, direction, 20, mask, memo);
        EXPECT_EQ(remembered.collider, fresh.collider) << step;
        EXPECT_EQ(remembered.distance, fresh.distance) << step;
        EXPECT_EQ(remembered.point.x, fresh.point.x) << step;
        EXPECT_EQ(remembered.normal.x, fresh.normal.x) << step;
    };
    auto* boxA = enemyA->GetComponent<BoxCollider2D>();
    // The changes add up. The distance is 4.5 for the first two steps, 2.5 once enemyA is nearer
    // and 2 once its box is 2 wide. While enemyA is disabled, unseen or on another layer, enemyB
    // answers at 7.5, and after the last step nothing is left on the ray.
    const std::vector<std::pair<const char*, std::function<void()>>> steps = {
        {"first ask", [] {}},
        {"asked again", [] {}},
        {"moved nearer", [&] { enemyA->transform().SetPosition(Vector3{3, 0.5f, 0}); }},
        {"resized", [&] { boxA->SetSize({2, 1}); }},
        {"disabled", [&] { boxA->SetEnabled(false); }},
        {"enabled", [&] { boxA->SetEnabled(true); }},
        {"made a trigger, triggers not hit", [&] {
             boxA->SetIsTrigger(true);
             Physics2D::SetQueriesHitTriggers(false);
         }},
        {"triggers hit again", [&] { Physics2D::SetQueriesHitTriggers(true); }},
        {"moved to another layer", [&] { enemyA->SetLayer(LayerMask::NameToLayer("Player")); }},
        {"destroyed", [&] {
             Destroy(enemyB);
             engine.Step(1);
         }},
    };
    for (const auto& [name, change] : steps) {
        change();
        Physics2D::SyncTransforms();
        expectFresh(name);
    }

    // next is the slot the next fresh answer goes into, so if it stays the same no new cast was
    // stored. The answer remembered at this point is a miss, which is kept just like a hit.
    const uint8_t next = memo.next;
    knight->transform().SetPosition(Vector3{-6, 0.5f, 0});  // "Player" is not on the mask
    Physics2D::SyncTransforms();
    expectFresh("another layer changed");
    EXPECT_EQ(memo.next, next) << "answered from the memo";
    // The origin is part of the question, so a start 0.1 higher must not be given the stored
    // answer.
    Physics2D::Raycast({0, 0.6f}, direction, 20, mask, memo);
    EXPECT_NE(memo.next, next) << "another question is asked afresh";
    // The new answer went into the slot that next named before the call, together with the origin
    // it was asked for.
    EXPECT_EQ(memo.answers[next].origin.y, 0.6f);
}

namespace {

// Every field of a hit, bit for bit.
std::pair<const Collider2D*, std::array<uint32_t, 6>> Bits(const RaycastHit2D& h) {
    // Comparing bits is stricter than ==, which takes 0 and -0 as equal.
    const auto b = [](float f) { return std::bit_cast<uint32_t>(f); };
    return {h.collider, {b(h.point.x), b(h.point.y), b(h.normal.x), b(h.normal.y), b(h.distance), b(h.fraction)}};
}

}  // namespace

// A vertical ray's memo that holds over a stretch of x answers, all along and past it, exactly
// as a fresh cast: walking units slide their ground rays along x at one height. The stretch is
// kept only where the answer cannot depend on x; elsewhere the memo asks afresh.
TEST(RaycastMemoAlongX, AnswersAsAFreshCastAtEveryX) {
    struct Case {
        const char* name;
        std::function<void()> build;
        Vector2 direction;
        float distance;
        float height;  // of the origins (a second height alternates with it)
        bool stretch;  // whether the memo keeps a stretch
    };
    // The shared box reaches from y -1.5 to 0.5. With an angle its top is no longer level, so the
    // distance down to it changes with x.
    const auto ground = [](float angle = 0) {
        GameObject* o = MakeObject("ground", {3, -1}, "Ground");
        o->transform().SetRotation(Quaternion::Euler(0, 0, angle));
        AddBox(o, {20, 2})->SetOffset({1, 0.5f});  // top at y 0.5, sides at x -6 and 14
    };
    // In the second case 0.515625 - 0.015625 is exactly 0.5 in floats, so the ray ends right on
    // the top. The box named step covers x 19 to 21, outside the sampled points, but a second
    // collider on the mask is enough to rule a stretch out. The circle also peaks at y 0.5, at x
    // 4, and falls away to both sides. A ray that falls short or starts inside keeps no stretch
    // either.
    const std::vector<Case> cases = {
        {"down onto the top", [&] { ground(); }, {0, -1}, 5, 2, true},
        {"down, ending on the top", [&] { ground(); }, {0, -1}, 0.015625f, 0.515625f, true},
        {"down from far", [&] { ground(); }, {0, -1}, Mathf::Infinity, 3, true},
        {"up onto the bottom", [&] { ground(); }, {0, 1}, 4, -3.5f, true},
        {"falls short", [&] { ground(); }, {0, -1}, 1, 2, false},
        {"starts inside", [&] { ground(); }, {0, -1}, 5, 0, false},
        {"a turned box", [&] { ground(15); }, {0, -1}, 5, 4, false},
        {"a slanted ray", [&] { ground(); }, {0.05f, -1}, 5, 2, false},
        {"two boxes on the mask", [&] { ground(); MakeBox("step", {20, 0}, {2, 2}, "Ground"); }, {0, -1}, 5, 2, false},
        {"a circle", [&] { MakeCircle("ball", {4, -10}, 10.5f, "Ground"); }, {0, -1}, 5, 2, false},
    };
    const int32_t mask = Mask({"Ground"});
    for (const Case& c : cases) {
        // A new engine for each case, so the objects of one cannot be hit in the next.
        Engine engine;
        c.build();
        Physics2D::SyncTransforms();
        RaycastMemo memo;
        // The second height is the next float above the first. Asked in turn, the two check that a
        // stretch kept for one height isn't used for the other, however close.
        const float heights[] = {c.height, std::nextafter(c.height, 10.f)};
        // Asked first at x 4, the middle of the box, so that slot 0 holds the answer whose stretch
        // is checked next.
        Physics2D::Raycast({4, c.height}, c.direction, c.distance, mask, memo);
        // Equal or reversed ends count as no stretch.
        EXPECT_EQ(memo.answers[0].sameFromX < memo.answers[0].sameToX, c.stretch) << c.name;
        // Across both sides, with the points right at and next to them.
        std::vector<float> xs;
        // From 2 beyond the left side to 2 beyond the right one, so that both hits and misses come
        // up.
        for (float x = -8; x <= 16; x += 0.37f) xs.push_back(x);
        // Three neighbouring floats upwards from each value: at side -6 the first lies on the edge
        // and the next two just inside, at 14 the next two lie just outside. A stretch too long by
        // a single float would show here. n is a float as well, since it shares the declaration
        // with x.
        for (float side : {-6.f, -5.99f, 14.f, 13.99f})
            for (float x = side, n = 0; n < 3; ++n, x = std::nextafter(x, 100.f)) xs.push_back(x);
        // The second pass asks the same points after the world has moved 0.5 to the right. At x
        // -5.99 a ray down onto the level box hits in the first pass, but in the second the box
        // begins at -5.5, so an answer kept from before would be wrong.
        for (int pass = 0; pass < 2; ++pass) {
            for (float x : xs)
                for (float y : heights) {
                    const RaycastHit2D remembered = Physics2D::Raycast({x, y}, c.direction, c.distance, mask, memo);
                    const RaycastHit2D fresh = Physics2D::Raycast({x, y}, c.direction, c.distance, mask);
                    EXPECT_EQ(Bits(remembered), Bits(fresh)) << c.name << " at x " << x << " y " << y;
                }
            // A change on the layer: the stretch is not used past it.
            for (GameObject* o : {GameObject::Find("ground"), GameObject::Find("ball")})
                if (o) o->transform().SetPosition(o->transform().position() + Vector3{0.5f, 0, 0});
            // The queries see the move from here on. The memo isn't cleared by the test, so it has
            // to notice the change itself.
            Physics2D::SyncTransforms();
        }
    }
}
