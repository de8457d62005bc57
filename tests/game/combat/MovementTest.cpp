// The ground controller: flat ground, slopes up and down, walls, one-way platforms; and the
// walking unit's step on top of it.
#include <cmath>

#include "CombatFixture.h"
#include "engine/physics/Physics2D.h"

using namespace combat_test;

namespace {

class ControllerTest : public CombatTest {
protected:
    /// A 1x1 mover with its feet at `feet`.
    Controller2D* Mover(Vector2 feet) {
        BuildScope scope;
        // The position is the centre of the box, half its height above the feet; Feet() takes the
        // same 0.5 off again.
        GameObject* o = MakeObject("mover", {feet.x, feet.y + 0.5f}, "Enemy");
        AddBox(o, {1, 1});
        auto* c = o->AddComponent<Controller2D>();
        c->collisionMask = Mask({"Ground"});
        return c;
    }
    // The object sits at the origin, so the points can be given in world coordinates.
    static GameObject* Ramp(std::vector<Vector2> points, const char* tag = nullptr) {
        GameObject* r = MakeObject("ramp", {0, 0}, "Ground");
        r->AddComponent<PolygonCollider2D>()->SetPoints(std::move(points));
        if (tag) r->SetTag(tag);
        return r;
    }
    Vector2 Feet(const Controller2D* c) const {
        const Vector3 p = c->transform().position();
        return {p.x, p.y - 0.5f};
    }
    Vector3 Move(Controller2D* c, Vector3 displacement, Vector2 input = {}) {
        // These tests call Move many times without stepping the engine, so moved transforms have
        // to be passed to the physics by hand before the controller looks for colliders.
        Physics2D::SyncTransforms();
        return c->Move(displacement, input);
    }
};

TEST_F(ControllerTest, FlatGroundKeepsTheFeetOnTheSurface) {
    Ground(-20, 20, 0);
    Controller2D* c = Mover({0, 0});
    // Twenty moves of 0.1 give x = 2. The small downward part presses the mover onto the ground
    // each time, so that the ground is found below it.
    for (int i = 0; i < 20; ++i) Move(c, {0.1f, -0.05f, 0});
    EXPECT_NEAR(Feet(c).x, 2.f, 1e-4f);
    EXPECT_NEAR(Feet(c).y, 0.f, 2 * RaycastController::skinWidth);
    EXPECT_TRUE(c->collisions.below);
    EXPECT_FALSE(c->collisions.left || c->collisions.right || c->collisions.above);
    EXPECT_TRUE(c->collisions.isGrounedAhead);
}

TEST_F(ControllerTest, ClimbingA45DegreeSlopeKeepsThePathLengthOfFlatGround) {
    Ground(-20, 0, 0);
    // A triangle rising from (0, 0) to (10, 10), which is 45 degrees, with a vertical face at x =
    // 10.
    Ramp({{0, 0}, {10, 0}, {10, 10}});
    Controller2D* c = Mover({-1, 0});
    float pathOnSlope = 0;
    int climbingSteps = 0;
    for (int i = 0; i < 60; ++i) {
        const Vector2 before = Feet(c);
        Move(c, {0.1f, -0.01f, 0});
        // The mover's right edge starts at -0.5, so the first moves are on flat ground and are not
        // measured.
        if (!c->collisions.climbingSlope) continue;
        ++climbingSteps;
        EXPECT_NEAR(c->collisions.slopeAngle, 45.f, 0.5f);
        // The first two climbing steps, where the mover passes from flat to slope, are left out.
        // Later steps overwrite each other, so the last one measured is checked: 0.1 along the
        // slope, about 0.07 across and 0.07 up.
        if (climbingSteps > 2) pathOnSlope = (Feet(c) - before).magnitude();
    }
    EXPECT_GT(climbingSteps, 30);
    EXPECT_NEAR(pathOnSlope, 0.1f, 1e-3f);
    EXPECT_GT(Feet(c).y, 2.5f);
}

TEST_F(ControllerTest, ASlopeSteeperThanTheClimbLimitStopsTheUnit) {
    Ground(-20, 20, 0);
    // 85 degrees: dx = 10 / tan(85).
    Ramp({{0, 0}, {0.875f, 0}, {0.875f, 10}});
    Controller2D* c = Mover({-1, 0});
    for (int i = 0; i < 30; ++i) Move(c, {0.1f, -0.01f, 0});
    // The right edge, half a unit ahead of the centre, stops at the foot of the ramp at x = 0.
    // Unblocked, 30 moves of 0.1 would carry the centre from -1 to 2.
    EXPECT_NEAR(Feet(c).x + 0.5f, 0.f, 0.05f);
    EXPECT_NEAR(Feet(c).y, 0.f, 0.05f);
    EXPECT_TRUE(c->collisions.right);
}

TEST_F(ControllerTest, DescendingASlopeHugsItWithoutFalling) {
    Ramp({{0, 0}, {10, 0}, {10, 10}});
    Controller2D* c = Mover({6, 6.5f});  // its lower right corner on the slope
    Move(c, {0, -0.05f, 0});  // settle
    for (int i = 0; i < 20; ++i) {
        const Vector2 before = Feet(c);
        Move(c, {-0.1f, -0.01f, 0});
        EXPECT_TRUE(c->collisions.below) << i;
        EXPECT_TRUE(c->collisions.descendingSlope) << i;
        // The tolerance is just above the 0.01 of downward movement asked for in each step, which
        // may add to the path length.
        EXPECT_NEAR((Feet(c) - before).magnitude(), 0.1f, 0.011f) << i;
    }
    // Each 0.1 along a 45 degree slope drops 0.1 * sqrt(0.5), about 0.071, so 20 steps take the
    // feet from 6.5 to about 5.09.
    EXPECT_NEAR(Feet(c).y, 6.5f - 20 * 0.1f * std::sqrt(0.5f), 0.05f);
}

TEST_F(ControllerTest, AWallStopsTheMoveAtItsFace) {
    Ground(-20, 20, 0);
    GameObject* wall = MakeObject("wall", {3.5f, 2}, "Ground");
    AddBox(wall, {1, 4});
    Controller2D* c = Mover({0, 0});
    for (int i = 0; i < 40; ++i) Move(c, {0.1f, -0.01f, 0});
    // The wall is 1 wide and centred on 3.5, so its near face is at x = 3. Without it, 40 moves
    // would bring the mover's right edge to 4.5.
    EXPECT_NEAR(c->transform().position().x + 0.5f, 3.f, 0.01f);
    EXPECT_TRUE(c->collisions.right);
    EXPECT_TRUE(c->isWall);
}

TEST_F(ControllerTest, OneWayPlatformIsPassedFromBelowAndStoodOnFromAbove) {
    Ground(-20, 20, 0);
    GameObject* platform = MakeObject("platform", {0, 1.9f}, "Ground");
    // Centred on 1.9 and 0.2 thick, the platform has its top at exactly 2, the height the feet
    // must come to rest at.
    AddBox(platform, {6, 0.2f});
    platform->SetTag("Through");
    Controller2D* c = Mover({0, 0});
    for (int i = 0; i < 10; ++i) Move(c, {0, 0.4f, 0});  // rises through it
    EXPECT_GT(Feet(c).y, 3.5f);
    // The feet are near 4 by now, and 20 moves of -0.2 add up to -4. A platform that failed to
    // hold would let the mover down to the ground at 0, well away from the expected 2.
    for (int i = 0; i < 20; ++i) Move(c, {0, -0.2f, 0});
    EXPECT_NEAR(Feet(c).y, 2.f, 0.02f);
    EXPECT_TRUE(c->collisions.below);
    EXPECT_EQ(c->collisions.hitBelowObj.get(), platform);
}

TEST_F(ControllerTest, StandingOnAOneWayPlatformFallsThroughOnlyWhenAskedAndForAWhile) {
    Ground(-20, 20, 0);
    GameObject* platform = MakeObject("platform", {0, 1.9f}, "Ground");
    AddBox(platform, {6, 0.2f});
    platform->SetTag("Through");
    Controller2D* c = Mover({0, 2});
    // With no input these moves push straight down on the platform and must be held, which shows
    // that the tag alone does not let the mover fall.
    for (int i = 0; i < 5; ++i) Move(c, {0, -0.2f, 0});
    EXPECT_NEAR(Feet(c).y, 2.f, 0.02f);
    Move(c, {0, -0.05f, 0}, {0, -1});
    EXPECT_TRUE(c->collisions.fallingThroughPlatform);
    // This move carries no downward input and still passes, because the drop begun by the previous
    // one goes on. Both moves count: 2 - 0.05 - 0.05 = 1.9, below the 1.95 checked next.
    Move(c, {0, -0.05f, 0});
    EXPECT_LT(Feet(c).y, 1.95f);
    // For 0.2 s the platform is ignored; afterwards the flag is cleared.
    Seconds(0.25f);
    EXPECT_FALSE(c->collisions.fallingThroughPlatform);
}

class WalkerTest : public CombatTest {
protected:
    // Returns the distance walked to the left in a second, as a positive number. The first ten
    // steps are not measured, so that the unit has settled on the ground and is walking.
    float WalkOneSecond(float multipleSpeed) {
        CountingUnit* unit = Walker("unit", {0, 0});
        unit->walkSpeed = 3;
        unit->multipleSpeed = multipleSpeed;
        Steps(10);
        const float start = unit->transform().position().x;
        Seconds(1);
        const float distance = start - unit->transform().position().x;
        // The unit is taken out of the scene because the next call places another one at the same
        // spot.
        unit->gameObject().SetActive(false);
        return distance;
    }
};

TEST_F(WalkerTest, AUnitWalksItsSpeedOnFlatGroundAndSlowsScaleTheWholeStep) {
    Ground(-50, 50, 0);
    const float full = WalkOneSecond(1);
    EXPECT_NEAR(full, 3.f, 0.1f);
    const float slowed = WalkOneSecond(0.3f);
    // The ratio of the two runs is compared, so a small error common to both, such as the frame
    // count of a second, does not matter.
    EXPECT_NEAR(slowed / full, 0.3f, 0.02f);
}

TEST_F(WalkerTest, AWallHoldsTheUnitAtZeroSpeedUntilItIsGone) {
    Ground(-50, 50, 0);
    GameObject* wall = MakeObject("wall", {-3, 2}, "Ground");
    AddBox(wall, {1, 4});
    CountingUnit* unit = Walker("unit", {0, 0});
    Seconds(2);
    // The wall's right face is at -3 + 0.5 = -2.5, so a unit reaching half a unit to each side
    // stops with its centre at -2.
    EXPECT_NEAR(unit->transform().position().x, -2.f, 0.02f);
    EXPECT_EQ(unit->velocity.x, 0.f);
    wall->SetActive(false);
    Seconds(1);
    // The unit walks again with no outside call once the wall is inactive; -3 is more than it
    // could reach with the wall in place.
    EXPECT_LT(unit->transform().position().x, -3.f);
}

TEST_F(WalkerTest, AShockedUnitNeitherMovesNorFallsEvenInTheAir) {
    Ground(-50, 50, 0);
    // It starts three units above the ground, so that gravity would show at once if the shock did
    // not hold it.
    CountingUnit* unit = Walker("unit", {0, 3});
    Steps(1);
    unit->Shoking(0, nullptr);
    const Vector3 at = unit->transform().position();
    Seconds(1);
    // Exact equality is meant: not even a tiny fall is allowed during the shock.
    EXPECT_EQ(unit->transform().position(), at);
    EXPECT_EQ(unit->velocity, Vector3::zero());
}

TEST_F(WalkerTest, FacingFollowsTheEntranceAndTheRotation) {
    Ground(-50, 50, 0);
    CountingUnit* right = Walker("right", {0, 0});
    // The entrance is chosen before the first step, so the unit already faces right when that step
    // is over.
    right->startBehavior = STARTBEHAVIOR::WALK_RIGHT;
    Steps(1);
    EXPECT_TRUE(right->isFacingRight());
    EXPECT_EQ(right->_direction, Vector2::right());
    Seconds(1);
    EXPECT_GT(right->transform().position().x, 2.f);
}

}  // namespace
