// The battlefield's structure, the skeleton renderer's geometry, and a rendered bestiary.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/scenes/BattlefieldScene.h"
#include "content/scenes/BestiaryScene.h"
#include "content/units/EnemyKinds.h"
#include "content/units/SkeletonRenderer.h"
#include "content/units/UnitHealthBar.h"
#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "game/combat/enemies/DespawnerEnemy.h"
#include "game/combat/enemies/Enemy.h"

namespace {

using namespace engine;
constexpr float kFrame = 1.f / 60.f;

/// Saves a picture for a person to look at when FORTLINE_SHOT_DIR is set.
void Keep(const Bitmap& frame, const std::string& name) {
    // Without the variable the frame is dropped, so an ordinary run writes no picture. The name
    // comes without a folder or ending, as both are added here.
    if (const char* dir = std::getenv("FORTLINE_SHOT_DIR")) frame.WritePng(std::string(dir) + "/" + name + ".png");
}

// Checks the layout once for each biome value from 0 to 4, with a fresh engine each time. Along x
// the order must be despawn zone, fortress anchor, 0, then the spawn points beyond 8, so the zone
// lies behind the fortress as seen from where units appear.
TEST(Battlefield, HasGroundSpawnPointsDespawnZoneAndTheFortressPlace) {
    for (int b = 0; b < 5; ++b) {
        SCOPED_TRACE(b);
        Engine engine;
        content::Battlefield field;
        // The builder writes to the local field through the reference capture, so the pointers in
        // it are only worth reading once the scene has been built.
        engine.AddScene("field", [&](Scene& scene) { field = content::BuildBattlefield(scene, static_cast<game::Biomes>(b)); });
        engine.LoadScene("field");
        engine.Step(2, kFrame);
        ASSERT_NE(field.ground, nullptr);
        EXPECT_EQ(field.ground->layer(), LayerMask::NameToLayer("Ground"));
        // The walking surface is y = 0 all across the field.
        for (float x : {content::kFortressX, 0.f, 11.4f}) {
            // The ray starts at y = 3 and is 10 long, so it reaches down to y = -7. The mask keeps
            // colliders on other layers from answering in place of the ground.
            const RaycastHit2D hit = Physics2D::Raycast({x, 3}, Vector2::down(), 10, LayerMask::GetMask({"Ground"}));
            ASSERT_TRUE(hit) << x;
            EXPECT_NEAR(hit.point.y, content::kGroundY, 1e-3f);
        }
        ASSERT_GE(field.spawnPoints.size(), 3u);
        // The low start value lets the first point pass. After that each point must lie strictly
        // to the right of the one before, so the list has to be sorted by x as well as free of
        // duplicates.
        float previousX = -1e9f;
        for (const Transform* p : field.spawnPoints) {
            EXPECT_GT(p->position().x, 8.f);
            EXPECT_GT(p->position().x, previousX);  // at different places
            EXPECT_FLOAT_EQ(p->position().y, content::kGroundY);
            previousX = p->position().x;
        }
        GameObject* anchor = GameObject::Find("FortressAnchor");
        ASSERT_NE(anchor, nullptr);
        EXPECT_EQ(anchor->transform().childCount(), 0);
        EXPECT_LT(anchor->transform().position().x, 0.f);
        ASSERT_NE(field.despawnZone, nullptr);
        EXPECT_LT(field.despawnZone->transform().position().x, anchor->transform().position().x);
        EXPECT_TRUE(field.despawnZone->GetComponent<BoxCollider2D>()->isTrigger());
        EXPECT_NE(field.despawnZone->GetComponent<game::DespawnerEnemy>(), nullptr);
    }
}

TEST(Battlefield, AnEnemyThatWalksIntoTheDespawnZoneIsGone) {
    Engine engine;
    engine.AddScene("field", [](Scene& scene) { content::BuildBattlefield(scene, game::Biomes::Summer); });
    engine.LoadScene("field");
    engine.Step(1, kFrame);
    // Starts 3 units to the right of the zone's centre and runs two frames there, so the later
    // move is what brings it into the zone.
    GameObject* goblin = Instantiate(content::EnemyPrefab(0), Vector3{content::kDespawnX + 3, 0, 0}, Quaternion::identity());
    // The raw pointer may not be used after the zone has acted, since the object may be destroyed
    // by then. The handle can be tested first.
    Ref<GameObject> handle = goblin;
    engine.Step(2, kFrame);
    goblin->transform().SetPosition({content::kDespawnX, 0, 0});
    engine.Step(5, kFrame);
    // Both destroying and deactivating the unit count as gone. The order of the two tests matters:
    // the handle is only followed when it still holds an object.
    EXPECT_TRUE(!handle || !handle->activeInHierarchy());
}

// Adds the cross product of each edge's two end points and halves the total. For the square (0,0),
// (2,0), (2,2), (0,2) the terms are 0, 4, 4 and 0, which gives 8 / 2 = 4. The modulo closes the
// outline, and the absolute value makes the winding irrelevant.
double PolygonArea(const std::vector<Vector2>& p) {
    double a = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const Vector2 u = p[i], v = p[(i + 1) % p.size()];
        a += static_cast<double>(u.x * v.y - v.x * u.y);
    }
    return std::fabs(a) / 2;
}

