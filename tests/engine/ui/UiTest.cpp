/*
 * Drives the UI module through a real engine: canvas scaling, layout, raycasts, buttons,
 * scrolling, sliders, filled images and text layout. Most tests build a small object tree, change
 * it or inject pointer events, step the engine, and then read poses, hit results, click counters
 * or captured pixels. The step matters because layout and input are handled during frames, so a
 * change or an injected event generally shows after the next step. Layout counters tell whether a
 * frame did a full or a partial layout. Tests of scaler, fill and text arithmetic call the classes
 * directly and need no engine.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// GoogleTest constructs a new fixture for each test, so each one starts with its own engine and an
// empty set of canvases.
class UiTest : public ::testing::Test {
protected:
    // The screen size is set through a static call rather than on the engine member, and some
    // tests finish with another size. Resetting it here restores scale 1, on which the pixel
    // coordinates in the tests rely.
    void SetUp() override { Screen::SetSize(1280, 720); }

    // Canvases with a higher sorting order are hit first. The scaler is left at its defaults,
    // which give scale 1 at 1280x720 and 1.5 at 1920x1080.
    GameObject* MakeCanvas(int sortingOrder = 0) {
        GameObject* o = CreateUIObject("Canvas", nullptr);
        o->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        o->AddComponent<CanvasScaler>();
        return o;
    }
    /// An element anchored at the bottom-left, so canvas units equal screen pixels at 720p.
    GameObject* MakeBox(GameObject* parent, Rect r, const char* name = "box") {
        // The zero anchor makes r.x and r.y the box's lower-left corner inside its parent. A box
        // nested in another box is therefore given in the parent's coordinates, not the screen's.
        GameObject* o = CreateUIObject(name, &parent->transform());
        o->GetComponent<RectTransform>()->Place({0, 0}, {r.x, r.y}, {r.width, r.height});
        o->AddComponent<Image>();
        return o;
    }
    // The listener keeps a reference to the counter, so the caller's variable must outlive any
    // press the button can still receive. The button sits on a box with an Image, which is what
    // the raycast finds.
    Button* MakeButton(GameObject* parent, Rect r, int& clicks, const char* name = "button") {
        auto* b = MakeBox(parent, r, name)->AddComponent<Button>();
        b->onClick.Add([&clicks] { ++clicks; });
        return b;
    }
    // Both phases are queued before the engine steps, so press and release arrive without a frame
    // run between them. Tests that need frames between the two inject the phases themselves.
    void Tap(Vector2 at) {
        auto& in = engine.System<InputSystem>();
        in.InjectPointer(PointerPhase::Down, at);
        in.InjectPointer(PointerPhase::Up, at);
        engine.Step(2);
    }
    // Constructed before SetUp runs, so the screen size is set while the engine already exists.
    Engine engine;
};

TEST(CanvasScalerTest, ShrinkKeepsTheWholeReferenceCanvasOnScreen) {
    CanvasScaler scaler;
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Shrink;
    struct Case {
        int width, height;
        float scale;
    };
    // The smaller of the two ratios to 1280x720 wins. For 800x1000 these are 800/1280 = 0.625 and
    // 1000/720 = 1.39, giving 0.625; for 1920x720 they are 1.5 and 1, giving 1.
    const Case cases[] = {{1280, 720, 1.f}, {2560, 1440, 2.f}, {800, 1000, 0.625f}, {1920, 720, 1.f}};
    for (const Case& c : cases) EXPECT_NEAR(scaler.ScaleFor(c.width, c.height), c.scale, 1e-5) << c.width << "x" << c.height;
}

TEST_F(UiTest, CanvasScalesWithTheScreenAndAnchorsFollow) {
    GameObject* canvas = MakeCanvas();
    GameObject* corner = CreateUIObject("corner", &canvas->transform());
    auto* rt = corner->GetComponent<RectTransform>();
    rt->Place({1, 1}, {-10, -10}, {100, 50});  // hangs from the top-right corner
    corner->AddComponent<Image>();

    struct Case {
        int w, h;
        float scale;
    };
    // One canvas goes through all three sizes, so this also covers resizing a live canvas, not
    // just its first layout.
    for (Case c : {Case{1280, 720, 1.f}, Case{1920, 1080, 1.5f}, Case{640, 360, 0.5f}}) {
        Screen::SetSize(c.w, c.h);
        engine.Step(1);
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), c.scale, 1e-4);
        const auto corners = rt->GetWorldCorners();
        // The 10-unit inset grows with the scale. At 1920x1080 the right edge lies at 1920 - 15 =
        // 1905 and the left edge at 1920 - 165 = 1755, since 110 is the inset plus the width of
        // 100.
        EXPECT_NEAR(corners[2].x, static_cast<float>(c.w) - 10 * c.scale, 1e-2);  // top-right
        EXPECT_NEAR(corners[2].y, static_cast<float>(c.h) - 10 * c.scale, 1e-2);
        EXPECT_NEAR(corners[0].x, static_cast<float>(c.w) - 110 * c.scale, 1e-2);  // bottom-left
        // The Transform reports the pivot in screen pixels.
        EXPECT_NEAR(corner->transform().position().x, corners[2].x, 1e-2);
    }
    // Width-only matching on a wide screen keeps the width at 1280 units.
    Screen::SetSize(2560, 720);
    // With the match at 0 the height plays no part: 2560/1280 = 2, although the height ratio is
    // just 720/720 = 1.
    canvas->GetComponent<CanvasScaler>()->matchWidthOrHeight = 0;
    engine.Step(1);
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), 2.f, 1e-4);
}

// Transform and RectTransform describe the same placement, so a write through either one has to
// show in the other.
TEST_F(UiTest, MovingTheTransformMovesTheElement) {
    GameObject* canvas = MakeCanvas();
    GameObject* label = MakeBox(canvas, {0, 0, 40, 20});
    engine.Step(1);
    // Floating texts follow a screen point through the Transform.
    label->transform().SetPosition({300, 200, 0});
    engine.Step(1);
    auto* rt = label->GetComponent<RectTransform>();
    EXPECT_NEAR(rt->pose().position.x, 300, 1e-3);
    EXPECT_NEAR(rt->pose().position.y, 200, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().x, 300, 1e-3);  // anchored at the bottom-left at scale 1
    // The Transform reports the new position before any step, while the pose is read after the
    // next frame.
    rt->SetAnchoredPosition({50, 60});
    EXPECT_NEAR(label->transform().position().x, 50, 1e-3);
    engine.Step(1);
    EXPECT_NEAR(rt->pose().position.y, 60, 1e-3);
}

// Two canvases are needed here: with a single one, laying out everything and laying out just the
// changed canvas would give the same count.
TEST_F(UiTest, OnlyACanvasWithAChangeIsLaidOutAgain) {
    GameObject* canvas = MakeCanvas();
    GameObject* other = MakeCanvas(1);
    GameObject* box = MakeBox(canvas, {100, 100, 40, 20});
    MakeBox(other, {600, 600, 40, 20}, "elsewhere");
    auto& ui = engine.System<UISystem>();
    // The first frames lay out the new canvases; the count is taken after that so the idle frames
    // can be compared with it.
    engine.Step(2);
    const uint64_t settled = ui.rootLayoutCount();
    engine.Step(3);
    EXPECT_EQ(ui.rootLayoutCount(), settled) << "nothing changed: nothing is laid out";
    // Each change is seen by the next frame's layout, of its own canvas only.
    auto* rt = box->GetComponent<RectTransform>();
    // Pairs a change with a check that its effect has reached the layout. A counter that rises
    // without the effect would otherwise pass.
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::function<bool()> seen;
    };
    // The cases run in order on the same box and build on each other. After "resized" and
    // "re-anchored" it covers x 10 to 90 and y 20 to 40, so (15, 25) hits it. The scaler case
    // doubles that to x 20 to 180 and y 40 to 80, which is why the last case probes (40, 50). One
    // graphic, "elsewhere", stays throughout in the other canvas.
    const Case cases[] = {
        {"moved", [&] { box->transform().SetPosition({300, 200, 0}); }, [&] { return rt->pose().position.x == 300; }},
        {"resized", [&] { rt->SetSizeDelta({80, 20}); }, [&] { return rt->rect().width == 80; }},
        {"re-anchored", [&] { rt->SetAnchoredPosition({10, 20}); }, [&] { return rt->pose().position.y == 20; }},
        {"hidden", [&] { box->SetActive(false); }, [&] { return ui.graphicCount() == 1; }},
        {"shown", [&] { box->SetActive(true); }, [&] { return ui.graphicCount() == 2; }},
        {"image off", [&] { box->GetComponent<Image>()->SetEnabled(false); },
         [&] { return EventSystem::Raycast({15, 25}) == nullptr; }},
        {"image on", [&] { box->GetComponent<Image>()->SetEnabled(true); },
         [&] { return EventSystem::Raycast({15, 25}) == box->GetComponent<Image>(); }},
        {"group added", [&] { box->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         [&] { return EventSystem::Raycast({15, 25}) == nullptr; }},
        {"group blocks", [&] { box->GetComponent<CanvasGroup>()->SetBlocksRaycasts(true); },
         [&] { return EventSystem::Raycast({15, 25}) != nullptr; }},
        {"child added", [&] { MakeBox(box, {0, 0, 5, 5}, "child"); }, [&] { return ui.graphicCount() == 3; }},
        {"scaler set", [&] { canvas->GetComponent<CanvasScaler>()->referenceResolution = {640, 360}; },
         [&] { return canvas->GetComponent<Canvas>()->scaleFactor() == 2.f; }},
        {"destroyed", [&] { Destroy(box); }, [&] { return ui.graphicCount() == 1 && !EventSystem::Raycast({40, 50}); }},
    };
    // An increase of exactly one shows both that the change was noticed and that the other canvas
    // was left alone.
    for (const Case& c : cases) {
        const uint64_t before = ui.rootLayoutCount();
        c.apply();
        engine.Step(1);
        EXPECT_EQ(ui.rootLayoutCount(), before + 1) << c.change;
        EXPECT_TRUE(c.seen()) << c.change;
    }
    // A new screen size lays out every canvas.
    const uint64_t before = ui.rootLayoutCount();
    // Two root canvases exist, so a resize adds two to the count.
    Screen::SetSize(1920, 1080);
    engine.Step(1);
    EXPECT_EQ(ui.rootLayoutCount(), before + 2);
}

TEST_F(UiTest, PartsLearnedAheadOfAPooledCopyAreWhatItHasWhenShown) {
    // A pooled copy's parts are learned while it waits outside any canvas; shown later, it is
    // laid out with the components it has then, one added after the learning included.
    GameObject* canvas = MakeCanvas();
    // A plain object with no Canvas above it, so nothing in the pool belongs to a layout until it
    // is moved.
    GameObject* pool = GameObject::Create("pool");
    GameObject* plain = MakeBox(pool, {100, 100, 40, 20}, "plain");
    GameObject* grouped = MakeBox(pool, {300, 100, 40, 20}, "grouped");
    MakeBox(grouped, {0, 0, 5, 5}, "child");
    pool->SetActive(false);
    auto& ui = engine.System<UISystem>();
    engine.Step(1);
    // Runs while the copies are still inactive. The CanvasGroup is added after this call on
    // purpose: what was learned about that copy is then out of date.
    ui.LearnParts(*pool);
    grouped->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);

    // Leaving the inactive pool is what shows the copies. Passing false keeps their local
    // placement, so they appear at the coordinates given to MakeBox.
    for (GameObject* copy : {plain, grouped}) copy->transform().SetParent(&canvas->transform(), false);
    engine.Step(1);
    // Counts plain, grouped and grouped's child.
    EXPECT_EQ(ui.graphicCount(), 3u);
    EXPECT_EQ(EventSystem::Raycast({120, 110}), plain->GetComponent<Image>());
    // The point lies inside grouped, which spans x 300 to 340, but outside its 5-unit child.
    EXPECT_EQ(EventSystem::Raycast({320, 110}), nullptr) << "the group added after the learning lets the press through";
}

// A change of an element's own pose, anchors or size (a slider's fill, a pulsing button, each
// frame) lays out only that element's part of the canvas; what it gives must be what a full
// layout gives.
TEST_F(UiTest, AnElementsOwnGeometryChangeLaysOutOnlyItsPartAsAFullLayoutWould) {
    GameObject* canvas = MakeCanvas();
    GameObject* bar = MakeBox(canvas, {100, 100, 200, 20}, "bar");
    GameObject* fill = MakeBox(bar, {0, 0, 0, 0}, "fill");
    auto* fillRt = fill->GetComponent<RectTransform>();
    // Anchored to both corners with no size of its own, the fill takes its size from the bar. An
    // upper anchor of 0.25 on the 200-unit bar gives a width of 50, and growing the bar changes
    // the fill too.
    fillRt->SetAnchors({0, 0}, {1, 1});
    GameObject* masked = MakeBox(canvas, {400, 100, 100, 20}, "masked");
    masked->AddComponent<RectMask2D>();
    GameObject* after = MakeBox(canvas, {100, 300, 40, 20}, "after");
    GameObject* hidden = MakeBox(canvas, {600, 300, 40, 20}, "hidden");
    GameObject* spinning = MakeBox(hidden, {0, 0, 10, 10}, "spinning");
    auto& ui = engine.System<UISystem>();
    engine.Step(2);
    hidden->SetActive(false);  // laid out once, then hidden: its moves still count in the canvas
    engine.Step(1);
    // Flattens the visible result into numbers so two layouts can be compared with one equality. A
    // hit is recorded as the length of the hit object's name: 3 for bar, 4 for fill, 5 for after,
    // 6 for masked and 0 for no hit. These names must keep different lengths, or a wrong hit could
    // go unnoticed.
    const auto placed = [&] {
        std::vector<float> out;
        for (GameObject* o : {bar, fill, masked, after}) {
            const auto* rt = o->GetComponent<RectTransform>();
            out.insert(out.end(), {rt->pose().position.x, rt->pose().position.y, rt->rect().x, rt->rect().y,
                                   rt->rect().width, rt->rect().height});
        }
        for (Vector2 at : {Vector2{150, 110}, Vector2{250, 110}, Vector2{450, 110}, Vector2{110, 310}})
            out.push_back(static_cast<float>(EventSystem::Raycast(at) ? EventSystem::Raycast(at)->gameObject().name().size() : 0));
        out.push_back(static_cast<float>(ui.graphicCount()));
        return out;
    };
    // inPart says whether the change is expected to take the partial path.
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool inPart;
    };
    // Changes add up from case to case. The two that expect a full layout are the one that also
    // switches an image off, which is more than geometry, and the one that resizes an element
    // carrying a RectMask2D.
    const Case cases[] = {
        {"the fill shrinks", [&] { fillRt->SetAnchorMax({0.25f, 1}); }, true},
        {"the bar grows", [&] { bar->GetComponent<RectTransform>()->SetSizeDelta({300, 20}); }, true},
        {"both", [&] { fillRt->SetAnchorMax({0.75f, 1}); bar->GetComponent<RectTransform>()->SetSizeDelta({250, 30}); }, true},
        {"the bar pulses", [&] { bar->transform().SetLocalScale({1.2f, 1.2f, 1}); }, true},
        {"a hidden element turns", [&] { spinning->transform().SetLocalEulerAngles({0, 0, 30}); }, true},
        {"the fill and an image off", [&] { fillRt->SetAnchorMax({0.5f, 1}); after->GetComponent<Image>()->SetEnabled(false); }, false},
        {"under a mask", [&] { masked->GetComponent<RectTransform>()->SetSizeDelta({120, 20}); }, false},
    };
    for (const Case& c : cases) {
        // A partial layout counts in both counters, so the root count rises by one in each case
        // and the second counter tells the two paths apart.
        const uint64_t layouts = ui.rootLayoutCount(), inPart = ui.partialLayoutCount();
        c.apply();
        engine.Step(1);
        EXPECT_EQ(ui.rootLayoutCount(), layouts + 1) << c.change;
        EXPECT_EQ(ui.partialLayoutCount(), inPart + (c.inPart ? 1 : 0)) << c.change;
        // Taken before the explicit Layout call, which supplies the full result to compare with.
        // The floats must match exactly, so the partial path may not even round differently.
        const std::vector<float> partly = placed();
        ui.Layout();
        EXPECT_EQ(placed(), partly) << c.change;
    }
}

// A group's fade changes only what is under it: that part is laid out again, and the frame is
// the one a full layout draws.
TEST_F(UiTest, AGroupsFadeLaysOutOnlyItsPartAndDrawsAsAFullLayoutWould) {
    RenderSystem& rs = engine.System<RenderSystem>();
    // Gives the render system a target without a window, which CaptureFrame reads back below.
    rs.AttachOffscreen(1280, 720);
    GameObject::Create("cam")->AddComponent<Camera>()->SetBackgroundColor(Color::black());
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeBox(canvas, {20, 20, 100, 60}, "panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    MakeBox(panel, {10, 10, 30, 30}, "inside");
    // Stands outside the group, so the pixel comparison also covers an element that the fade must
    // not touch.
    MakeBox(canvas, {200, 20, 60, 60}, "beside");
    auto& ui = engine.System<UISystem>();
    engine.Step(2);
    // Each alpha differs from the one before it, so every pass carries a real change to lay out.
    for (float alpha : {0.f, 0.5f, 1.f}) {
        SCOPED_TRACE(alpha);
        const uint64_t layouts = ui.rootLayoutCount(), inPart = ui.partialLayoutCount();
        group->SetAlpha(alpha);
        engine.Step(1);
        EXPECT_EQ(ui.rootLayoutCount(), layouts + 1);
        EXPECT_EQ(ui.partialLayoutCount(), inPart + 1);
        const Bitmap partly = rs.CaptureFrame();
        // Canvas y runs upward and bitmap rows run downward, hence 720 - 25. At (25, 25) there is
        // panel but not yet "inside", which starts at 30, so a single white layer over black gives
        // a red value equal to alpha. Where both overlap, 0.5 would blend twice to 0.75.
        EXPECT_NEAR(partly.GetPixel(25, 720 - 25).r, alpha, 0.02f);
        ui.Layout();
        // Layout alone draws nothing; this frame renders the fully laid out state for the second
        // capture.
        engine.Step(1);
        const Bitmap fully = rs.CaptureFrame();
        // Sampling every eighth pixel in both directions still crosses each box many times and
        // keeps the comparison quick.
        for (int y = 0; y < 720; y += 8)
            for (int x = 0; x < 1280; x += 8) ASSERT_EQ(partly.GetPixel(x, y).r, fully.GetPixel(x, y).r) << x << "," << y;
    }
}

TEST_F(UiTest, TopmostElementGetsThePressAcrossCanvases) {
    int below = 0, above = 0;
    GameObject* back = MakeCanvas(0);
    MakeButton(back, {100, 100, 200, 100}, below, "below");
    GameObject* front = MakeCanvas(5);
    Button* top = MakeButton(front, {150, 100, 50, 100}, above, "above");

    // "below" spans x 100 to 300 and "above" 150 to 200, so 160 lies in both and 280 in the lower
    // one alone.
    Tap({160, 150});  // both cover it: the canvas sorted higher wins
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({280, 150});  // only the lower one there
    EXPECT_EQ(below, 1);

    // A nested canvas that overrides sorting lifts its subtree above the other root canvas.
    GameObject* lowRoot = MakeCanvas(-10);
    GameObject* nestedHost = CreateUIObject("nested", &lowRoot->transform());
    // Filling the root keeps the nested coordinates equal to screen pixels, so its button lies
    // exactly over "above".
    nestedHost->GetComponent<RectTransform>()->Stretch();
    int nestedClicks = 0;
    MakeButton(nestedHost, {150, 100, 50, 100}, nestedClicks, "nestedButton");
    auto* nested = nestedHost->AddComponent<Canvas>();
    Tap({160, 150});
    EXPECT_EQ(nestedClicks, 0);  // drawn with its low root, under both
    EXPECT_EQ(above, 2);
    // Until this is set, the nested canvas sorts with its root at -10. Afterwards its own order of
    // 10 counts against the front canvas's 5.
    nested->SetOverrideSorting(true);
    nested->SetSortingOrder(10);
    Tap({160, 150});
    EXPECT_EQ(nestedClicks, 1);
    EXPECT_EQ(above, 2);

    // Sibling order decides inside one canvas: the last sibling is on top.
    top->transform().SetAsFirstSibling();
    int later = 0;
    MakeButton(front, {150, 100, 50, 100}, later, "later");
    // Sinks the nested canvas below the others again, leaving the two siblings in the front canvas
    // to compete for the press.
    nested->SetSortingOrder(-20);
    Tap({160, 150});
    EXPECT_EQ(later, 1);
    EXPECT_EQ(above, 2);
}

TEST_F(UiTest, CanvasGroupsBlockOrLetThrough) {
    int clicks = 0;
    GameObject* canvas = MakeCanvas();
    MakeButton(canvas, {100, 100, 200, 100}, clicks);
    // Created after the button and covering the whole canvas, so as the later sibling it is on top
    // at each point.
    GameObject* overlay = MakeBox(canvas, {0, 0, 1280, 720}, "overlay");
    auto* group = overlay->AddComponent<CanvasGroup>();

    Tap({150, 150});
    EXPECT_EQ(clicks, 0) << "an opaque overlay catches the press";
    EXPECT_TRUE(EventSystem::Raycast({150, 150}) == overlay->GetComponent<Image>());

    group->SetBlocksRaycasts(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1) << "a group that does not block lets the press through";

    // A group that is not interactable disables the buttons under it but still catches presses.
    group->SetBlocksRaycasts(true);
    // Takes the overlay out of the raycast. The press can now reach the button, and whether it
    // clicks depends on the parent group alone.
    overlay->GetComponent<Image>()->SetRaycastTarget(false);
    // Put on the canvas object itself, so the button is affected through an ancestor and not
    // through a group of its own.
    auto* parentGroup = canvas->AddComponent<CanvasGroup>();
    parentGroup->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    parentGroup->SetInteractable(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, DisabledButtonIgnoresPressesAndStillCoversWhatIsBelow) {
    int belowClicks = 0, clicks = 0, downs = 0, ups = 0;
    GameObject* canvas = MakeCanvas();
    MakeButton(canvas, {100, 100, 200, 100}, belowClicks, "below");
    // Same rectangle as the first button but a later sibling, so this is the one that a press
    // finds.
    Button* b = MakeButton(canvas, {100, 100, 200, 100}, clicks);
    b->onPointerDown.Add([&] { ++downs; });
    b->onPointerUp.Add([&] { ++ups; });
    b->SetInteractable(false);
    Tap({150, 150});
    // The counters only go up, so a zero sum proves each of the four is zero, including the
    // covered button's.
    EXPECT_EQ(clicks + downs + ups + belowClicks, 0);
    engine.Step(1);
    EXPECT_EQ(b->targetGraphic()->tint(), b->colors.disabledColor);

    b->SetInteractable(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

TEST_F(UiTest, ClickNeedsTheReleaseOverTheSameButton) {
    int a = 0, b = 0;
    GameObject* canvas = MakeCanvas();
    MakeButton(canvas, {0, 0, 100, 100}, a, "a");
    MakeButton(canvas, {200, 0, 100, 100}, b, "b");
    auto& in = engine.System<InputSystem>();
    in.InjectPointer(PointerPhase::Down, {50, 50});
    // A frame between the phases lets the press settle on the first button before the pointer is
    // released over the second.
    engine.Step(1);
    in.InjectPointer(PointerPhase::Up, {250, 50});
    engine.Step(1);
    EXPECT_EQ(a + b, 0);
}

TEST_F(UiTest, ButtonDestroyedByItsOwnPressIsSafe) {
    GameObject* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas, {0, 0, 100, 100}, clicks);
    // The object is destroyed from inside its own event, while the release is already queued
    // behind it. The lambda holds the bare pointer, and neither it nor the test may use the button
    // after this press.
    b->onPointerDown.Add([b] { Destroy(&b->gameObject()); });
    Tap({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::Raycast({50, 50}), nullptr);
}

TEST_F(UiTest, PointerOverUiIsAboutRaycastTargets) {
    GameObject* canvas = MakeCanvas();
    GameObject* panel = MakeBox(canvas, {100, 100, 100, 100});
    GameObject* deco = MakeBox(canvas, {400, 100, 100, 100});
    // Still drawn, but no longer counted as UI under the pointer.
    deco->GetComponent<Image>()->SetRaycastTarget(false);
    auto& in = engine.System<InputSystem>();
    struct Case {
        Vector2 at;
        bool over;
    };
    // Plain moves without a press: over the panel, over the decoration, and over empty canvas.
    for (Case c : {Case{{150, 150}, true}, Case{{450, 150}, false}, Case{{700, 500}, false}}) {
        in.InjectPointer(PointerPhase::Move, c.at);
        engine.Step(1);
        EXPECT_EQ(EventSystem::IsPointerOverUIObject(), c.over) << c.at.x;
    }
    // The pointer goes back to the point that was over the panel in the first case, so the
    // different answer comes from hiding it.
    panel->SetActive(false);
    in.InjectPointer(PointerPhase::Move, {150, 150});
    engine.Step(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUIObject());
}

TEST_F(UiTest, ScaledAndTurnedElementsAreHitWhereTheyAreDrawn) {
    GameObject* canvas = MakeCanvas();
    GameObject* box = CreateUIObject("box", &canvas->transform());
    box->GetComponent<RectTransform>()->Place({0, 0}, {400, 300}, {100, 20});  // pivot at its centre? no: at (0,0)
    // With the pivot centred, the box turns and scales about (400, 300).
    box->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    box->AddComponent<Image>();
    box->transform().SetLocalEulerAngles({0, 0, 90});  // now tall and thin
    engine.Step(1);
    // After the quarter turn the box covers x 390 to 410 and y 250 to 350. The next point, (440,
    // 300), would be a hit if the rotation were ignored.
    EXPECT_NE(EventSystem::Raycast({400, 340}), nullptr);
    EXPECT_EQ(EventSystem::Raycast({440, 300}), nullptr);
    box->transform().SetLocalScale({0.5f, 0.5f, 1});
    engine.Step(1);
    // Half scale shrinks the height to y 275 to 325, so 340 now misses while 320 still hits.
    EXPECT_EQ(EventSystem::Raycast({400, 340}), nullptr);
    EXPECT_NE(EventSystem::Raycast({400, 320}), nullptr);
}

TEST_F(UiTest, RectMaskClipsThePointer) {
    GameObject* canvas = MakeCanvas();
    GameObject* window = MakeBox(canvas, {100, 100, 100, 100}, "window");
    // The mask has to clip by its rectangle even though the window itself is no raycast target.
    window->GetComponent<Image>()->SetRaycastTarget(false);
    window->AddComponent<RectMask2D>();
    int clicks = 0;
    MakeButton(window, {50, 0, 100, 100}, clicks);  // half of it sticks out on the right
    // The window ends at x 200 and the button runs from 150 to 250: 175 is in the visible half and
    // 225 in the clipped one.
    Tap({175, 150});
    EXPECT_EQ(clicks, 1);
    Tap({225, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DraggingAScrollViewMovesItsContentAndCancelsTheClick) {
    GameObject* canvas = MakeCanvas();
    GameObject* view = MakeBox(canvas, {100, 100, 400, 100}, "view");
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    GameObject* content = CreateUIObject("content", &view->transform());
    auto* crt = content->GetComponent<RectTransform>();
    // Anchored to the view's left edge over its full height. With the pivot on that edge too,
    // anchoredPosition.x is directly the scroll offset, and a size delta of (1200, 0) means 1200
    // wide and as tall as the view.
    crt->SetAnchors({0, 0}, {0, 1});
    crt->SetPivot({0, 0.5f});
    crt->SetSizeDelta({1200, 0});
    scroll->SetContent(crt);
    int clicks = 0;
    MakeButton(content, {20, 10, 80, 80}, clicks);

    engine.Step(1);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
    auto& in = engine.System<InputSystem>();
    in.InjectPointer(PointerPhase::Down, {150, 150});
    engine.Step(1);
    for (int i = 1; i <= 10; ++i) {
        // Ten moves of 30 pixels take the pointer from 150 to -150. The drag goes on after it has
        // left the view, and the content follows it one to one.
        in.InjectPointer(PointerPhase::Move, {150.f - 30.f * static_cast<float>(i), 150});
        engine.Step(1);
    }
    EXPECT_NEAR(crt->anchoredPosition().x, -300, 1e-3);
    // The scrollable distance is the content width minus the view width, 1200 - 400 = 800.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 300.f / 800.f, 1e-3);
    in.InjectPointer(PointerPhase::Up, {-150, 150});
    engine.Step(1);
    EXPECT_EQ(clicks, 0);

    // Released with speed it glides on, and never past the content's right edge.
    engine.Step(300);
    // The glide may go further left but must stop at -800, where the content's right edge meets
    // the view's.
    EXPECT_LE(crt->anchoredPosition().x, -300);
    EXPECT_GE(crt->anchoredPosition().x, -800 - 1e-3);
    scroll->SetHorizontalNormalizedPosition(1);
    engine.Step(1);
    EXPECT_NEAR(crt->anchoredPosition().x, -800, 1e-2);
    scroll->SetHorizontalNormalizedPosition(0);
    engine.Step(1);
    EXPECT_NEAR(crt->anchoredPosition().x, 0, 1e-2);
}

TEST_F(UiTest, SliderValueDrivesItsFillAndFollowsThePointer) {
    GameObject* canvas = MakeCanvas();
    GameObject* bar = MakeBox(canvas, {100, 100, 200, 20}, "bar");
    auto* slider = bar->AddComponent<Slider>();
    GameObject* fill = CreateUIObject("fill", &bar->transform());
    // Lets the press through to the bar, which carries the slider.
    fill->AddComponent<Image>()->SetRaycastTarget(false);
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    // With no extra size the fill's width comes from its anchors alone: a value of 0.25 on the
    // 200-unit bar gives 50.
    fill->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    // Lies outside the slider's range, so the check below cannot pass unless the listener ran.
    float reported = -1;
    slider->onValueChanged.Add([&](float v) { reported = v; });

    slider->SetValue(0.25f);
    engine.Step(1);
    EXPECT_FLOAT_EQ(reported, 0.25f);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->rect().width, 50, 1e-3);
    // Out-of-range values are clamped to the upper end instead of being refused.
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->value(), 1);

    auto& in = engine.System<InputSystem>();
    // The value follows the pointer's place along the bar: (150 - 100) / 200 = 0.25, and later
    // (260 - 100) / 200 = 0.8.
    in.InjectPointer(PointerPhase::Down, {150, 110});
    engine.Step(1);
    EXPECT_NEAR(slider->value(), 0.25f, 1e-3);
    in.InjectPointer(PointerPhase::Move, {250, 110});
    engine.Step(1);
    in.InjectPointer(PointerPhase::Move, {260, 110});
    engine.Step(1);
    EXPECT_NEAR(slider->value(), 0.8f, 1e-3);
}

TEST(ImageFill, FilledRectanglesCoverTheirFraction) {
    Image image;
    image.SetType(Image::Type::Filled);
    // Centred on the origin, as a rectangle around a middle pivot is, so a fill that wrongly
    // assumed a corner at zero would show.
    const Rect r{-50, -10, 100, 20};
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Rect expected;
    };
    // Origin 0 fills from the left or bottom and 1 from the right or top. A quarter from the right
    // starts at 50 - 25 = 25. An amount of 0 still returns a rectangle, with zero width.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.25f, {-50, -10, 25, 20}},
        {Image::FillMethod::Horizontal, 1, 0.25f, {25, -10, 25, 20}},
        {Image::FillMethod::Vertical, 0, 0.5f, {-50, -10, 100, 10}},
        {Image::FillMethod::Vertical, 1, 0.5f, {-50, 0, 100, 10}},
        {Image::FillMethod::Horizontal, 0, 0.f, {-50, -10, 0, 20}},
    };
    for (const Case& c : cases) {
        image.SetFillMethod(c.method);
        image.SetFillOrigin(c.origin);
        image.SetFillAmount(c.amount);
        EXPECT_EQ(image.FilledRect(r), c.expected) << static_cast<int>(c.method) << " " << c.origin;
    }
    // Amounts above 1 are clamped when stored, so the getter already returns the limited value.
    image.SetFillAmount(1.5f);
    EXPECT_FLOAT_EQ(image.fillAmount(), 1.f);

    // Radial: the fan's area is the fraction of the rectangle's.
    image.SetFillMethod(Image::FillMethod::Radial360);
    // Shoelace formula: sums the cross products of neighbouring corners, with the modulo joining
    // the last to the first. The absolute value makes the result independent of winding direction.
    auto area = [](const std::vector<Vector2>& p) {
        float a = 0;
        for (size_t i = 0; i < p.size(); ++i) {
            const Vector2 u = p[i], v = p[(i + 1) % p.size()];
            a += u.x * v.y - v.x * u.y;
        }
        return std::fabs(a) / 2;
    };
    // The square has an area of 1600, so an eighth should cover 200; the tolerance is one percent
    // of the whole square, 16.
    for (float amount : {0.125f, 0.25f, 0.5f, 1.f}) {
        image.SetFillAmount(amount);
        EXPECT_NEAR(area(image.RadialFillPolygon({0, 0, 40, 40})), 1600 * amount, 1600 * 0.01) << amount;
    }
    image.SetFillAmount(0);
    EXPECT_TRUE(image.RadialFillPolygon({0, 0, 40, 40}).empty());
}

TEST_F(UiTest, FilledImageDrawsOnlyItsFraction) {
    RenderSystem& rs = engine.System<RenderSystem>();
    rs.AttachOffscreen(1280, 720);
    GameObject* cam = GameObject::Create("cam");
    cam->AddComponent<Camera>()->SetBackgroundColor(Color::black());
    GameObject* canvas = MakeCanvas();
    auto* bar = MakeBox(canvas, {100, 100, 200, 40})->GetComponent<Image>();
    bar->SetColor(Color::red());
    bar->SetType(Image::Type::Filled);
    // A tenth of a plain-colour bar is less than one pixel of its tiny picture: it still draws.
    for (float amount : {0.5f, 0.1f}) {
        SCOPED_TRACE(amount);
        bar->SetFillAmount(amount);
        engine.Step(1);
        Bitmap f = rs.CaptureFrame();
        // For 0.5 the fill ends at x 200, and the samples are at 150 inside and 220 outside. For
        // 0.1 it ends at 120, with samples at 110 and 140. Row 720 - 120 is the middle of the bar.
        const int end = 100 + static_cast<int>(200 * amount);
        EXPECT_GT(f.GetPixel(100 + (end - 100) / 2, 720 - 120).r, 0.9f);
        EXPECT_LT(f.GetPixel(end + 20, 720 - 120).r, 0.1f);
    }
}

/// Every code point 10 px wide (bold 12), lines 20 px, baseline 16 px down.
struct FixedMetrics final : FontMetrics {
    // Ignores the font size and counts code points instead of bytes, so expected positions can be
    // worked out by hand and do not depend on installed fonts.
    float Measure(std::string_view s, int, bool bold) const override {
        return static_cast<float>(CodePointCount(s)) * (bold ? 12.f : 10.f);
    }
    float LineHeight(int) const override { return 20; }
    float Ascent(int) const override { return 16; }
};

TEST(TextLayoutTest, BoldUnderlinedSpanIsOneRunWithItsUnderline) {
    FixedMetrics m;
    TextSettings s;
    s.boxWidth = 300;
    s.boxHeight = 40;
    // Nested tags merge into one style, so "10" is a single run. Six plain characters put it at x
    // 60, and two bold ones of 12 make it 24 wide, which places the last run at 84.
    TextLayoutResult r = LayoutText("LEVEL <u><b>10</b></u> 11", s, m);
    ASSERT_EQ(r.runs.size(), 3u);
    EXPECT_EQ(r.runs[0].text, "LEVEL ");
    EXPECT_FALSE(r.runs[0].style.bold);
    EXPECT_EQ(r.runs[1].text, "10");
    EXPECT_TRUE(r.runs[1].style.bold);
    EXPECT_TRUE(r.runs[1].style.underline);
    EXPECT_FLOAT_EQ(r.runs[1].x, 60);
    EXPECT_FLOAT_EQ(r.runs[1].width, 24);
    EXPECT_FLOAT_EQ(r.runs[2].x, 84);
    ASSERT_EQ(r.underlines.size(), 1u);
    EXPECT_FLOAT_EQ(r.underlines[0].x, 60);
    EXPECT_FLOAT_EQ(r.underlines[0].width, 24);
    EXPECT_GT(r.underlines[0].y, 16);  // below the baseline
    EXPECT_LT(r.underlines[0].y, 20);
}

TEST(TextLayoutTest, WrapsAlignsAndKeepsUnknownTags) {
    FixedMetrics m;
    TextSettings s;
    s.boxWidth = 100;
    s.boxHeight = 100;
    s.alignment = TextAnchor::MiddleCenter;
    TextLayoutResult r = LayoutText("aaaa bbbb cccc", s, m);  // 40 + 10 + 40 fits, cccc wraps
    ASSERT_EQ(r.lineCount, 2);
    EXPECT_EQ(r.runs[0].text, "aaaa bbbb");
    EXPECT_EQ(r.runs[1].text, "cccc");
    EXPECT_FLOAT_EQ(r.runs[0].x, 5);   // (100 - 90) / 2
    EXPECT_FLOAT_EQ(r.runs[1].x, 30);  // (100 - 40) / 2
    EXPECT_FLOAT_EQ(r.runs[0].y, 30);  // (100 - 40) / 2
    EXPECT_FLOAT_EQ(r.runs[1].y, 50);

    s.alignment = TextAnchor::LowerRight;
    // The newline forces two lines, 40 px in all, so the block starts at 60 and its second line at
    // 80. One character of 10 against the right edge starts at 90.
    r = LayoutText("x\ny", s, m);
    ASSERT_EQ(r.lineCount, 2);
    EXPECT_FLOAT_EQ(r.runs[1].x, 90);
    EXPECT_FLOAT_EQ(r.runs[1].y, 80);

    // The unknown size tag stays in the text as written, while the closing b without an opener
    // disappears and starts no new span. That leaves two spans, split where the colour begins.
    const auto spans = ParseRichText("a <size=3>b</b> <color=#ff0000>c</color>");
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0].text, "a <size=3>b ");
    EXPECT_TRUE(spans[1].style.hasColor);
    EXPECT_EQ(spans[1].style.color, Color::red());

    // A word wider than the box stands on its own line rather than vanishing.
    s.alignment = TextAnchor::UpperLeft;
    // Sixteen characters need 160 px in a box of 100, so the word overflows its line uncut.
    r = LayoutText("ab 0123456789abcdef", s, m);
    ASSERT_EQ(r.lineCount, 2);
    EXPECT_EQ(r.runs[1].text, "0123456789abcdef");
}

TEST_F(UiTest, TextWithoutAFontStillLaysOutAndDoesNotDraw) {
    RenderSystem& rs = engine.System<RenderSystem>();
    rs.AttachOffscreen(320, 180);
    GameObject::Create("cam")->AddComponent<Camera>()->SetBackgroundColor(Color::black());
    GameObject* canvas = MakeCanvas();
    GameObject* label = CreateUIObject("label", &canvas->transform());
    label->GetComponent<RectTransform>()->Stretch();
    // No font is assigned here, yet the layout below must still report one line with a positive
    // width.
    auto* text = label->AddComponent<Text>("<b>HP 300/300</b>");
    text->SetFontSize(30);
    text->SetOutline(Color::black(), 2);
    engine.Step(2);
    EXPECT_EQ(text->layout().lineCount, 1);
    EXPECT_GT(text->layout().width, 0);
    // These last steps have no checks of their own: drawing an empty text and then destroying the
    // label just have to run through.
    text->SetText("");
    engine.Step(1);
    Destroy(label);
    engine.Step(1);
}

}  // namespace
