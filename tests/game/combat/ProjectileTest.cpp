// Arrows and simple projectiles: what they hit, how much they deal and how they end.
#include "CombatFixture.h"
#include "game/combat/projectiles/ArrowProjectile.h"
#include "game/combat/projectiles/SimpleProjectile.h"

using namespace combat_test;

namespace {

class ArrowTest : public CombatTest {
protected:
    ArrowProjectile* Arrow(Vector2 at) {
        BuildScope scope;
        GameObject* o = MakeObject("arrow", at, "Projectile");
        GameObject* head = GameObject::Create("head", &o->transform());
        head->transform().SetLocalPosition({0.3f, 0, 0});
        auto* body = o->AddComponent<Rigidbody2D>();
        // The body has no gravity of its own, so in these tests the arrows fly straight along the
        // velocity given to Init.
        body->SetGravityScale(0);
        auto* arrow = o->AddComponent<ArrowProjectile>();
        arrow->LayerCollision = Mask({"Player", "Ground"});
        return arrow;
    }
};

TEST_F(ArrowTest, ACriticalArrowDealsDoubleDamageAndShowsCritInYellow) {
    DamageProbe* target = Probe("target", {5, 0});
    ArrowProjectile* arrow = Arrow({0, 0});
    Steps(1);
    // A critical hit doubles the damage, 13 * 2 = 26. At 20 units per second the target 5 units
    // away is reached in about 0.25 s, well within the 60 frames allowed.
    arrow->Init(13, {20, 0}, 0, true, nullptr, ArrowProjectile::NoEndHeight);
    ASSERT_TRUE(engine.StepUntil([&] { return !target->hits.empty(); }, 60, kFrame));
    EXPECT_FLOAT_EQ(target->hits[0].damage, 26);
    EXPECT_EQ(target->hits[0].instigator, nullptr);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].message, "CRIT!");
    // The green and blue parts are 235 / 255 and 4 / 255.
    EXPECT_EQ(texts[0].color, Color(1, 0.92156863f, 0.015686275f, 1));
    // The text is tied to the position of the struck target, not to that of the arrow.
    EXPECT_EQ(texts[0].ownerPosition, Vector2(5, 0));
    EXPECT_FALSE(arrow->gameObject().activeSelf());
}

TEST_F(ArrowTest, AFastArrowCannotPassThroughAThinTarget) {
    GameObject* thin = MakeObject("thin", {5, 0}, "Player");
    AddBox(thin, {0.05f, 1});
    auto* target = thin->AddComponent<DamageProbe>();
    ArrowProjectile* arrow = Arrow({0, 0});
    Steps(1);
    // At 300 units per second a frame of 1/60 s covers 5 units, a hundred times the target's
    // thickness of 0.05. A test for overlap at the end of each frame would miss it; the path
    // between two positions has to be tested.
    arrow->Init(10, {300, 0}, 0, false, nullptr, ArrowProjectile::NoEndHeight);
    Steps(5);
    // Exactly one hit over five frames: the arrow neither misses the target nor strikes it again.
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_FLOAT_EQ(target->hits[0].damage, 10);
    // Its head sits on the hit point.
    EXPECT_NEAR(arrow->transform().Find("head")->position().x, 4.975f, 0.01f);
}

TEST_F(ArrowTest, AnArrowBelowItsEndHeightStaysThreeSecondsThenDisappears) {
    ArrowProjectile* arrow = Arrow({0, 2});
    Steps(1);
    // There is no ground in this test, so only the end height of 1 can stop the arrow. Falling
    // from 2 at 5 units per second, it gets there after about 0.2 s.
    arrow->Init(10, {0, -5}, 0, false, nullptr, 1.f);
    ASSERT_TRUE(engine.StepUntil([&] { return arrow->isHit(); }, 60, kFrame));
    const Vector3 at = arrow->transform().position();
    // The two waits bracket the 3 s stay: still there at 2.9 s, gone at 3.1 s.
    Seconds(2.9f);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    EXPECT_NEAR(arrow->transform().position().y, at.y, 1e-4f);
    Seconds(0.2f);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
}

TEST_F(ArrowTest, AnArrowThatStrikesGroundSticksAndAReusedArrowStartsFresh) {
    Ground(-10, 10, 0);
    ArrowProjectile* arrow = Arrow({0, 2});
    Steps(1);
    arrow->Init(10, {0, -20}, 0, false, nullptr, ArrowProjectile::NoEndHeight);
    ASSERT_TRUE(engine.StepUntil([&] { return arrow->isHit(); }, 60, kFrame));
    Seconds(3.1f);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
    // Reused far away: its first line test starts where it now is, not where it stuck.
    DamageProbe* between = Probe("between", {0, 10});
    // The probe at (0, 10) lies on the line from the place where the arrow stuck, near the ground
    // at x = 0, to this new position. A previous position kept from the last flight would make the
    // first line test strike it.
    arrow->transform().SetPosition({0, 20});
    arrow->gameObject().SetActive(true);
    // The new flight goes sideways at height 20, away from the probe, so a hit on it could not
    // come from the flight itself.
    arrow->Init(10, {5, 0}, 0, false, nullptr, ArrowProjectile::NoEndHeight);
    Steps(3);
    EXPECT_TRUE(between->hits.empty());
    EXPECT_FALSE(arrow->isHit());
}