TEST(SkeletonRendererGeometry, TriangulatesConcaveOutlinesOfEitherWindingWithoutGapsOrOverlaps) {
    // A 4 x 3 box with two notches of area 1 cut into its bottom edge, so its area is 10. The
    // inward corners are (1,1) and (3,1), where a simple fan of triangles could leave the outline.
    const std::vector<Vector2> zigzag{{0, 0}, {1, 1}, {2, 0}, {3, 1}, {4, 0}, {4, 3}, {0, 3}};
    for (bool reversed : {false, true}) {
        std::vector<Vector2> polygon = zigzag;
        if (reversed) std::reverse(polygon.begin(), polygon.end());
        std::vector<int> indices, scratch;
        content::Triangulate(polygon, indices, scratch);
        // A simple polygon of n points splits into n - 2 triangles: 7 points give 5 triangles and
        // 15 indices. With that count fixed, the area sum below shows up triangles that overlap,
        // stick out or leave a gap.
        ASSERT_EQ(indices.size(), 3 * (polygon.size() - 2));
        double sum = 0;
        for (size_t t = 0; t < indices.size(); t += 3)
            sum += PolygonArea({polygon[static_cast<size_t>(indices[t])], polygon[static_cast<size_t>(indices[t + 1])],
                                polygon[static_cast<size_t>(indices[t + 2])]});
        EXPECT_NEAR(sum, PolygonArea(polygon), 1e-4);
    }
}

