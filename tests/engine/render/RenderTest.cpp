#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugGui.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

SpritePtr Square(Color c, int px = 100, float ppu = 100) { return Sprite::Create("square", Bitmap(px, px, c), ppu); }

bool Near(Color a, Color b, float tol = 0.04f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol && std::fabs(a.b - b.b) <= tol;
}

struct VisibilityProbe : Component {
    int visible = 0, invisible = 0;
    void OnBecameVisible() override { ++visible; }
    void OnBecameInvisible() override { ++invisible; }
};

class RenderTest : public ::testing::Test {
protected:
    Camera* MakeCamera(Vector3 at, float size = 5, const char* name = "Main Camera") {
        GameObject* o = GameObject::Create(name);
        o->SetTag("MainCamera");
        o->transform().SetPosition(at);
        auto* cam = o->AddComponent<Camera>();
        cam->SetOrthographicSize(size);
        return cam;
    }
    Engine engine;
};

TEST_F(RenderTest, WorldScreenAndViewportConversionsAgree) {
    Screen::SetSize(1280, 720);
    Camera* cam = MakeCamera({3, 2, -10});
    ASSERT_EQ(Camera::main(), cam);
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // 720 px over 10 units: 72 px a unit, the camera's position at the screen's centre.
    const Case cases[] = {
        {{3, 2, 0}, {640, 360, 10}},
        {{4, 2, 0}, {712, 360, 10}},
        {{3, -3, 5}, {640, 0, 15}},
        {{3 - 640.f / 72, 2 + 5, 0}, {0, 720, 10}},
    };
    for (const Case& c : cases) {
        const Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3) << c.world.x;
        EXPECT_NEAR(s.y, c.screen.y, 1e-3) << c.world.y;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4);
        const Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4);
        EXPECT_NEAR(back.y, c.world.y, 1e-4);
        EXPECT_NEAR(back.z, c.world.z, 1e-4);
        const Vector3 v = cam->WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.screen.x / 1280, 1e-5);
        EXPECT_NEAR(v.y, c.screen.y / 720, 1e-5);
    }
    // A wider screen sees more, not bigger: the height still spans 10 units.
    Screen::SetSize(1920, 720);
    EXPECT_NEAR(cam->WorldToScreenPoint({4, 2, 0}).x, 960 + 72, 1e-3);
    EXPECT_NEAR(cam->viewRect().width, 1920.f / 72, 1e-3);
}

TEST_F(RenderTest, ANarrowScreenKeepsTheFramedWidthAndShowsMoreAbove) {
    Camera* cam = MakeCamera({3, 2, -10});
    cam->SetMinimumAspect(16.f / 9.f);
    struct Case {
        int width, height;
        Rect view;
    };
    const Case cases[] = {
        {1280, 720, {3 - 80.f / 9, -3, 160.f / 9, 10}},   // the framed shape: as without a minimum
        {1920, 720, {3 - 40.f / 3, -3, 80.f / 3, 10}},    // wider: more at the sides
        {800, 1000, {3 - 80.f / 9, -3, 160.f / 9, 22.222f}},  // taller: the same width, the ground kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Screen::SetSize(c.width, c.height);
        const Rect view = cam->viewRect();
        EXPECT_NEAR(view.x, c.view.x, 1e-3);
        EXPECT_NEAR(view.y, c.view.y, 1e-3);
        EXPECT_NEAR(view.width, c.view.width, 1e-3);
        EXPECT_NEAR(view.height, c.view.height, 1e-3);
        // The corners of the view are the corners of the screen.
        const Vector3 corner = cam->WorldToScreenPoint({view.xMax(), view.yMax(), 0});
        EXPECT_NEAR(corner.x, static_cast<float>(c.width), 1e-2);
        EXPECT_NEAR(corner.y, static_cast<float>(c.height), 1e-2);
    }
}