class SimpleProjectileTest : public CombatTest {
protected:
    SimpleProjectile* Shot(GameObject* owner, Vector2 at = {0, 0}) {
        BuildScope scope;
        GameObject* o = MakeObject("shot", at, "Projectile");
        AddBox(o, {0.2f, 0.2f}, true);
        auto* shot = o->AddComponent<SimpleProjectile>();
        // The mask includes the shots' own layer, so shots can strike one another; whose shot was
        // struck then decides what happens.
        shot->LayerCollision = Mask({"Player", "Projectile"});
        shot->Owner = owner;
        return shot;
    }
};

TEST_F(SimpleProjectileTest, ContactsTable) {
    GameObject* archer = MakeObject("owner", {-5, 0}, "Enemy");
    GameObject* other = MakeObject("other owner", {-6, 0}, "Enemy");
    struct Case {
        const char* name;
        float newDamage;
        GameObject* otherShotOwner;  // the struck thing is a projectile of this owner
        bool struckIsProbe;
        bool ends;
        float dealt;
    };
    // The first two rows show which damage counts: NewDamage when it is not 0, otherwise Damage,
    // which is 30 by default. In the last two rows the owner of the struck shot decides, and dealt
    // is not looked at because no probe is there.
    const Case cases[] = {
        {"a target takes NewDamage", 27.5f, nullptr, true, true, 27.5f},
        {"NewDamage 0 falls back to Damage", 0, nullptr, true, true, 30},
        {"same owner's projectile is passed", 10, archer, false, false, 0},
        {"another owner's projectile ends it", 10, other, false, true, 0},
    };
    for (const Case& c : cases) {
        SimpleProjectile* shot = Shot(archer);
        shot->NewDamage = c.newDamage;
        Collider2D* struck = nullptr;
        DamageProbe* probe = nullptr;
        if (c.struckIsProbe) {
            probe = Probe("target", {0, 0});
            struck = probe->GetComponent<Collider2D>();
        } else {
            SimpleProjectile* shot2 = Shot(c.otherShotOwner);
            struck = shot2->GetComponent<Collider2D>();
        }
        Steps(1);
        // The handler is called directly with the chosen collider, so each row tests the contact
        // rules without depending on how the physics finds contacts.
        shot->OnTriggerEnter2D(struck);
        EXPECT_EQ(!shot->gameObject().activeSelf(), c.ends) << c.name;
        if (probe) {
            ASSERT_EQ(probe->hits.size(), 1u) << c.name;
            EXPECT_FLOAT_EQ(probe->hits[0].damage, c.dealt) << c.name;
            // The hit is credited to the shot's owner, not to the shot.
            EXPECT_EQ(probe->hits[0].instigator, archer) << c.name;
        }
    }
}

TEST_F(SimpleProjectileTest, FliesStraightHitsThroughItsTriggerAndNeverItsOwner) {
    // The owner is on the Player layer, which the shot's mask includes, and stands where the shot
    // starts. Only the owner rule keeps it at its full 100 health.
    CountingUnit* owner = Walker("owner", {0, -0.5f}, "Player");
    DamageProbe* target = Probe("target", {3, 0});
    SimpleProjectile* shot = Shot(&owner->gameObject());
    // The kinematic body lets the physics report trigger contacts while the shot moves itself by
    // Direction and Speed.
    shot->gameObject().AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    shot->Direction = {1, 0};
    shot->Speed = 6;
    // At speed 6 the target at x = 3 is about half a second away. The 30 damage checked below is
    // the default, as NewDamage is not set here.
    ASSERT_TRUE(engine.StepUntil([&] { return !target->hits.empty(); }, 120, kFrame));
    EXPECT_EQ(owner->currentHealth, 100);
    EXPECT_FLOAT_EQ(target->hits[0].damage, 30);
    EXPECT_FALSE(shot->gameObject().activeSelf());
}

TEST_F(SimpleProjectileTest, AnExplodingShotGoesBackToItsOwnerWhenItsTimeRunsOut) {
    GameObject* owner = MakeObject("owner", {0, 0}, "Enemy");
    SimpleProjectile* shot = Shot(owner, {2, 0});
    shot->timeToLive = 0.5f;
    shot->gameObject().SetActive(false);  // the lifetime is taken when it is enabled
    shot->gameObject().SetActive(true);
    Steps(1);
    shot->Initialize(owner, {1, 0}, {}, true, true, 10, nullptr);
    shot->Speed = 4;
    // The shot starts at x = 2 and flies away from its owner at 4 units per second, so its 0.5 s
    // run out near x = 4. It then turns back instead of ending there.
    ASSERT_TRUE(engine.StepUntil([&] { return shot->isReturning(); }, 60, kFrame));
    ASSERT_TRUE(engine.StepUntil([&] { return !shot->gameObject().activeSelf(); }, 120, kFrame));
    // Going inactive is not enough: it has to happen close to the owner, which rules out a shot
    // that simply ended out at its turning point.
    EXPECT_LT(Vector3::Distance(shot->transform().position(), owner->transform().position()), 0.3f);
}

}  // namespace