TEST(SkeletonRendererGeometry, OffsetsGrowAndShrinkBySquareOutlinesEvenly) {
    const std::vector<Vector2> square{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (bool reversed : {false, true}) {
        // A positive distance must grow the outline whichever way it winds. Each side moves by
        // 0.5, so the edge length goes from 2 to 3 or to 1. The same out vector serves both calls,
        // so the second has to replace the first one's points.
        std::vector<Vector2> polygon = square, out;
        if (reversed) std::reverse(polygon.begin(), polygon.end());
        content::OffsetPolygon(polygon, 0.5f, out);
        EXPECT_NEAR(PolygonArea(out), 9.0, 1e-4);  // 3 x 3
        content::OffsetPolygon(polygon, -0.5f, out);
        EXPECT_NEAR(PolygonArea(out), 1.0, 1e-4);  // 1 x 1
    }
}

/// Renders a scene offscreen and hands back the frame.
Bitmap Render(Engine& engine, const std::string& scene, int width, int height) {
    // The scene must be registered under its name beforehand. The offscreen target is attached
    // before the scene loads, and four frames run before the capture.
    RenderSystem& render = engine.System<RenderSystem>();
    render.AttachOffscreen(width, height);
    engine.LoadScene(scene);
    engine.Step(1, kFrame);
    engine.Step(3, kFrame);
    return render.CaptureFrame();
}

// Alpha is left out. With channels from 0 to 1 the result runs from 0 for equal colours to 3 for
// black against white.
float Difference(Color a, Color b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

TEST(Bestiary, EveryKindStandsVisiblyOnTheField) {
    constexpr int kWidth = 1280, kHeight = 720;
    Engine engine;
    content::RegisterBestiaryScene();
    // The bare field is rendered as a reference. Comparing pixel by pixel only works when both
    // pictures show the same view and have the same size.
    engine.AddScene("empty", [](Scene& scene) {
        content::BuildBattlefield(scene, game::Biomes::Summer);
        content::AddBattlefieldCamera(game::Biomes::Summer, content::kBestiaryView);
    });
    const Bitmap empty = Render(engine, "empty", kWidth, kHeight);
    const Bitmap bestiary = Render(engine, content::kBestiaryScene, kWidth, kHeight);
    Keep(bestiary, "bestiary");
    ASSERT_EQ(bestiary.width(), kWidth);
    // Fetched after the second render, so the positions below are projected with the bestiary's
    // camera.
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);

    for (const content::BestiaryPose& pose : content::BestiaryPoses()) {
        const content::EnemyKind& kind = content::EnemyKinds()[static_cast<size_t>(pose.EnemyID)];
        SCOPED_TRACE(kind.name);
        // The middle of the body differs from the bare field, and the unit is outlined: a dark
        // pixel lies somewhere on a line across its body.
        const float midY = kind.hover + kind.bodySize.y * 0.5f;
        const Vector3 centre = camera->WorldToScreenPoint({pose.x, midY, 0});
        // Screen y counts up from the bottom while bitmap rows count down from the top: screen y
        // 200 is row 719 - 200 = 519.
        const int px = static_cast<int>(centre.x), py = kHeight - 1 - static_cast<int>(centre.y);
        // The line reaches 0.7 body widths to each side, past both edges of the body, so it
        // crosses the outline. At 0.01 units per pixel a body 1 unit wide gives about 70 pixels
        // each way.
        const int half = static_cast<int>(kind.bodySize.x * 0.7f / camera->unitsPerPixel());
        int changed = 0;
        float darkest = 3;
        for (int dx = -half; dx <= half; ++dx) {
            const Color seen = bestiary.GetPixel(px + dx, py), bare = empty.GetPixel(px + dx, py);
            if (Difference(seen, bare) > 0.15f) ++changed;
            darkest = std::min(darkest, seen.r + seen.g + seen.b);
        }
        // The line has 2 * half + 1 pixels. With half = 70 that is 141, so more than 47 must
        // differ from the bare field.
        EXPECT_GT(changed, (2 * half + 1) / 3);  // a good part of the line
        EXPECT_LT(darkest, 0.6f);
    }
}

TEST(Battlefield, EveryKindShowsItsHealthBarOverItAfterAHit) {
    constexpr int kWidth = 1280, kHeight = 720;
    Engine engine;
    std::vector<Ref<game::Enemy>> units;
    // The builder fills units in order of id, spaced 1.2 apart from x = -3.5 so that neither
    // bodies nor bars share a place.
    engine.AddScene("field", [&units](Scene& scene) {
        content::BuildBattlefield(scene, game::Biomes::Summer);
        content::AddBattlefieldCamera(game::Biomes::Summer);
        for (int id = 0; id < content::kEnemyKindCount; ++id) {
            GameObject* unit = Instantiate(content::EnemyPrefab(id), Vector3{-3.5f + 1.2f * static_cast<float>(id), 0, 0},
                                           Quaternion::identity());
            units.emplace_back(unit->GetComponent<game::Enemy>());
        }
    });
    RenderSystem& render = engine.System<RenderSystem>();
    render.AttachOffscreen(kWidth, kHeight);
    engine.LoadScene("field");
    engine.Step(2, kFrame);
    for (const auto& unit : units)
        unit->TakeDamage(static_cast<float>(unit->health) / 2, {}, {}, nullptr, game::BODYPART::NONE, 0, nullptr,
                         game::WEAPON_EFFECT::NONE);
    // Gives the bars frames in which to appear and be drawn before the picture is taken.
    engine.Step(2, kFrame);
    const Bitmap frame = render.CaptureFrame();
    Keep(frame, "health-bars");
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);

    for (const auto& unit : units) {
        SCOPED_TRACE(unit->name());
        const GameObject* bar = unit->healthBar.get();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->activeInHierarchy());
        const Vector3 at = unit->transform().position() + Vector3(unit->healthBarOffset);
        EXPECT_EQ(bar->transform().position(), at);
        // Reads the pixel dx units to the side of the bar's centre, with the row flipped because
        // bitmap rows count from the top.
        auto seen = [&](float dx) {
            const Vector3 screen = camera->WorldToScreenPoint({at.x + dx, at.y, 0});
            return frame.GetPixel(static_cast<int>(screen.x), kHeight - 1 - static_cast<int>(screen.y));
        };
        // Half the health left: the red fill covers the bar's left half, the dark frame its right.
        const float quarter = content::units::kHealthBarLength / 4;
        EXPECT_LT(Difference(seen(-quarter), content::art::ui::kDanger), 0.2f);
        const Color right = seen(quarter);
        EXPECT_LT(right.r + right.g + right.b, 1.2f);
        EXPECT_GT(Difference(right, content::art::ui::kDanger), 0.5f);
    }

    // A bar goes with its unit's death.
    for (const auto& unit : units)
        unit->TakeDamage(1e6f, {}, {}, nullptr, game::BODYPART::NONE, 0, nullptr, game::WEAPON_EFFECT::NONE);
    // No frame runs between the killing blow and this check, so the bar has to be switched off
    // during TakeDamage itself.
    for (const auto& unit : units) EXPECT_FALSE(unit->healthBar->activeSelf()) << unit->name();
}