TEST_F(RenderTest, MainCameraPrefersTheTaggedOne) {
    GameObject* other = GameObject::Create("Other");
    auto* untagged = other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), untagged);
    Camera* tagged = MakeCamera({0, 0, -10});
    EXPECT_EQ(Camera::main(), tagged);
    tagged->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), untagged);
}

TEST_F(RenderTest, RendererLeavingEveryCameraBecomesInvisibleOnce) {
    Screen::SetSize(1280, 720);
    MakeCamera({0, 0, -10});
    Camera* second = MakeCamera({100, 0, -10}, 5, "Second");
    GameObject* unit = GameObject::Create("unit");
    unit->AddComponent<SpriteRenderer>(Square(Color::red()));
    auto* probe = unit->AddComponent<VisibilityProbe>();
    auto* renderer = unit->GetComponent<SpriteRenderer>();

    engine.Step(1);
    EXPECT_EQ(probe->visible, 1);
    EXPECT_TRUE(renderer->isVisible());

    unit->transform().SetPosition({100, 0, 0});  // out of the first view, into the second
    engine.Step(2);
    EXPECT_EQ(probe->invisible, 0);

    unit->transform().SetPosition({50, 0, 0});  // seen by none
    engine.Step(2);
    EXPECT_EQ(probe->invisible, 1);
    EXPECT_FALSE(renderer->isVisible());

    // Half a unit inside the edge counts as seen (bounds, not the pivot).
    unit->transform().SetPosition({100 + 1280.f / 144 + 0.4f, 0, 0});
    engine.Step(1);
    EXPECT_EQ(probe->visible, 2);

    // Disabling stops visibility without a call-back; enabling brings it back with one.
    renderer->SetEnabled(false);
    engine.Step(1);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(probe->invisible, 1);
    renderer->SetEnabled(true);
    engine.Step(1);
    EXPECT_EQ(probe->visible, 3);

    second->gameObject().SetActive(false);
    engine.Step(1);
    EXPECT_EQ(probe->invisible, 2);
}

TEST_F(RenderTest, DrawingNothingOnlyRenderersSomeoneHearsAboutAreTested) {
    MakeCamera({0, 0, -10});
    GameObject* heard = GameObject::Create("heard");
    auto* heardRenderer = heard->AddComponent<SpriteRenderer>(Square(Color::red()));
    auto* probe = heard->AddComponent<VisibilityProbe>();
    GameObject* unheard = GameObject::Create("unheard");
    auto* unheardRenderer = unheard->AddComponent<SpriteRenderer>(Square(Color::red()));
    engine.Step(1);
    EXPECT_EQ(probe->visible, 1);
    EXPECT_TRUE(heardRenderer->isVisible());
    EXPECT_FALSE(unheardRenderer->isVisible()) << "headless, nobody would see the result";

    RenderSystem& rs = engine.System<RenderSystem>();
    rs.AttachOffscreen(64, 36);
    ASSERT_NE(rs.target(), nullptr);
    engine.Step(1);
    EXPECT_TRUE(unheardRenderer->isVisible()) << "drawing tests every renderer";
    EXPECT_EQ(probe->visible, 1);
}

// Headless, the renderers to test are kept between frames: one whose object comes to hear about
// its visibility later, or that comes later, is tested from the next frame on.
TEST_F(RenderTest, DrawingNothingARendererIsTestedOnceItsObjectHears) {
    MakeCamera({0, 0, -10});
    GameObject* late = GameObject::Create("late");
    auto* lateRenderer = late->AddComponent<SpriteRenderer>(Square(Color::red()));
    engine.Step(1);
    EXPECT_FALSE(lateRenderer->isVisible());

    auto* probe = late->AddComponent<VisibilityProbe>();
    engine.Step(1);
    EXPECT_EQ(probe->visible, 1);

    GameObject* newcomer = GameObject::Create("newcomer");
    newcomer->AddComponent<SpriteRenderer>(Square(Color::red()));
    auto* newcomerProbe = newcomer->AddComponent<VisibilityProbe>();
    engine.Step(1);
    EXPECT_EQ(newcomerProbe->visible, 1);
    lateRenderer->SetEnabled(false);  // leaves the list without a call-back
    engine.Step(1);
    lateRenderer->SetEnabled(true);
    engine.Step(1);
    EXPECT_EQ(probe->visible, 2) << "enabled again in view";
    EXPECT_EQ(probe->invisible, 0);
}

