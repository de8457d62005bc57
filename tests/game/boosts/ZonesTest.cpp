/*
 * Checks the area spells from button to effect, then the countdown of a timed boost and the row of
 * effect icons. Pressing a zone button makes the manager show its areas and wait for a tap;
 * TryPlace picks the area under the tap, which then runs the spell in passes over the enemies
 * listed inside it. The manager's isChecking and isAffectZoneWorking flags tie these steps
 * together. Some tests start at a later step and set up by hand what the earlier one would have
 * done.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/Layers.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/boosts/AffectZone.h"
#include "game/boosts/AffectZoneButton.h"
#include "game/boosts/AffectZoneManager.h"
#include "game/boosts/UIBaffDebaffIndikator.h"
#include "game/boosts/UIBoostEffectTimer.h"
#include "game/combat/enemies/Enemy.h"
#include "game/core/EventBus.h"
#include "game/economy/EconomyTestFixture.h"

using namespace game;

namespace {

constexpr int kFramesPerSecond = 60;

/// A zone manager whose spells write down what they did to which enemy, and a field of enemy
/// colliders the areas are told about as the physics would.
class ZonesTest : public economy_test::GameFixture {
protected:
    ZonesTest() {
        engine::BuildScope scope;
        manager = engine::GameObject::Create("AffectZoneManager")->AddComponent<AffectZoneManager>();
        // Every collider counts as an enemy here, so who gets hit depends on the area's list
        // alone.
        manager->spells.enemyOf = [](engine::Collider2D& c) { return &c.gameObject(); };
        // Each distinct effect becomes a key of name, verb and whole numbers, and its value counts
        // how often it happened, so one pass too many shows as a wrong count. The flag keeps
        // lightning ("struck") apart from frost ("hurt").
        manager->spells.strike = [this](engine::GameObject& e, float damage, engine::GameObject&, bool lightning) {
            ++hits[e.name() + (lightning ? " struck " : " hurt ") + std::to_string(static_cast<int>(damage))];
        };
        manager->spells.freeze = [this](engine::GameObject& e, float time) {
            ++hits[e.name() + " frozen " + std::to_string(static_cast<int>(time))];
        };
        // The last number is left out of the key, so no test here depends on it.
        manager->spells.poison = [this](engine::GameObject& e, float damage, float time, float) {
            ++hits[e.name() + " poisoned " + std::to_string(static_cast<int>(damage)) + "/" + std::to_string(static_cast<int>(time))];
        };
    }
    // The static pointer outlives the fixture, so it is cleared before the next test.
    ~ZonesTest() override { AffectZoneManager::Instance = nullptr; }

    // Makes a 2 by 2 trigger box centred at (x, 0) and enters it in the manager's list, from which
    // the manager shows and picks areas.
    AffectZone* NewArea(float x) {
        engine::BuildScope scope;
        engine::GameObject* o = engine::GameObject::Create("AffectZone", &manager->transform());
        o->transform().SetPosition({x, 0, 0});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetIsTrigger(true);
        box->SetSize({2, 2});
        auto* zone = o->AddComponent<AffectZone>();
        manager->affectZoneList.emplace_back(zone);
        // Hidden at first; a button press, ActiveZone or the test itself shows it.
        o->SetActive(false);
        return zone;
    }

    engine::Collider2D* NewEnemy(const char* name) {
        engine::GameObject* o = engine::GameObject::Create(name);
        o->SetLayer(engine::LayerMask::NameToLayer("Enemy"));
        o->transform().SetPosition({50, 50, 0});  // away from the areas: the test says who is inside
        return o->AddComponent<engine::BoxCollider2D>();
    }

    // The canvas group is not handed over although a test reads button->canvasGroup, so the button
    // has to find the one on its own object.
    AffectZoneButton* NewButton(AffectZoneType type) {
        engine::BuildScope scope;
        engine::GameObject* o = engine::GameObject::Create("zone");
        o->AddComponent<engine::ui::Button>();
        o->AddComponent<engine::ui::CanvasGroup>();
        auto* button = o->AddComponent<AffectZoneButton>();
        button->affectType = type;
        button->timerTxt = engine::GameObject::Create("timer", &o->transform())->AddComponent<engine::ui::Text>();
        return button;
    }

    // Rounds to the nearest frame, as truncation could lose one when s * 60 lands just under a
    // whole number.
    void Seconds(float s) { engine.Step(static_cast<int>(s * kFramesPerSecond + 0.5f)); }

    AffectZoneManager* manager = nullptr;
    std::map<std::string, int> hits;
};

// Takes one button through its cycle: a start delay of 2 s, open, locked while a spot is being
// chosen, then 3 s of cooldown that run from the placement and not from the press.
TEST_F(ZonesTest, AButtonOpensAfterItsStartDelayAndAfterEachPlacementItsCooldown) {
    AffectZone* area = NewArea(0);
    AffectZoneButton* button = NewButton(AffectZoneType::Frozen);
    std::vector<std::string> shown;
    // The whole seconds left, truncated: 1.98 s shows "1", and below one second nothing.
    engine.Step(1);
    shown.push_back(button->timerTxt->text());
    Seconds(1);
    shown.push_back(button->timerTxt->text());
    EXPECT_FALSE(button->canUse);
    button->OnBtnClick();  // too early: refused
    EXPECT_FALSE(manager->isChecking);
    Seconds(1);
    shown.push_back(button->timerTxt->text());
    EXPECT_EQ(shown, (std::vector<std::string>{"1", "", ""}));
    EXPECT_TRUE(button->canUse);
    EXPECT_TRUE(button->isStartDelayEnded);

    button->OnBtnClick();
    EXPECT_TRUE(manager->isChecking);
    EXPECT_TRUE(area->gameObject().activeSelf());
    // The use is counted at the press, before any area has been chosen.
    EXPECT_EQ(AffectZoneButton::FrozenUses, 1);
    engine.Step(1);
    EXPECT_FALSE(button->canUse);
    // Asserted, because without a placement no cooldown starts and the checks below would mean
    // nothing.
    ASSERT_TRUE(manager->TryPlace({0, 0}));
    engine.Step(1);
    EXPECT_EQ(button->timerTxt->text(), "2");  // 3 s of cooldown, a frame gone
    EXPECT_FALSE(button->canUse);
    Seconds(3);
    EXPECT_TRUE(button->canUse);
}

TEST_F(ZonesTest, APressedSpellNeverPlacedKeepsEveryZoneButtonLocked) {
    NewArea(0);
    AffectZoneButton* lightning = NewButton(AffectZoneType::Lighting);
    AffectZoneButton* poison = NewButton(AffectZoneType::Poison);
    int ready = 0;
    engine::Connection c = AffectZoneButton::onSkillsReady.Connect([&ready] { ++ready; });
    Seconds(2.1f);
    // Both buttons finish their start delay, yet the signal comes once, not once per button.
    EXPECT_EQ(ready, 1);
    lightning->OnBtnClick();
    // Far longer than the 3 s cooldown, so time alone does not free the buttons while a spell
    // waits for its tap.
    Seconds(10);
    EXPECT_FALSE(lightning->canUse);
    EXPECT_FALSE(poison->canUse);
    EXPECT_FALSE(poison->canvasGroup->interactable());
    // A press on a locked button must not replace the waiting spell.
    poison->OnBtnClick();
    EXPECT_EQ(manager->affectType, AffectZoneType::Lighting);
    EXPECT_EQ(ready, 1);
}

TEST_F(ZonesTest, ATapOutsideTheAreasChangesNothingAndATapOnOneRunsTheSpellThereAlone) {
    AffectZone* left = NewArea(-5);
    AffectZone* right = NewArea(5);
    int placed = 0;
    engine::Connection c = AffectZoneManager::onStartEffect.Connect([&placed] { ++placed; });
    manager->ActiveZone(AffectZoneType::Poison, nullptr);
    engine.Step(1);
    EXPECT_TRUE(left->gameObject().activeSelf());
    EXPECT_TRUE(right->gameObject().activeSelf());
    // This point lies between the boxes, which reach from -6 to -4 and from 4 to 6. A miss keeps
    // the choice open, so the player can tap again.
    EXPECT_FALSE(manager->TryPlace({0, 0}));
    EXPECT_TRUE(manager->isChecking);
    EXPECT_EQ(placed, 0);
    EXPECT_TRUE(manager->TryPlace({5, 0}));
    // The area not chosen hides within TryPlace itself, before another frame runs.
    EXPECT_FALSE(left->gameObject().activeSelf());
    EXPECT_TRUE(right->gameObject().activeSelf());
    EXPECT_EQ(manager->pickedZone.get(), right);
    EXPECT_TRUE(manager->isAffectZoneWorking);
    EXPECT_FALSE(manager->isChecking);
    EXPECT_EQ(placed, 1);
    Seconds(3.2f);  // poison runs its three seconds, then the area hides and frees the manager
    EXPECT_FALSE(right->gameObject().activeSelf());
    EXPECT_FALSE(manager->isAffectZoneWorking);
}

// Enemies are reported by hand: a stay adds to the area's list, an exit removes, and each pass
// strikes whoever is listed at that moment. There are three passes: the first strikes "first", the
// next both, the last "second" alone, which makes two hits each.
TEST_F(ZonesTest, LightningStrikesWhoIsInsideAtEachPassUntilItsTimeEnds) {
    AffectZone* area = NewArea(0);
    engine::Collider2D* first = NewEnemy("first");
    engine::Collider2D* second = NewEnemy("second");
    area->gameObject().SetActive(true);
    area->OnTriggerStay2D(first);
    // Physics repeats a stay for as long as a collider is inside, so a repeat must not add a
    // second entry; otherwise the first pass would count 2.
    area->OnTriggerStay2D(first);  // listed once
    area->Active(AffectZoneType::Lighting);
    Seconds(0.5f);
    EXPECT_EQ(hits, (std::map<std::string, int>{{"first struck 10", 1}}));
    area->OnTriggerStay2D(second);  // enters between two passes
    Seconds(1.0f);
    area->OnTriggerExit2D(first);  // leaves after the second pass
    Seconds(2.5f);
    EXPECT_EQ(hits, (std::map<std::string, int>{{"first struck 10", 2}, {"second struck 10", 2}}));
    EXPECT_FALSE(area->gameObject().activeSelf());
    EXPECT_FALSE(area->isActived);
}

TEST_F(ZonesTest, FrostHurtsAndFreezesOnceAndAnEmptyFrostAreaStopsAfterItsFirstPass) {
    AffectZone* area = NewArea(0);
    engine::Collider2D* enemy = NewEnemy("goblin");
    // Set by hand because TryPlace is skipped; if it were false from the start, the check that the
    // area clears it would prove nothing.
    manager->isAffectZoneWorking = true;
    area->gameObject().SetActive(true);
    area->OnTriggerStay2D(enemy);
    area->Active(AffectZoneType::Frozen);
    Seconds(2);
    // The single pass does two things, a strike for 10 and a freeze of 3 s, and repeats neither.
    EXPECT_EQ(hits, (std::map<std::string, int>{{"goblin hurt 10", 1}, {"goblin frozen 3", 1}}));
    EXPECT_FALSE(area->gameObject().activeSelf());
    EXPECT_FALSE(manager->isAffectZoneWorking);

    hits.clear();
    manager->isAffectZoneWorking = true;
    area->gameObject().SetActive(true);  // shown again: a new, empty list
    area->Active(AffectZoneType::Frozen);
    // Enough frames for the first pass but far too few for a full run, so an area hidden by now
    // has stopped early.
    engine.Step(3);
    EXPECT_TRUE(hits.empty());
    EXPECT_FALSE(area->gameObject().activeSelf());
    EXPECT_FALSE(manager->isAffectZoneWorking);
}

TEST_F(ZonesTest, PoisonPoisonsWhoStaysInsideAtEveryPass) {
    AffectZone* area = NewArea(0);
    engine::Collider2D* enemy = NewEnemy("bat");
    area->gameObject().SetActive(true);
    area->OnTriggerStay2D(enemy);
    // The bat never leaves, so it stays listed for every pass. At about 0.52 s apart the sixth
    // pass comes at 2.64 s, and a seventh at 3.16 s would fall outside the three seconds.
    area->Active(AffectZoneType::Poison);
    Seconds(4);
    // Passes at about 0.04, 0.56, 1.08, ... every half second and a frame, within three seconds.
    EXPECT_EQ(hits, (std::map<std::string, int>{{"bat poisoned 10/3", 6}}));
}

// The component sits on the parent and the group it shows is a child, so hiding the group leaves
// the component active and able to hear the next boost.
class TimerTest : public economy_test::GameFixture {
protected:
    UIBoostEffectTimer* NewTimer() {
        engine::BuildScope scope;
        engine::GameObject* o = engine::GameObject::Create("UIBoostEffectTimer");
        auto* t = o->AddComponent<UIBoostEffectTimer>();
        t->UI = engine::GameObject::Create("UI", &o->transform());
        t->timer = engine::GameObject::Create("timer", &t->UI->transform())->AddComponent<engine::ui::Text>();
        t->UI->SetActive(false);
        return t;
    }
};

TEST_F(TimerTest, ATenSecondBoostCountsDownInWholeSecondsThenHidesTheGroup) {
    UIBoostEffectTimer* t = NewTimer();
    engine.Step(1);
    EventBus::RaiseEvent(ChangeBoostUniversalStatusEvent(50, 30, 30, 10, true));
    EXPECT_TRUE(t->UI->activeSelf());
    std::vector<std::string> shown;
    for (int second = 0; second < 10; ++second) {
        // Read before stepping, so "10 SEC" has to be there as soon as the event is handled, and
        // "1 SEC" is read after nine seconds.
        shown.push_back(t->timer->text());
        engine.Step(kFramesPerSecond);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"10 SEC", "9 SEC", "8 SEC", "7 SEC", "6 SEC", "5 SEC", "4 SEC", "3 SEC",
                                               "2 SEC", "1 SEC"}));
    engine.Step(1);
    EXPECT_FALSE(t->UI->activeSelf());
    // The group is already hidden here, so this checks that an end notice does not bring it back.
    EventBus::RaiseEvent(ChangeBoostUniversalStatusEvent(50, 30, 30, 0, false));  // an end hides at once
    EXPECT_FALSE(t->UI->activeSelf());
}

TEST_F(TimerTest, AHudHiddenAndShownAgainStillHearsTheNextBoost) {
    UIBoostEffectTimer* t = NewTimer();
    engine.Step(1);
    // Hides the whole object and not just the group, so the component is disabled and enabled
    // again; its subscription has to survive that or be renewed.
    t->gameObject().SetActive(false);
    t->gameObject().SetActive(true);
    EventBus::RaiseEvent(ChangeBoostUniversalStatusEvent(50, 30, 30, 5, true));
    EXPECT_TRUE(t->UI->activeSelf());
    EXPECT_EQ(t->timer->text(), "5 SEC");
}

}  // namespace

namespace {

class IndicatorTest : public economy_test::GameFixture {
protected:
    // Names and icons are paired by position, and the separate counts allow lists that do not
    // match. The first count must not exceed the size of Enemy::IndicatorNames.
    UIBaffDebaffIndikator* NewIndicator(size_t names, size_t icons) {
        engine::BuildScope scope;
        auto* indicator = engine::GameObject::Create("Indicator")->AddComponent<UIBaffDebaffIndikator>();
        for (size_t i = 0; i < names; ++i) indicator->typeEffect.emplace_back(Enemy::IndicatorNames[i]);
        for (size_t i = 0; i < icons; ++i) {
            engine::GameObject* icon = engine::GameObject::Create("icon", &indicator->transform());
            icon->SetActive(false);
            indicator->effectObjects.emplace_back(icon);
        }
        return indicator;
    }
    static std::vector<bool> Shown(const UIBaffDebaffIndikator& indicator) {
        std::vector<bool> shown;
        for (const auto& icon : indicator.effectObjects) shown.push_back(icon->activeSelf());
        return shown;
    }
};

TEST_F(IndicatorTest, EachOfTheTenIconsShowsAndHidesByItsEffectsName) {
    UIBaffDebaffIndikator* indicator = NewIndicator(10, 10);
    engine.Step(1);
    for (size_t i = 0; i < Enemy::IndicatorNames.size(); ++i) {
        SCOPED_TRACE(std::string(Enemy::IndicatorNames[i]));
        indicator->SwitchOn(Enemy::IndicatorNames[i]);
        // The whole row is compared, so lighting a second icon as well would fail.
        std::vector<bool> expected(10, false);
        expected[i] = true;
        EXPECT_EQ(Shown(*indicator), expected);
        EXPECT_FLOAT_EQ(indicator->effectObjects[i]->transform().localPosition().x, 0.f);  // alone: centred
        indicator->SwitchOff(Enemy::IndicatorNames[i]);
        EXPECT_EQ(Shown(*indicator), std::vector<bool>(10, false));
    }
    // These are names 5 and 8. Two visible icons sit half a spacing to each side of the centre, in
    // list order, and the hidden ones between them take no room.
    indicator->SwitchOn("Poison");
    indicator->SwitchOn("Stun");
    EXPECT_FLOAT_EQ(indicator->effectObjects[5]->transform().localPosition().x, -indicator->iconSpacing / 2);
    EXPECT_FLOAT_EQ(indicator->effectObjects[8]->transform().localPosition().x, indicator->iconSpacing / 2);
    indicator->SwitchOffAll();
    EXPECT_EQ(Shown(*indicator), std::vector<bool>(10, false));
}

TEST_F(IndicatorTest, ListsOfDifferentLengthsAreLoggedAndShowNoIcon) {
    UIBaffDebaffIndikator* indicator = NewIndicator(3, 4);
    engine.Step(1);
    EXPECT_TRUE(log.Contains("UIBaffDebaffIndikator: 3 effect names but 4 icons; no icon is shown"));
    // Even the first three names, which do have an icon at their position, light nothing.
    for (std::string_view name : Enemy::IndicatorNames) indicator->SwitchOn(name);
    EXPECT_EQ(Shown(*indicator), std::vector<bool>(4, false));
}

}  // namespace