TEST(Battlefield, EachBiomeRendersItsOwnBackdrop) {
    // One pixel near the top edge, in the middle column, stands for each biome's sky. Each new one
    // is compared with all earlier ones, so five biomes give 4 + 3 + 2 + 1 = 10 pairs.
    Color skies[5];
    for (int b = 0; b < 5; ++b) {
        Engine engine;
        engine.AddScene("field", [b](Scene& scene) {
            content::BuildBattlefield(scene, static_cast<game::Biomes>(b));
            content::AddBattlefieldCamera(static_cast<game::Biomes>(b));
            for (int id = 0; id < content::kEnemyKindCount; ++id)
                Instantiate(content::EnemyPrefab(id), Vector3{-4.f + 1.5f * static_cast<float>(id), 0, 0}, Quaternion::identity());
        });
        const Bitmap frame = Render(engine, "field", 960, 540);
        Keep(frame, "battlefield-" + std::to_string(b));
        skies[b] = frame.GetPixel(480, 30);
        for (int a = 0; a < b; ++a) EXPECT_GT(Difference(skies[a], skies[b]), 0.05f) << a << " " << b;
    }
}

}  // namespace

namespace {

// Close-ups of every kind in every animation, for a person to look at (FORTLINE_SHOT_DIR).
TEST(Bestiary, CloseUpsForLookingAt) {
    const char* dir = std::getenv("FORTLINE_SHOT_DIR");
    // Skips before any engine is made, as the pictures are the only result and nothing in them is
    // checked.
    if (!dir) GTEST_SKIP() << "set FORTLINE_SHOT_DIR to write close-ups";
    for (int id = 0; id < content::kEnemyKindCount; ++id) {
        Engine engine;
        engine.AddScene("close", [id](Scene& scene) {
            content::BuildBattlefield(scene, game::Biomes::Summer);
            const float lift = content::EnemyKinds()[static_cast<size_t>(id)].hover;
            // The seven units stand from x = -0.5 to 5.5, so 2.5 is their middle. The view rises
            // with the kind's hover height to keep flying units in the picture.
            content::AddBattlefieldCamera(game::Biomes::Summer, {1.2f, {2.5f, 0.9f + lift * 0.8f}});
            const char* names[] = {"idle", "walk", "attack", "hit", "stun", "die", "spawn"};
            for (int i = 0; i < 7; ++i) {
                GameObject* unit = Instantiate(content::EnemyPrefab(id), Vector3{-0.5f + 1.0f * static_cast<float>(i), 0, 0},
                                               Quaternion::identity());
                // With the animator running, its state machine could replace the animation chosen
                // by hand below.
                unit->GetComponent<Animator>()->SetEnabled(false);
                auto* skeleton = unit->GetComponentInChildren<SkeletonAnimation>();
                // The result is followed at once, so each kind's skeleton must have an animation
                // under each of these seven names.
                const float length = content::EnemySkeleton(id)->FindAnimation(names[i])->duration;
                skeleton->animationState().SetAnimation(0, names[i], true).get()->SetTrackTime(length * 0.45f);
                // Holds the pose at 45 % of the clip, 0.9 s into one of 2 s, through the frames
                // Render steps before its capture.
                skeleton->SetTimeScale(0);
            }
        });
        Keep(Render(engine, "close", 1400, 440), "close-" + std::to_string(id));
    }
}

}  // namespace
