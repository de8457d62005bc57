// The fortress as content: pictures for every tier and state, the archer's gear for every tier
// of the shipped table, the arrow template, and a built fortress that a battle can use.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/fortress/ArcherRig.h"
#include "content/fortress/FortressArt.h"
#include "content/fortress/FortressBuilder.h"
#include "content/fortress/WorldLabel.h"
#include "engine/Engine.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/balance/BalanceTables.h"
#include "game/combat/projectiles/ArrowProjectile.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/SaveManager.h"
#include "game/core/StepType.h"

namespace {

using namespace engine;
namespace fortress = content::fortress;
constexpr float kFrame = 1.f / 60.f;

/// Writes every tier and state side by side when FORTLINE_FORTRESS_SHEET names a PNG (for looking).
void MaybeWriteSheet(const fortress::FortressSprites& art) {
    const char* path = std::getenv("FORTLINE_FORTRESS_SHEET");
    if (!path) return;
    // The first tier's first state sets the cell size, so the layout relies on the other pictures
    // being as large.
    const int w = art.states[0][0]->width(), h = art.states[0][0]->height();
    // States run across and tiers run down, at half scale. With 200 pixel wide pictures, the pixel
    // at x = 10 of state 1 lands at 200 / 2 + 10 / 2 = 105.
    Bitmap sheet(w * fortress::kDamageStates / 2, h * fortress::kTierCount / 2, Color::Hex("#8fd3ff"));
    for (int tier = 0; tier < fortress::kTierCount; ++tier)
        for (int state = 0; state < fortress::kDamageStates; ++state) {
            const Bitmap& b = *art.states[static_cast<size_t>(tier)][static_cast<size_t>(state)]->pixels();
            // Stepping by two matches the halved sheet: one source pixel in four is taken and the
            // others are dropped without averaging.
            for (int y = 0; y < h; y += 2)
                for (int x = 0; x < w; x += 2)
                    sheet.BlendPixel(state * w / 2 + x / 2, tier * h / 2 + y / 2, b.GetPixel(x, y));
        }
    sheet.WritePng(path);
}

TEST(FortressArt, EveryTierHasFourDistinctStatesAndTheIconsAreNamedAsTheTableAsks) {
    const fortress::FortressSprites& art = fortress::Sprites();
    std::set<std::vector<uint8_t>> distinct;
    for (const auto& tier : art.states)
        for (const SpritePtr& state : tier) {
            // Stops the test on a missing picture, because the next lines and the sheet writer
            // dereference it.
            ASSERT_TRUE(state);
            EXPECT_EQ(state->pixelsPerUnit(), 100);
            // The set holds the raw pixels, so two pictures that look the same fall together even
            // when they belong to different tiers, and the count below comes out short.
            distinct.insert(state->pixels()->bytes());
        }
    EXPECT_EQ(distinct.size(), static_cast<size_t>(fortress::kTierCount * fortress::kDamageStates));
    const game::AchersUpgradeLevelSO table = game::BalanceTables::DefaultArcherTable();
    // The loop runs over the icons, so the table needs a name at each icon's index; names beyond
    // the last icon go unchecked.
    for (size_t tier = 0; tier < art.headIcons.size(); ++tier) EXPECT_EQ(art.headIcons[tier]->name(), table.achersIconLevel[tier]);
    // Comes after the expectations, which do not end the test, so the sheet can still be looked at
    // when the count or a name is wrong.
    MaybeWriteSheet(art);
}

TEST(ArcherLook, TheSkeletonWearsEveryTiersGearAndHasEveryAnimation) {
    Skeleton skeleton(fortress::ArcherSkeleton());
    const game::AchersUpgradeLevelSO table = game::BalanceTables::DefaultArcherTable();
    // The gear comes from the table rather than from a list kept here, so a row added to the
    // default table is tried on the skeleton without a change to this test.
    for (const game::UnitGearSet& gear : table.achersSkinLevel)
        for (GearPart part : {GearPart::Arm, GearPart::Armour, GearPart::Weapon, GearPart::Shoulder, GearPart::Face,
                              GearPart::Feet, GearPart::Hair, GearPart::Helmet, GearPart::Quiver}) {
            SCOPED_TRACE(gear.Describe());
            EXPECT_TRUE(skeleton.SetGear(part, gear.Get(part)));
        }
    // The skeleton's animations and the controller's parameters are looked up by string, so a
    // renamed one would still compile; these two loops are what notices it.
    for (const char* name : {"idle", "draw", "shoot", "hit", "stun", "die", "victory"})
        EXPECT_NE(skeleton.data().FindAnimation(name), nullptr) << name;
    const AnimatorController& controller = *fortress::ArcherController();
    for (const char* parameter : {"shoot", "hit", "stun", "isLoading", "isDead", "victory"})
        EXPECT_GE(controller.FindParameter(parameter), 0) << parameter;
    EXPECT_GT(controller.ClipLength("Die"), 0);
}

TEST(ArrowTemplate, HasItsHeadAndABody) {
    Engine engine;
    GameObject* arrow = Instantiate(fortress::ArrowPrefab());
    // An assertion, since the layer check below reads through this pointer.
    ASSERT_NE(arrow->GetComponent<game::ArrowProjectile>(), nullptr);
    EXPECT_NE(arrow->transform().Find("head"), nullptr);
    EXPECT_TRUE(arrow->GetComponent<game::ArrowProjectile>()->LayerCollision.Contains(LayerMask::NameToLayer("Enemy")));
}

TEST(FortressBuilder, BuildsAFortressWithFivePlacesThatStartAsTheSaveSays) {
    Engine engine;
    // The tables are reached through static calls, so values loaded by an earlier test in the same
    // process could otherwise decide this one.
    game::BalanceTables::ResetToDefaults();
    GameObject* anchor;
    fortress::FortressParts parts;
    {
        BuildScope scope;
        GameObject* core = GameObject::Create("Core");
        core->AddComponent<game::SaveManager>();
        core->AddComponent<game::GameManager>();
        anchor = GameObject::Create("FortressAnchor");
        anchor->transform().SetPosition({-6.5f, 0, 0});
        parts = fortress::BuildFortress(engine.activeScene(), &anchor->transform());
    }
    // A reference to the live record, changed after the fortress is built but before the first
    // step. The places therefore have to take their levels from it during the two frames below,
    // not while being built.
    game::SaveData& record = game::SaveManager::Instance->MyData;
    record.DoneEasySteps = {static_cast<int>(game::StepType::RebuildCastle)};
    // One level for each place from 0 to 4, where zero means an empty place. Only the two ends are
    // filled, so a place that reads its neighbour's entry shows up.
    record.ArchersCurrentLevel = {12, 0, 0, 0, 41};
    record.MaxLevelReached = 3;
    record.LevelPlaying = 4;
    engine.Step(2, kFrame);

    // The loop and the gear checks below index five places, so a wrong count has to end the test
    // here.
    ASSERT_EQ(parts.slots.size(), 5u);
    EXPECT_GT(parts.fortress->MaxHealth(), 0);
    EXPECT_EQ(parts.fortress->CurrentSprite(), fortress::Sprites().states[0][0]);
    // GetMask gives a bit mask while layer() gives an index, hence the shift: index 3 would be
    // tested as bit 8.
    EXPECT_TRUE(LayerMask::GetMask({"Player"}) & (1 << parts.root->layer()));
    EXPECT_FALSE(parts.fortress->shield->activeSelf());
    for (int i = 0; i < 5; ++i) {
        game::AddAndUpgradePlayer& slot = *parts.slots[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        EXPECT_EQ(slot.archerIndexPlace, i);
        EXPECT_NE(slot.GetComponent<BoxCollider2D>(), nullptr);
        EXPECT_EQ(slot.HasArcher(), i == 0 || i == 4);
        EXPECT_EQ(slot.addIcon->activeSelf(), !slot.HasArcher());
        // An empty place has an archer object too, which waits at the hide position. The heights
        // are compared exactly, so the archer must already stand at its marker after two frames,
        // not be on its way there.
        const float y = slot.archer->transform().position().y;
        EXPECT_EQ(y, slot.HasArcher() ? slot.normalPosisitionArcher->position().y : slot.hidePosisitionArcher->position().y);
    }
    // The tier's look reached the archers: level 12 wears tier 1, level 41 tier 4.
    auto gearOf = [&](int slot, GearPart part) {
        return parts.slots[static_cast<size_t>(slot)]->archer->GetComponentInChildren<SkeletonAnimation>()->skeleton().gear(part);
    };
    EXPECT_EQ(gearOf(0, GearPart::Armour), 2);
    EXPECT_EQ(gearOf(4, GearPart::Helmet), 3);
    // Icons are indexed from zero like the tiers, so level 12, in tier 1, takes the second icon.
    EXPECT_EQ(parts.slots[0]->upgradeIconHead->sprite(), fortress::Sprites().headIcons[1]);
    // The services are static and outlive this engine, so they are cleared for the next test.
    game::GameServices::Reset();
}

TEST(FortressBuilder, TheEmptyPlacesPriceLabelsKeepClearOfEachOther) {
    Engine engine;
    game::BalanceTables::ResetToDefaults();
    // The screen size is static state that other tests change, and the outcome must not depend on
    // what they left.
    Screen::SetSize(1280, 720);
    fortress::FortressParts parts;
    {
        BuildScope scope;
        GameObject* core = GameObject::Create("Core");
        core->AddComponent<game::SaveManager>();
        core->AddComponent<game::GameManager>();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({-0.3f, 4.f, -10});  // the battle's framing
        camera->AddComponent<Camera>()->SetOrthographicSize(5.f);
        GameObject* anchor = GameObject::Create("FortressAnchor");
        anchor->transform().SetPosition({-6.5f, 0, 0});
        parts = fortress::BuildFortress(engine.activeScene(), &anchor->transform());
    }
    game::SaveManager::Instance->MyData.DoneEasySteps = {static_cast<int>(game::StepType::RebuildCastle)};
    // With no archers at all, the five places show their add icons together, which is the most
    // crowded the price labels get.
    game::SaveManager::Instance->MyData.ArchersCurrentLevel = {0, 0, 0, 0, 0};
    engine.Step(2, kFrame);

    struct Placed {
        std::string name;
        Rect rect;
    };
    std::vector<Placed> labels;
    for (size_t i = 0; i < parts.slots.size(); ++i) {
        ASSERT_TRUE(parts.slots[i]->addIcon->activeSelf()) << i;
        // The labels are found by name, as in "Slot0AddPrice", so renaming them in the builder
        // breaks this lookup.
        const std::string name = "Slot" + std::to_string(i) + "AddPrice";
        GameObject* label = GameObject::Find(name);
        ASSERT_NE(label, nullptr) << name;
        const Vector3 at = label->transform().position();
        const Vector2 size = label->GetComponent<ui::RectTransform>()->sizeDelta();
        // The position is taken as the label's centre and moved to its lower corner: a 60 by 20
        // label at (100, 50) gives a rectangle from (70, 40) to (130, 60).
        labels.push_back({name, {at.x - size.x / 2, at.y - size.y / 2, size.x, size.y}});
    }
    for (size_t a = 0; a < labels.size(); ++a)
        for (size_t b = a + 1; b < labels.size(); ++b) {
            const Rect& p = labels[a].rect;
            const Rect& q = labels[b].rect;
            // Two rectangles are clear of each other when a gap separates them on at least one
            // axis. Touching edges pass: one ending at x = 130 is apart from one starting at 130,
            // but not from one starting at 120 at the same height.
            const bool apart = p.xMax() <= q.xMin() || q.xMax() <= p.xMin() || p.yMax() <= q.yMin() || q.yMax() <= p.yMin();
            EXPECT_TRUE(apart) << labels[a].name << " overlaps " << labels[b].name;
        }
    game::GameServices::Reset();
}

}  // namespace

namespace {

// A label skips placing itself while nothing it depends on moved, or while it is hidden; a move of
// its target, of the camera or of its own parent must still bring it over the target, at the
// latest in the frame it shows.
TEST(WorldLabel, FollowsItsTargetAfterStandingStillWhateverMoves) {
    Engine engine;
    GameObject* cameraObject = GameObject::Create("Camera");
    cameraObject->SetTag("MainCamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    GameObject* target = GameObject::Create("target");
    GameObject* parent = GameObject::Create("parent");
    // The label hangs under a parent of its own, so moving that parent carries it off the target
    // although neither target nor camera has changed.
    auto* label = GameObject::Create("label", &parent->transform())->AddComponent<fortress::WorldLabel>();
    label->target = &target->transform();
    label->content = GameObject::Create("content", &label->transform());
    // Compares the label's own position with the target's point on the screen. Depth is ignored,
    // and the small tolerance takes up float rounding from the parent's offset.
    const auto over = [&] {
        const Vector3 screen = camera->WorldToScreenPoint(target->transform().position());
        const Vector3 at = label->transform().position();
        return std::abs(at.x - screen.x) < 1e-3f && std::abs(at.y - screen.y) < 1e-3f;
    };
    struct Case {
        const char* move;
        std::function<void()> apply;
    };
    // The cases share one scene and run in order, each starting from where the last one left
    // things: the camera moved to x = -3 stays there until the final case. A new case must move
    // something to a place it does not already hold, or it tests nothing.
    const Case cases[] = {
        {"nothing", [] {}},
        {"the target", [&] { target->transform().SetPosition({2, 1, 0}); }},
        {"the camera", [&] { cameraObject->transform().SetPosition({-3, 0, -10}); }},
        {"the label's parent", [&] { parent->transform().SetPosition({40, 25, 0}); }},
        {"the label itself", [&] { label->transform().SetLocalPosition({7, 7, 0}); }},
        {"the target, then the parent a frame later", [&] {
             target->transform().SetPosition({5, 2, 0});
             // This frame lets the label settle on the moved target, so the parent's move is the
             // only change left for the frame that is checked.
             engine.Step(1, kFrame);
             parent->transform().SetPosition({10, 10, 0});
         }},
        {"the camera and the target while the label was hidden", [&] {
             target->SetActive(false);
             engine.Step(1, kFrame);
             cameraObject->transform().SetPosition({6, 1, -10});
             target->transform().SetPosition({-4, 3, 0});
             // The moves are a whole frame old when the target shows again. A label that only
             // compared with the previous frame would see nothing changed and stay at its old
             // place; it has to compare with where it last placed itself.
             engine.Step(1, kFrame);
             target->SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        // Two frames without a move let the label begin skipping its work, which is the state the
        // change must wake it from.
        engine.Step(2, kFrame);  // standing still first
        c.apply();
        // Exactly one frame, so a label that catches up a frame late fails.
        engine.Step(1, kFrame);
        EXPECT_TRUE(over()) << c.move;
        EXPECT_TRUE(label->content->activeSelf()) << c.move;
    }
}

}  // namespace