// Headless, the renderers to test keep the order of the render system's list while others come
// and go, so the call-backs come in the same order as a walk of every renderer gives: removing a
// renderer moves the last one into its place, and a moved renderer that is heard changes it.
TEST_F(RenderTest, DrawingNothingTheHeardRenderersKeepTheListsOrderAsOthersComeAndGo) {
    MakeCamera({0, 0, -10});
    auto order = std::make_shared<std::vector<std::string>>();
    struct NamedProbe : Component {
        std::shared_ptr<std::vector<std::string>> order;
        void OnBecameInvisible() override { order->push_back(gameObject().name()); }
    };
    auto make = [&](const char* name, bool heard) {
        GameObject* o = GameObject::Create(name);
        auto* renderer = o->AddComponent<SpriteRenderer>(Square(Color::red()));
        if (heard) o->AddComponent<NamedProbe>()->order = order;
        return renderer;
    };
    SpriteRenderer* first = make("first", false);
    make("a", true);
    SpriteRenderer* middle = make("middle", false);
    make("b", true);
    SpriteRenderer* last = make("last", false);
    engine.Step(1);
    first->SetEnabled(false);   // "last" takes its place: last, a, middle, b
    engine.Step(1);
    middle->SetEnabled(false);  // b, the last, takes its place, still after a
    engine.Step(1);
    last->SetEnabled(false);    // first in the list: b takes its place, before a
    engine.Step(1);
    for (auto* r : engine.FindObjectsOfType<SpriteRenderer>()) r->transform().SetPosition({500, 0, 0});
    engine.Step(1);
    EXPECT_EQ(*order, (std::vector<std::string>{"b", "a"}));
}

TEST_F(RenderTest, BoundsFollowTheTransformAboveAndTheSprite) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    auto* renderer = child->AddComponent<SpriteRenderer>(Sprite::Create("pivoted", Bitmap(100, 100, Color::white()), 100, {0, 0}));
    EXPECT_NEAR(renderer->bounds().center.x, 0.5f, 1e-5f);
    parent->transform().SetPosition({10, 0, 0});
    EXPECT_NEAR(renderer->bounds().center.x, 10.5f, 1e-5f);
    renderer->SetFlipX(true);  // the pivot mirrors to the right edge
    EXPECT_NEAR(renderer->bounds().center.x, 9.5f, 1e-5f);
    renderer->SetSprite(Square(Color::white(), 200));
    EXPECT_NEAR(renderer->bounds().extents.x, 1.f, 1e-5f);
}

TEST_F(RenderTest, HandlerDestroyingItsObjectOnInvisibleIsSafe) {
    MakeCamera({0, 0, -10});
    struct DestroyWhenGone : Component {
        void OnBecameInvisible() override { Destroy(&gameObject()); }
    };
    for (int i = 0; i < 3; ++i) {
        GameObject* o = GameObject::Create("arrow");
        o->AddComponent<SpriteRenderer>(Square(Color::white()));
        o->AddComponent<DestroyWhenGone>();
    }
    engine.Step(1);
    for (auto* r : engine.FindObjectsOfType<SpriteRenderer>()) r->transform().SetPosition({500, 0, 0});
    engine.Step(2);
    EXPECT_TRUE(engine.FindObjectsOfType<SpriteRenderer>().empty());
    EXPECT_EQ(engine.System<RenderSystem>().rendererCount(), 0u);
}

