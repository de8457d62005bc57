/*
 * Runs the combat feedback components inside a real engine and checks what they leave behind:
 * texts on the canvas, coins in the save record, chest requests, bar colours, scales and active
 * flags. Time moves only through explicit Step calls, so a timing check is a count of frames. The
 * two fixtures build a small scene and clear the global combat hooks before and after a test,
 * because those hooks outlive the engine objects they reach. Data normally goes in through a
 * component method or a hook, and the result is read back from the engine's objects or from the
 * global save. The later tests need no shared scene and create their own engine, some of them a
 * new one for every case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/combat/enemies/DespawnerEnemy.h"
#include "game/combat/enemies/DropChestWhenDie.h"
#include "game/combat/enemies/Enemy.h"
#include "game/combat/enemies/GiveCoinWhenDie.h"
#include "game/combat/feedback/AutoDestroy.h"
#include "game/combat/feedback/BouncingEntities.h"
#include "game/combat/feedback/FloatingText.h"
#include "game/combat/feedback/FloatingTextManager.h"
#include "game/combat/feedback/HealthBarEnemyNew.h"
#include "game/combat/feedback/RotateAround.h"
#include "game/core/CombatFeedback.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalValue.h"
#include "game/core/SaveManager.h"
#include "game/core/pools/SpawnSystemHelper.h"

using namespace game;
using Type = FloatingTextManager::FloatingTextType;

namespace {

// A hundredth of a second per frame makes step counts easy to read as time: 110 steps are 1.1 s,
// 15 steps are 0.15 s.
constexpr float kFrame = 0.01f;

// Gives back a prefab whose builder makes one text object on demand. The builder captures the name
// by copy because it can run after this call has returned. The object carries the template's name,
// and Shown depends on that to tell the kinds of text apart.
engine::PrefabRef TextTemplate(const std::string& name) {
    return engine::MakePrefab(name, [name] {
        engine::GameObject* o = engine::ui::CreateUIObject(name, nullptr);
        auto* text = o->AddComponent<FloatingText>();
        text->floatingText = o->AddComponent<engine::ui::Text>();
        return o;
    });
}

/// A battle scene's feedback services: save record, game manager, general pool with the three
/// text templates, the text manager and its canvas.
class FeedbackTest : public ::testing::Test {
protected:
    // Order matters here. The hooks are cleared before the components exist, since nothing in this
    // method installs the text hook itself and yet CombatFeedback::ShowText must reach the manager
    // afterwards; clearing at the end could remove what a component had registered. The pool and
    // the manager share the same three prefab references.
    void SetUp() override {
        CombatFeedback::ClearHooks();
        // This request hook is static and would carry over from one test to the next. Starting
        // from null means a chest is requested only where a test installs its own handler.
        DropChestWhenDie::requestChestSpawn = nullptr;
        engine::GameObject* core = engine::GameObject::Create("Core");
        core->AddComponent<SaveManager>();
        gameManager = core->AddComponent<GameManager>();
        auto* pool = engine::GameObject::Create("Pool")->AddComponent<SpawnSystemHelper>();
        pool->objectsToPreload = {standard, gold, exp};
        pool->objectsToPreloadTimes = {3, 3, 3};
        canvas = engine::ui::CreateUIObject("Canvas", nullptr);
        texts = engine::GameObject::Create("Texts")->AddComponent<FloatingTextManager>();
        texts->FloatingText = standard;
        texts->FloatingTextGold = gold;
        texts->FloatingTextExp = exp;
        texts->canvas = &canvas->transform();
        engine.Step(1, kFrame);  // the pool fills itself when it starts
    }
    // Runs while the engine member still exists, so no hook is left pointing at objects that go
    // away with the fixture.
    void TearDown() override { CombatFeedback::ClearHooks(); }

    /// The texts shown so far (active copies), by template name.
    std::vector<FloatingText*> Shown(const std::string& name) {
        // The pool is preloaded with three copies of each template, and these must not count:
        // after a single ShowText the tests expect exactly one entry. The order of the result is
        // not something callers may rely on.
        std::vector<FloatingText*> out;
        for (auto* t : engine.FindObjectsOfType<FloatingText>())
            if (t->gameObject().name() == name) out.push_back(t);
        return out;
    }

    // Declared first, so it is constructed before the prefabs and destroyed after the other
    // members. The raw pointers below are plain observers that the fixture never deletes.
    engine::Engine engine;
    engine::PrefabRef standard = TextTemplate("Standard"), gold = TextTemplate("Gold"), exp = TextTemplate("Exp");
    GameManager* gameManager = nullptr;
    engine::GameObject* canvas = nullptr;
    FloatingTextManager* texts = nullptr;
};

// The world position is the sum of the two vectors passed in: {0, 1.5} and {3, 2} give {3, 3.5}. A
// font size of -1 selects the default of 18, while 40 and 30 are taken as given. Each case uses a
// different template, so one text per name is expected even though the earlier texts are still
// showing.
TEST_F(FeedbackTest, TextsOfEachKindComeFromTheirTemplateAtTheAskedSize) {
    struct Case {
        Type type;
        const char* templateName;
        int fontSize, shownSize;
    };
    const Case cases[] = {{Type::Standard, "Standard", 40, 40}, {Type::Gold, "Gold", -1, 18}, {Type::Exp, "Exp", 30, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templateName);
        texts->ShowText("12", {0, 1.5f}, engine::Color::red(), {3, 2}, c.fontSize, c.type);
        std::vector<FloatingText*> shown = Shown(c.templateName);
        ASSERT_EQ(shown.size(), 1u);
        FloatingText* text = shown[0];
        EXPECT_EQ(text->floatingText->text(), "12");
        EXPECT_EQ(text->floatingText->fontSize(), c.shownSize);
        EXPECT_EQ(text->floatingText->color(), engine::Color::red());
        EXPECT_EQ(text->worldPosition(), (engine::Vector2{3, 3.5f}));
        EXPECT_EQ(text->transform().parent(), &canvas->transform());
    }

    // The parameter form: standard template, the parameter's offset, colour and message, default size.
    FloatingTextParameter parameter;
    // A default-built parameter shown at {1, 1} has to land at {1, 2}, so its own offset is one
    // unit up.
    texts->ShowText(parameter, {1, 1});
    std::vector<FloatingText*> standards = Shown("Standard");
    ASSERT_EQ(standards.size(), 2u);
    // No frame has passed since the first case, so its "12" is still active beside the new text.
    // The new one is picked by its message because the search order is not guaranteed.
    FloatingText* latest = standards[0]->floatingText->text() == "MESSAGE" ? standards[0] : standards[1];
    EXPECT_EQ(latest->floatingText->text(), "MESSAGE");
    EXPECT_EQ(latest->floatingText->fontSize(), 18);
    EXPECT_EQ(latest->floatingText->color(), parameter.textColor);
    EXPECT_EQ(latest->worldPosition(), (engine::Vector2{1, 2}));
}

// The first half goes through the global hook, which carries no text type and ends in the standard
// template. The second half calls the manager directly after its standard template has been
// removed.
TEST_F(FeedbackTest, UnitsShowTheirNumbersThroughTheHookAndAManagerWithoutTemplateSaysSo) {
    CombatFeedback::ShowText("7", {0, 0}, engine::Color::red(), {0, 0}, -1);
    EXPECT_EQ(Shown("Standard").size(), 1u);

    texts->FloatingText = nullptr;
    engine::LogCapture log;
    // Gold is requested and the gold template is still assigned, yet nothing may appear: a missing
    // standard template stops every kind tried here. The capture starts just before this call and
    // must hold exactly this one message.
    texts->ShowText("8", {0, 0}, engine::Color::red(), {0, 0}, -1, Type::Gold);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Need place FloatingText to GameManage object"});
    EXPECT_EQ(Shown("Gold").size(), 0u);
}

// The range is half open, so 5 to 10 gives 5, 6, 7, 8 and 9, and 0 to 1 gives just 0. Equal bounds
// are the special case: 7 to 7 is an empty half-open range, but it must still pay 7.
TEST_F(FeedbackTest, CoinsAreDrawnFromMinUpToButNotIncludingMax) {
    struct Case {
        int min, max;
        std::set<int> expected;
    };
    const Case cases[] = {{5, 10, {5, 6, 7, 8, 9}}, {7, 7, {7}}, {0, 1, {0}}};
    // A fixed seed makes the draws repeatable.
    engine::Random::InitState(42);
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    auto* coins = unit->AddComponent<GiveCoinWhenDie>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        coins->coinGiveMin = c.min;
        coins->coinGiveMax = c.max;
        std::set<int> seen;
        // With five equally likely values, the chance that 300 draws miss one of them is about 5 ×
        // 0.8^300, so the seen set can be compared for equality and not just for staying in range.
        // Each call also pays its coins, which is harmless because this test looks at return
        // values alone.
        for (int i = 0; i < 300; ++i) seen.insert(coins->GiveCoin());
        EXPECT_EQ(seen, c.expected);
    }
}

// Follows one payment through its effects: the returned amount, the saved coins, the battle tally
// and the gold text. Equal bounds fix the amount at 37. The saved coins are compared with a
// reading taken beforehand, so the test does not depend on what a new save record starts with.
TEST_F(FeedbackTest, APaidRewardGoesToTheSavedCoinsAndTheBattleTallyAndShowsInGold) {
    engine::GameObject* unit = engine::GameObject::Create("Unit");
    unit->transform().SetPosition({4, 1, 0});
    auto* coins = unit->AddComponent<GiveCoinWhenDie>();
    coins->coinGiveMin = coins->coinGiveMax = 37;
    const int before = GlobalValue::SavedCoins();
    EXPECT_EQ(coins->GiveCoin(), 37);
    EXPECT_EQ(GlobalValue::SavedCoins(), before + 37);
    EXPECT_EQ(gameManager->coinsGot, 37);
    std::vector<FloatingText*> shown = Shown("Gold");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->floatingText->text(), "37");
    EXPECT_EQ(shown[0]->floatingText->fontSize(), 18);
    // The unit stands at {4, 1}, so the text appears one unit above it.
    EXPECT_EQ(shown[0]->worldPosition(), (engine::Vector2{4, 2}));
    const engine::Color coinGold = engine::Color::Hex("#ffd24a");
    const engine::Color shownColor = shown[0]->floatingText->color();
    // The tolerance allows for float rounding but is smaller than one step of an 8-bit channel,
    // 1/255 or about 0.004, so a neighbouring hex value would still fail.
    EXPECT_NEAR(shownColor.r, coinGold.r, 1e-3f);
    EXPECT_NEAR(shownColor.g, coinGold.g, 1e-3f);
    EXPECT_NEAR(shownColor.b, coinGold.b, 1e-3f);
}

// Nothing here calls GiveCoin, and DropChest is called by hand only at the end, so Die alone must
// set off both the payment and the chest request, through the components sitting on the same
// object.
TEST_F(FeedbackTest, ADyingUnitPaysItsCoinsAndAsksForItsChest) {
    std::vector<engine::Vector3> chestRequests;
    // The handler holds a reference to the local vector, so it must not stay installed after this
    // test; it is set back to null further down.
    DropChestWhenDie::requestChestSpawn = [&](engine::Vector3 at) { chestRequests.push_back(at); };
    engine::GameObject* unit = engine::GameObject::Create("Goblin");
    unit->transform().SetPosition({6, 0, 0});
    auto* enemy = unit->AddComponent<Enemy>();
    auto* coins = unit->AddComponent<GiveCoinWhenDie>();
    unit->AddComponent<DropChestWhenDie>();
    coins->coinGiveMin = coins->coinGiveMax = 20;
    // One frame lets the new components start before the unit is killed.
    engine.Step(1, kFrame);
    enemy->Die();
    EXPECT_EQ(gameManager->coinsGot, 20);
    EXPECT_EQ(chestRequests, std::vector<engine::Vector3>{engine::Vector3(6, 0, 0)});

    // Without a chest manager a death asks nothing of anyone.
    DropChestWhenDie::requestChestSpawn = nullptr;
    // Called directly, without a second death: with the hook null the method must return without
    // calling it, and the count stays at one.
    unit->GetComponent<DropChestWhenDie>()->DropChest();
    EXPECT_EQ(chestRequests.size(), 1u);
}

// The trigger method is called by hand, so no physics contact is needed. Both units carry an Enemy
// component and differ in layer, which shows that the zone's mask decides who is removed and not
// the component.
TEST_F(FeedbackTest, AUnitWalkingIntoTheDespawnZoneIsGoneWithoutCoins) {
    const int enemyLayer = engine::LayerMask::NameToLayer("Enemy");
    auto* zone = engine::GameObject::Create("Despawn zone")->AddComponent<DespawnerEnemy>();
    zone->targetLayer = engine::LayerMask::GetMask({"Enemy"});

    struct Case {
        const char* name;
        int layer;
        bool removed;
    };
    const Case cases[] = {{"enemy", enemyLayer, true}, {"knight", engine::LayerMask::NameToLayer("Player"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* unit = engine::GameObject::Create(c.name);
        unit->SetLayer(c.layer);
        auto* enemy = unit->AddComponent<Enemy>();
        unit->AddComponent<GiveCoinWhenDie>();
        // The collider sits on a child object while Enemy sits on the parent, so the zone has to
        // find its way from the touched body up to the unit.
        engine::GameObject* body = engine::GameObject::Create("Body", &unit->transform());
        body->SetLayer(c.layer);
        auto* collider = body->AddComponent<engine::BoxCollider2D>();
        engine.Step(1, kFrame);
        const int coinsBefore = GlobalValue::SavedCoins();
        zone->OnTriggerEnter2D(collider);
        EXPECT_EQ(unit->activeSelf(), !c.removed);
        // The enemy does reach the DEATH state, the same state a kill leads to, but the coins
        // checked next must not change even though the unit carries GiveCoinWhenDie.
        EXPECT_EQ(enemy->enemyState == ENEMYSTATE::DEATH, c.removed);
        EXPECT_EQ(GlobalValue::SavedCoins(), coinsBefore);
    }
}

/// A health bar with a background and a fill, following a unit.
class HealthBarTest : public ::testing::Test {
protected:
    // The two pictures get different opacities, 0.8 for the background and 1 for the fill, so a
    // test can tell whether showing the bar brings back each picture's own alpha. Init is called
    // while the build scope is still open, so the bar already knows its unit and offset when it
    // wakes.
    void SetUp() override {
        CombatFeedback::ClearHooks();
        engine::BuildScope scope;  // the bar wakes up once the scene has set it up
        unit = engine::GameObject::Create("Unit");
        unit->transform().SetPosition({2, 0, 0});
        engine::GameObject* barObject = engine::GameObject::Create("HealthBar");
        bar = barObject->AddComponent<HealthBarEnemyNew>();
        background = engine::GameObject::Create("Background", &barObject->transform())->AddComponent<engine::SpriteRenderer>();
        background->SetColor({0.1f, 0.1f, 0.1f, 0.8f});
        engine::GameObject* fillObject = engine::GameObject::Create("Fill", &barObject->transform());
        fill = fillObject->AddComponent<engine::SpriteRenderer>();
        fill->SetColor({0.9f, 0.2f, 0.2f, 1});
        bar->backgroundImage = background;
        bar->barImage = fill;
        bar->healthBar = &fillObject->transform();
        bar->Init(&unit->transform(), {0, 1.5f, 0});
    }
    void TearDown() override { CombatFeedback::ClearHooks(); }
    // The limits lie just below the original alphas of 1 and 0.8. Halfway through a fade neither
    // Visible nor Hidden is true, and that is how the tests recognise fading.
    bool Visible() const { return fill->color().a > 0.99f && background->color().a > 0.79f; }
    bool Hidden() const { return fill->color().a == 0 && background->color().a == 0; }

    engine::Engine engine;
    engine::GameObject* unit = nullptr;
    HealthBarEnemyNew* bar = nullptr;
    engine::SpriteRenderer* background = nullptr;
    engine::SpriteRenderer* fill = nullptr;
};

// A full bar has an x scale of 1.66 and not 1, so the lengths in the other tests are fractions of
// 1.66. The position is the unit's plus the offset: {5, 1} and {0, 1.5} give {5, 2.5}.
TEST_F(HealthBarTest, StartsInvisibleAtFullLengthAndFollowsItsUnit) {
    engine.Step(1, kFrame);
    EXPECT_TRUE(Hidden());
    EXPECT_FLOAT_EQ(bar->healthBar->localScale().x, 1.66f);
    unit->transform().SetPosition({5, 1, 0});
    engine.Step(1, kFrame);
    EXPECT_EQ(bar->transform().position(), (engine::Vector3{5, 2.5f, 0}));
}

// A unit's bar hangs under the unit it follows (as the units build it): whatever moved since
// the last frame, the bar, the unit, the unit's parent or the offset, the bar stands over the unit.
TEST_F(HealthBarTest, ABarUnderItsUnitFollowsEveryChange) {
    engine::GameObject* field = engine::GameObject::Create("Field");
    unit->transform().SetParent(&field->transform());
    // As a child, the bar is also carried and turned by its unit's transform, so its world
    // position can change without the bar doing anything itself.
    bar->transform().SetParent(&unit->transform());
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes add up in this order. The unit starts at x = 2, walks to 2.25, and is then
    // carried by its parent to {1.25, 0.5}; with the last offset of {0, 2} the bar ends at {1.25,
    // 2.5}. The steps without a change check that an idle frame causes no drift.
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"the unit walks", [&] { unit->transform().Translate({0.25f, 0, 0}); }},
        {"the unit turns", [&] { unit->transform().SetLocalEulerAngles({0, 180, 0}); }},
        {"the unit's parent moves", [&] { field->transform().SetPosition({-1, 0.5f, 0}); }},
        {"the bar is moved by hand", [&] { bar->transform().SetLocalPosition({3, 3, 0}); }},
        {"the offset changes", [&] { bar->Init(&unit->transform(), {0, 2, 0}); }},
        {"nothing again", [] {}},
    };
    for (const Case& c : cases) {
        c.change();
        engine.Step(1, kFrame);
        // The offset is added in world space, so turning the unit must not turn it. Reading it
        // from the bar lets the same check cover the case that replaces it.
        const engine::Vector3 expected = unit->transform().position() + bar->offset;
        const engine::Vector3 at = bar->transform().position();
        EXPECT_NEAR(at.x, expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(at.y, expected.y, 1e-5f) << c.what;
    }
}

// Time line from the second hit, which comes 0.6 s after the first: at 0.9 s the bar is still
// fully shown, although 1.5 s have passed since the first hit, so the hit restarted the wait. At
// 1.05 s it is fading, and by 1.65 s it is gone.
TEST_F(HealthBarTest, ShowsForOneSecondAfterEachChangeThenFades) {
    bar->UpdateValue(0.5f);
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(bar->healthBar->localScale().x, 1.66f * 0.5f);
    engine.Step(60, kFrame);
    bar->UpdateValue(0.25f);  // a second hit within the second
    engine.Step(90, kFrame);
    EXPECT_TRUE(Visible()) << "0.9 s after the second hit";
    engine.Step(15, kFrame);
    EXPECT_FALSE(Visible()) << "fading";
    engine.Step(60, kFrame);
    EXPECT_TRUE(Hidden());
    // A faded bar is transparent but still active, unlike a bar at zero, so the next change can
    // show it again.
    EXPECT_TRUE(bar->gameObject().activeSelf());

    // Through the units' hook too.
    CombatFeedback::updateHealthBar(bar->gameObject(), 0.75f);
    EXPECT_TRUE(Visible());
    EXPECT_FLOAT_EQ(bar->healthBar->localScale().x, 1.66f * 0.75f);
}

// No frame is stepped between the calls and the checks, so the object must be switched off inside
// UpdateValue itself, without waiting for the second of display or the fade.
TEST_F(HealthBarTest, ABarAtZeroGoesAtOnce) {
    bar->UpdateValue(0.5f);
    bar->UpdateValue(0);
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(bar->healthBar->localScale().x, 0);
}

TEST_F(HealthBarTest, NoFadeRunsOnWhileTheBarIsInactive) {
    bar->UpdateValue(0.5f);
    // 1.1 s after the change is 0.1 s into the fade. The two asserts make sure the alpha really is
    // in between; otherwise an unchanged colour later on would prove nothing.
    engine.Step(110, kFrame);  // the fade is under way
    const engine::Color during = fill->color();
    ASSERT_GT(during.a, 0.f);
    ASSERT_LT(during.a, 1.f);
    bar->gameObject().SetActive(false);
    engine.Step(100, kFrame);
    EXPECT_EQ(fill->color(), during);
    // The bar is the key its tween is registered under. The tween has to be gone, not merely
    // paused, or it could go on changing colours once the bar is active again.
    EXPECT_FALSE(engine::Tweens::IsTweening(bar));
}

// Covers both ways of ending, switching off and destroying, and both sources of the delay, the
// default and Init. A case delay of 0 means Init is not called at all.
TEST(AutoDestroyTest, RemovesItsObjectTheFrameAfterEnableAndItsDelayLater) {
    struct Case {
        bool onlyDisactive;
        float initDelay;  // 0: the default of 3 s
    };
    const Case cases[] = {{true, 0}, {false, 0}, {true, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.onlyDisactive);
        engine::Engine engine;
        engine::GameObject* effect = engine::GameObject::Create("Effect");
        auto* autoDestroy = effect->AddComponent<AutoDestroy>();
        autoDestroy->onlyDisactive = c.onlyDisactive;
        if (c.initDelay > 0) autoDestroy->Init(c.initDelay);
        const float delay = c.initDelay > 0 ? c.initDelay : 3.f;
        // The reference turns false once the object is destroyed, which a raw pointer could not
        // show.
        engine::Ref<engine::GameObject> ref = effect;
        // Stops two frames short of the delay: 298 steps for 3 s, 48 for 0.5 s. The ten steps that
        // follow pass the deadline with room for the extra frame after enabling.
        engine.Step(static_cast<int>(delay / kFrame) - 2, kFrame);
        ASSERT_TRUE(ref);
        EXPECT_TRUE(ref->activeSelf());
        engine.Step(10, kFrame);
        if (c.onlyDisactive) {
            ASSERT_TRUE(ref);
            EXPECT_FALSE(ref->activeSelf());
        } else {
            EXPECT_FALSE(ref);
        }
    }
}

// The first countdown would end at 1 s. The effect is switched off and on at 0.5 s, and after 80
// more frames the clock shows 1.3 s, but just 0.8 s of the new use, so it must still be active.
// Another 30 frames make 1.1 s and it goes.
TEST(AutoDestroyTest, APooledEffectEnabledAgainCountsFromItsNewStart) {
    engine::Engine engine;
    engine::GameObject* effect = engine::GameObject::Create("Effect");
    auto* autoDestroy = effect->AddComponent<AutoDestroy>();
    autoDestroy->onlyDisactive = true;
    autoDestroy->destroyAfterTime = 1;
    engine.Step(50, kFrame);
    effect->SetActive(false);  // taken away early: the old countdown must not reach the new use
    effect->SetActive(true);
    engine.Step(80, kFrame);
    EXPECT_TRUE(effect->activeSelf());
    engine.Step(30, kFrame);
    EXPECT_FALSE(effect->activeSelf());
}

TEST(BouncingEntitiesTest, BreathesBetweenItsSizeAndAShrunkSizeInSteps) {
    engine::Engine engine;
    engine::GameObject* chest = engine::GameObject::Create("Chest");
    chest->transform().SetLocalScale({2, 2, 1});
    auto* bounce = chest->AddComponent<BouncingEntities>();
    bounce->stepDelay = 0.1f;
    engine.Step(1, kFrame);
    // The shrunk size is nine tenths of the starting scale on each axis, z included, and is read
    // after the first frame.
    EXPECT_EQ(bounce->endScale(), (engine::Vector3{1.8f, 1.8f, 0.9f}));
    std::vector<float> xs;
    for (int i = 0; i < 40; ++i) {
        xs.push_back(chest->transform().localScale().x);
        // Ten frames of 0.01 s match the step delay of 0.1 s, so there is one sample per size
        // step, and 40 samples cover two full cycles of twenty.
        engine.Step(10, kFrame);
    }
    const float lowest = *std::min_element(xs.begin(), xs.end());
    const float highest = *std::max_element(xs.begin(), xs.end());
    // Both ends must be reached exactly: the size may neither overshoot its limits nor stop short
    // of them.
    EXPECT_FLOAT_EQ(highest, 2.f);
    EXPECT_FLOAT_EQ(lowest, 1.8f);
    // Down for ten steps, then up for ten.
    EXPECT_LT(xs[5], xs[0]);
    EXPECT_GT(xs[15], xs[10]);

    chest->SetActive(false);
    const float stopped = chest->transform().localScale().x;
    // Half a second would be five more size steps if the bounce kept running on an inactive
    // object.
    engine.Step(50, kFrame);
    EXPECT_EQ(chest->transform().localScale().x, stopped);
}

// The rotation type alone sets the direction: clockwise lowers z, counter-clockwise raises it, and
// the sign of the speed is ignored, so -3 still turns by +3 a frame. Ten frames give -5, 20 and 30
// degrees.
TEST(RotateAroundTest, TurnsBySpeedDegreesEveryFrameInItsDirection) {
    struct Case {
        RotateAround::RotateType type;
        float speed, perFrame;
    };
    const Case cases[] = {{RotateAround::RotateType::Clk, 0.5f, -0.5f},
                          {RotateAround::RotateType::CClk, 2.f, 2.f},
                          {RotateAround::RotateType::CClk, -3.f, 3.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.perFrame);
        engine::Engine engine;
        auto* rotate = engine::GameObject::Create("Coin")->AddComponent<RotateAround>();
        rotate->rotateType = c.type;
        rotate->speed = c.speed;
        engine.Step(10, 0.05f);  // frame length does not matter
        float z = rotate->transform().localEulerAngles().z;
        // The angle can be reported between 0 and 360, so -5 comes back as 355 and is folded here.
        // The largest turn is 30 degrees, so folding at 180 cannot confuse the two directions.
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, 10 * c.perFrame, 1e-3f);
    }
}

}  // namespace