TEST_F(RenderTest, OffscreenFrameShowsSpritesInSortingOrderAndUiOnTop) {
    RenderSystem& rs = engine.System<RenderSystem>();
    rs.AttachOffscreen(320, 180);
    ASSERT_NE(rs.target(), nullptr);
    Camera* cam = MakeCamera({0, 0, -10});  // 18 px a unit
    cam->SetBackgroundColor(Color::Hex("#8fd3ff"));

    GameObject* red = GameObject::Create("red");
    red->AddComponent<SpriteRenderer>(Square(Color::red()))->SetSortingOrder(2);
    red->transform().SetLocalScale({2, 2, 1});  // 2 x 2 units around the origin
    GameObject* green = GameObject::Create("green");
    green->transform().SetPosition({1, 0, 0});
    green->AddComponent<SpriteRenderer>(Square(Color::green()))->SetSortingOrder(1);
    green->transform().SetLocalScale({2, 2, 1});
    GameObject* faded = GameObject::Create("faded");
    faded->transform().SetPosition({-5, 0, 0});
    faded->AddComponent<SpriteRenderer>(Square(Color::white()))->SetColor(Color::black().WithAlpha(0.5f));

    GameObject* canvas = ui::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    GameObject* bar = ui::CreateUIObject("bar", &canvas->transform());
    bar->GetComponent<ui::RectTransform>()->Place({0, 1}, {0, 0}, {40, 20});  // top-left corner
    bar->AddComponent<ui::Image>()->SetColor(Color::blue());

    engine.Step(1);
    Bitmap frame = rs.CaptureFrame();
    ASSERT_EQ(frame.width(), 320);
    // Pixel rows run from the top; the origin is at (160, 90).
    EXPECT_TRUE(Near(frame.GetPixel(160 + 9, 90), Color::red()));      // overlap: red sorts above green
    EXPECT_TRUE(Near(frame.GetPixel(160 + 30, 90), Color::green()));   // green alone
    EXPECT_TRUE(Near(frame.GetPixel(5, 170), Color::Hex("#8fd3ff")));  // sky
    EXPECT_TRUE(Near(frame.GetPixel(160 - 90, 90), Color::Lerp(Color::Hex("#8fd3ff"), Color::black(), 0.5f), 0.06f));
    EXPECT_TRUE(Near(frame.GetPixel(10, 5), Color::blue()));           // UI over the world

    testing_support::TempDir dir;
    const auto path = dir / "frame.png";
    ASSERT_TRUE(frame.WritePng(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST_F(RenderTest, MirroredAndTurnedSpritesLandWhereTheTransformSays) {
    RenderSystem& rs = engine.System<RenderSystem>();
    rs.AttachOffscreen(200, 200);
    MakeCamera({0, 0, -10})->SetBackgroundColor(Color::black());  // 20 px a unit
    // Left half red, right half green; pivot at the left edge.
    Bitmap pixels(40, 20, Color::red());
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x) pixels.SetPixel(x, y, Color::green());
    auto sprite = Sprite::Create("halves", pixels, 20, {0, 0.5f});
    GameObject* o = GameObject::Create("o");
    auto* r = o->AddComponent<SpriteRenderer>(sprite);

    engine.Step(1);
    Bitmap f = rs.CaptureFrame();
    EXPECT_TRUE(Near(f.GetPixel(100 + 10, 100), Color::red()));
    EXPECT_TRUE(Near(f.GetPixel(100 + 30, 100), Color::green()));

    r->SetFlipX(true);  // mirrored about the pivot: now extends to the left, green outermost
    engine.Step(1);
    f = rs.CaptureFrame();
    EXPECT_TRUE(Near(f.GetPixel(100 - 10, 100), Color::red()));
    EXPECT_TRUE(Near(f.GetPixel(100 - 30, 100), Color::green()));
    EXPECT_TRUE(Near(f.GetPixel(100 + 10, 100), Color::black()));

    r->SetFlipX(false);
    o->transform().SetEulerAngles({0, 0, 90});  // turned counter-clockwise: points up
    engine.Step(1);
    f = rs.CaptureFrame();
    EXPECT_TRUE(Near(f.GetPixel(100, 100 - 30), Color::green()));
    EXPECT_TRUE(Near(f.GetPixel(100 + 30, 100), Color::black()));
}

TEST_F(RenderTest, DebugLabelsAreDrawnForOneFrame) {
    RenderSystem& rs = engine.System<RenderSystem>();
    rs.AttachOffscreen(200, 60);
    MakeCamera({0, 0, -10})->SetBackgroundColor(Color::white());
    struct Overlay : Component {
        bool show = true;
        void Update() override {
            if (show) DebugGui::Label({0, 0, 200, 30}, "16.7 ms (60 fps)", 20, Color(0, 0, 0.5f, 1));
        }
    };
    auto* overlay = GameObject::Create("fps")->AddComponent<Overlay>();
    engine.Step(1);
    auto darkPixels = [&] {
        Bitmap f = rs.CaptureFrame();
        int n = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x) n += f.GetPixel(x, y).r < 0.5f ? 1 : 0;
        return n;
    };
    if (!rs.target()->hasFont()) GTEST_SKIP() << "no UI font installed: labels are skipped";
    EXPECT_GT(darkPixels(), 20);
    overlay->show = false;
    engine.Step(1);
    EXPECT_EQ(darkPixels(), 0);
}

TEST_F(RenderTest, HeadlessScreenshotRequestIsHarmlessAndOffscreenWritesOne) {
    RenderSystem& rs = engine.System<RenderSystem>();
    rs.RequestScreenshot();
    engine.Step(1);
    EXPECT_EQ(rs.lastScreenshot(), "");
    testing_support::TempDir dir;
    rs.SetScreenshotFolder(dir / "shots");
    rs.AttachOffscreen(64, 64);
    rs.RequestScreenshot();
    engine.Step(1);
    ASSERT_NE(rs.lastScreenshot(), "");
    EXPECT_TRUE(std::filesystem::exists(rs.lastScreenshot()));
    EXPECT_EQ(std::filesystem::path(rs.lastScreenshot()).parent_path(), dir / "shots");
}

TEST(BitmapTest, ChannelsRoundToTheNearestByteHalfUp) {
    auto byteOf = [](float value) {
        Bitmap b(1, 1);
        b.SetPixel(0, 0, {value, 0, 0, 1});
        return static_cast<long>(b.bytes()[0]);
    };
    // Around every half-way point, a few floats either side: the same bytes as lround gives.
    for (int k = 0; k < 255; ++k) {
        float v = (static_cast<float>(k) + 0.5f) / 255.f;
        for (int i = 0; i < 3; ++i) v = std::nextafter(v, 0.f);
        for (int i = 0; i < 7; ++i, v = std::nextafter(v, 1.f))
            ASSERT_EQ(byteOf(v), std::lround(v * 255.f)) << v;
    }
    EXPECT_EQ(byteOf(-1.f), 0);
    EXPECT_EQ(byteOf(2.f), 255);
    EXPECT_EQ(byteOf(std::nanf("")), 0);
}

TEST(SpriteTest, APaintedSpriteKnowsItsSizeAndPaintsOnceOnFirstUse) {
    int paintings = 0;
    auto painted = Sprite::CreatePainted("late", 4, 2, [&] {
        ++paintings;
        return Bitmap(4, 2, Color::red());
    });
    EXPECT_EQ(painted->width(), 4);
    EXPECT_EQ(painted->size().y, 0.02f);
    EXPECT_EQ(paintings, 0);
    EXPECT_EQ(painted->pixels()->GetPixel(3, 1), Color::red());
    EXPECT_NE(painted->pixels(), nullptr);
    EXPECT_EQ(paintings, 1);

    // A painting of the wrong size keeps the promised size (blank) rather than break layouts.
    auto wrong = Sprite::CreatePainted("wrong", 4, 2, [] { return Bitmap(3, 3, Color::red()); });
    EXPECT_EQ(wrong->pixels()->width(), 4);
    EXPECT_EQ(wrong->pixels()->GetPixel(0, 0).a, 0.f);
}

}  // namespace
