/*
 * Builds a self-contained demo picture: a battlefield of moving sprites under a mock battle HUD,
 * with music, a frame-time readout and Escape to quit. Registration hands a builder function to
 * the scene manager; that builder makes the world, then the HUD, then one object carrying the
 * sound and readout components. After that, movement comes from small components that rewrite
 * their own object's position in each update and share no state. The HUD's numbers are literals,
 * so nothing here reads or changes a player's progress.
 */
#include "content/scenes/ShowcaseScene.h"

#include <cmath>
#include <string>

#include "content/art/Sprites.h"
#include "content/audio/Sounds.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugGui.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace content {
namespace {

using namespace engine;
using namespace engine::ui;
namespace art = content::art;

// Only the tower and the wall are placed relative to this; the knights, enemies and scenery below
// use absolute heights, so a change here has to be carried over to them by hand.
constexpr float kGroundY = 0.f;

// The position is local, so it is an offset from the parent when one is given. A higher order
// draws over a lower one.
GameObject* SpriteObject(const char* name, const SpritePtr& sprite, Vector3 at, int order, float scale = 1.f,
                         Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform().SetLocalPosition(at);
    o->transform().SetLocalScale({scale, scale, 1});
    o->AddComponent<SpriteRenderer>(sprite)->SetSortingOrder(order);
    return o;
}

/// A unit: its sprite over a soft shadow.
GameObject* Unit(const char* name, const SpritePtr& sprite, Vector3 at, int order, float scale = 1.f) {
    // The root stays unscaled and both sprites hang under it, so moving the root carries body and
    // shadow together. The shadow sits one order below the body: a unit at order 10 uses 9 as
    // well.
    GameObject* root = GameObject::Create(name);
    root->transform().SetPosition(at);
    SpriteObject("shadow", art::Units().shadow, {0, 0.02f, 0}, order - 1, scale, &root->transform());
    SpriteObject("body", sprite, {}, order, scale, &root->transform());
    return root;
}

/// Walks left and bobs; loops back to the right edge.
struct Marcher : Component {
    // The height is the base line that the bob is added to. Update overwrites y completely, so a
    // spawner must set this field as well as the object's position, or the unit drops to y = 0.
    float speed = 0.6f, bob = 0.04f, phase = 0, height = 0;
    bool flying = false;
    void Update() override {
        Vector3 p = transform().position();
        p.x -= speed * Time::deltaTime();
        if (p.x < -3.f) p.x = 9.f;
        // The phase advances with the speed, so faster units also step faster. At speed 0.32 it
        // gains 2.56 radians a second, which makes one hop about every 1.2 seconds.
        phase += Time::deltaTime() * 8.f * speed;
        // The absolute sine gives hops that never dip below the base line. Flyers add a slower
        // sway of up to 0.2 either way, running at 0.4 of the hop's phase.
        p.y = height + std::fabs(std::sin(phase)) * bob + (flying ? 0.2f * std::sin(phase * 0.4f) : 0.f);
        transform().SetPosition(p);
    }
};

/// Flies along a parabola from the wall towards the enemies, turned along its path.
struct ArrowFlight : Component {
    // The start of the path in world units; t is the fraction of the flight done, and duration is
    // its length in seconds.
    Vector2 start{-3.6f, 3.2f};
    float t = 0, duration = 1.2f;
    void Update() override {
        t += Time::deltaTime() / duration;
        // Subtracting 1 instead of resetting to 0 keeps the overshoot, so arrows started at
        // different fractions stay evenly spaced.
        if (t > 1) t -= 1;
        // From (-3.6, 3.2) the arrow peaks at y = 3.7 when t is 1/3 and ends at (5.4, 1.7) when t
        // is 1.
        const float x = start.x + 9.f * t, y = start.y + 3.f * t - 4.5f * t * t;
        // These are the derivatives of x and y by t, not by seconds; only their ratio matters for
        // the angle. The arrow tilts from about 18 degrees up at the start to about 34 degrees
        // down at the end, so a change to the path above must be repeated here.
        const float vx = 9.f, vy = 3.f - 9.f * t;
        transform().SetPosition({x, y, 0});
        transform().SetEulerAngles({0, 0, std::atan2(vy, vx) * Mathf::Rad2Deg});
    }
};

/// Drifts slowly, wrapping around.
struct Drift : Component {
    float speed = 0.15f;
    void Update() override {
        Vector3 p = transform().position();
        p.x += speed * Time::deltaTime();
        if (p.x > 12) p.x = -12;
        transform().SetPosition(p);
    }
};

/// The frame-time overlay, drawn with the debug labels.
struct FrameRateLabel : Component {
    void Update() override {
        // A zero frame time would divide by zero in the rate below, so it is shown as 1/60 of a
        // second, that is 16.7 ms and 60 fps.
        const float dt = Time::unscaledDeltaTime() > 0 ? Time::unscaledDeltaTime() : 1.f / 60.f;
        // Two percent of the window height in whole pixels: 1080 gives 21.
        const int size = Screen::height() * 2 / 100;
        std::string text = fmt::format("{:.1f} ms ({:.0f} fps)", dt * 1000.f, 1.f / dt);
        DebugGui::Label({6, 4, 240, static_cast<float>(size)}, text, size, Color(0, 0, 0.5f, 1));
        DebugGui::Label({250, 4, 200, static_cast<float>(size)}, fmt::format("{}x{}", Screen::width(), Screen::height()), size,
                        Color(0, 0, 0.5f, 1));
    }
};

/// Plays the calm tune, and a click for every button press.
struct ShowcaseSound : Component {
    AudioSource* music = nullptr;
    AudioSource* effects = nullptr;
    void Awake() override {
        music = gameObject().AddComponent<AudioSource>();
        music->SetLoop(true);
        music->SetVolume(0.5f);
        effects = gameObject().AddComponent<AudioSource>();
    }
    void Start() override {
        // Relies on the source that Awake created and set to loop.
        music->SetClip(audio::Library().soundMenuAndFortress);
        music->Play();
    }
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) Application::Quit();
    }
};

// ---- UI helpers ----

GameObject* UiBox(const char* name, Transform* parent, Vector2 anchor, Vector2 at, Vector2 size) {
    GameObject* o = CreateUIObject(name, parent);
    o->GetComponent<RectTransform>()->Place(anchor, at, size);
    return o;
}

// Slicing stretches a sprite's middle and keeps its borders, so one panel or button face fits
// boxes of different sizes. A white tint leaves the sprite's colours as they are.
Image* UiImage(GameObject* o, const SpritePtr& sprite, bool sliced = false, Color tint = Color::white()) {
    auto* img = o->AddComponent<Image>(sprite);
    if (sliced) img->SetType(Image::Type::Sliced);
    img->SetColor(tint);
    return img;
}

Text* UiText(Transform* parent, std::string text, int size, TextAnchor align, bool bold = true) {
    GameObject* o = CreateUIObject("text", parent);
    o->GetComponent<RectTransform>()->Stretch();
    auto* t = o->AddComponent<Text>(std::move(text));
    t->SetFontSize(size);
    t->SetAlignment(align);
    t->SetFontStyle(bold ? Text::FontStyle::Bold : Text::FontStyle::Normal);
    t->SetOutline(art::ui::kTextOutline, 2);
    // The text covers its whole parent, so as a raycast target it would lie between the pointer
    // and the button beneath it.
    t->SetRaycastTarget(false);
    return t;
}

/// A counter pill: icon on the left, a bold number.
void Counter(Transform* bar, const char* name, float x, const SpritePtr& icon, const char* value) {
    GameObject* pill = UiBox(name, bar, {0, 1}, {x, -18}, {170, 54});
    // With the pivot at the top left, x is the pill's left edge. Pills are 170 wide and the
    // callers step x by 190, which leaves gaps of 20.
    pill->GetComponent<RectTransform>()->SetPivot({0, 1});
    UiImage(pill, art::Ui().panel, true);
    GameObject* ic = UiBox("icon", &pill->transform(), {0, 0.5f}, {-8, 0}, {62, 62});
    ic->GetComponent<RectTransform>()->SetPivot({0, 0.5f});
    UiImage(ic, icon)->SetPreserveAspect(true);
    GameObject* label = UiBox("value", &pill->transform(), {0, 0}, {60, 0}, {0, 0});
    // Anchored to the whole pill, the label is 70 narrower than it and starts 60 in: on a 170 wide
    // pill it runs from 60 to 160, clear of the icon and 10 short of the right edge.
    label->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
    label->GetComponent<RectTransform>()->SetPivot({0, 0});
    label->GetComponent<RectTransform>()->SetSizeDelta({-70, 0});
    UiText(&label->transform(), value, 26, TextAnchor::MiddleRight);
}

// A null icon or label is left out. The icon is a square of 62% of the button's height, about 45
// for a height of 72.
Button* UiButton(Transform* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, const SpritePtr& face,
                 const SpritePtr& icon, const char* label) {
    GameObject* o = UiBox(name, parent, anchor, at, size);
    UiImage(o, face, true);
    auto* b = o->AddComponent<Button>();
    if (icon) {
        GameObject* ic = UiBox("icon", &o->transform(), {0.5f, 0.5f}, {0, 2}, {size.y * 0.62f, size.y * 0.62f});
        UiImage(ic, icon)->SetRaycastTarget(false);
    }
    if (label) UiText(&o->transform(), label, 24, TextAnchor::MiddleCenter);
    return b;
}

/// A bar: dark track, tinted fill driven by a slider.
Slider* UiBar(Transform* parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, Color fill, float value,
              const char* label) {
    GameObject* o = UiBox(name, parent, anchor, at, size);
    UiImage(o, art::Ui().barBack, true);
    auto* slider = o->AddComponent<Slider>();
    // The slider only displays a value, so the player must not be able to drag it.
    slider->SetInteractable(false);
    GameObject* area = CreateUIObject("fillArea", &o->transform());
    area->GetComponent<RectTransform>()->Stretch();
    // Insets the fill by 4 on each side, so a 300 by 26 bar has a 292 by 18 fill area and the
    // track shows as a rim.
    area->GetComponent<RectTransform>()->SetSizeDelta({-8, -8});
    GameObject* f = CreateUIObject("fill", &area->transform());
    // No size of its own, so the fill's extent comes from the anchors the slider drives.
    f->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    UiImage(f, art::Ui().barFill, true, fill)->SetRaycastTarget(false);
    slider->SetFillRect(f->GetComponent<RectTransform>());
    slider->SetValue(value);
    if (label) UiText(&o->transform(), label, 20, TextAnchor::MiddleCenter);
    return slider;
}

// Sorting orders set the layers: sky -100, clouds -80, hills -60, trees -50, ground -40, bushes
// -30, fortress 0 and 1, units 10 to 12 with shadows one below, coin 15, arrows 20. The ground
// therefore covers the feet of the trees, while the bushes stand in front of it.
void BuildWorld() {
    const art::BiomeSprites& biome = art::Biome(art::BiomeStyle::Summer);
    const art::UnitSprites& units = art::Units();

    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    camObject->transform().SetPosition({2.5f, 3.1f, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographicSize(4.f);
    cam->SetBackgroundColor(art::PaletteOf(art::BiomeStyle::Summer).sky);

    // Sky, hills, ground: stretched or tiled across the view.
    SpriteObject("sky", biome.sky, {2.5f, 3.1f, 20}, -100, 1.f)->transform().SetLocalScale({250, 0.85f, 1});
    for (int i = -3; i <= 4; ++i) SpriteObject("hills", biome.hills, {static_cast<float>(i) * 6.f, 0.9f, 10}, -60);
    for (int i = -4; i <= 6; ++i) SpriteObject("ground", biome.ground, {static_cast<float>(i) * 4.f - 0.5f, 0.95f, 5}, -40);
    // Each tuple is x, y and scale. The scale also sets the drift speed, so larger clouds move
    // faster and seem nearer.
    for (auto [x, y, s] : {std::tuple{-4.f, 5.8f, 0.8f}, {2.f, 6.4f, 1.1f}, {7.5f, 5.6f, 0.7f}})
        SpriteObject("cloud", biome.cloud, {x, y, 15}, -80, s)->AddComponent<Drift>()->speed = 0.1f * s;
    SpriteObject("tree", biome.prop, {-0.6f, 0.95f, 8}, -50, 0.9f);
    SpriteObject("tree", biome.prop, {8.2f, 0.95f, 8}, -50, 1.1f);
    SpriteObject("bush", biome.propSmall, {1.6f, 0.9f, 7}, -30, 0.8f);
    SpriteObject("bush", biome.propSmall, {6.1f, 0.9f, 7}, -30, 0.7f);

    // The fortress on the left with archers on its walls.
    SpriteObject("tower", units.tower, {-4.2f, kGroundY + 0.85f, 0}, 0, 1.f);
    SpriteObject("wall", units.wall, {-2.6f, kGroundY + 0.85f, 0}, 1, 1.f);
    Unit("Archer", units.archer, {-2.7f, 3.25f, 0}, 12);
    Unit("Archer", units.archer, {-4.1f, 4.6f, 0}, 12, 0.9f);

    // Knights hold the line; enemies come from the right.
    Unit("Knight", units.knight, {-0.9f, 0.85f, 0}, 10);
    Unit("Knight", units.knight, {0.1f, 0.85f, 0}, 10, 0.95f);
    // Name, sprite, x, speed and flying height; a height of 0 marks a walker, which is put on the
    // 0.85 ground line.
    const std::tuple<const char*, SpritePtr, float, float, float> enemies[] = {
        {"Goblin", units.goblin, 1.4f, 0.8f, 0}, {"Goblin", units.goblin, 2.3f, 0.8f, 0}, {"Brute", units.brute, 3.6f, 0.45f, 0},
        {"Goblin", units.goblin, 5.0f, 0.8f, 0}, {"Bat", units.bat, 4.4f, 0.9f, 3.8f},    {"Bat", units.bat, 6.4f, 0.9f, 4.6f},
    };
    for (const auto& [name, sprite, x, speed, fly] : enemies) {
        GameObject* e = Unit(name, sprite, {x, fly > 0 ? fly : 0.85f, 0}, 10);
        auto* m = e->AddComponent<Marcher>();
        m->speed = speed * 0.4f;
        m->flying = fly > 0;
        m->height = m->flying ? fly : 0.85f;
        m->bob = m->flying ? 0.04f : 0.05f;
        // Starting the phase at x keeps enemies of the same kind from hopping in step.
        m->phase = x;
    }
    for (int i = 0; i < 3; ++i) {
        GameObject* a = SpriteObject("arrow", units.arrow, {}, 20, 0.8f);
        auto* f = a->AddComponent<ArrowFlight>();
        // Thirds of a 1.2 second flight put the arrows 0.4 seconds apart.
        f->t = static_cast<float>(i) / 3.f;
    }
    SpriteObject("coin", units.coinDrop, {2.9f, 1.1f, 0}, 15);
}

void BuildHud() {
    const art::UiSprites& ui = art::Ui();
    GameObject* canvasObject = CreateUIObject("Canvas", nullptr);
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    Transform* canvas = &canvasObject->transform();

    // Resources along the top left, the level and the wave in the middle, pause on the right.
    GameObject* top = CreateUIObject("ResourcesView", canvas);
    top->GetComponent<RectTransform>()->Stretch();
    Counter(&top->transform(), "coins", 28, ui.coin, "1 250");
    Counter(&top->transform(), "gems", 218, ui.gem, "35");
    Counter(&top->transform(), "keys", 408, ui.key, "3");
    UiButton(canvas, "pause", {1, 1}, {-56, -48}, {72, 72}, ui.buttonSecondary, ui.pause, nullptr);

    GameObject* banner = UiBox("banner", canvas, {0.5f, 1}, {120, -46}, {240, 60});
    UiImage(banner, ui.panel, true);
    UiText(&banner->transform(), "LEVEL <u><b>10</b></u>", 28, TextAnchor::MiddleCenter, false);
    UiBar(canvas, "enemyWavePercentSlider", {0.5f, 1}, {120, -100}, {300, 26}, art::ui::kSecondary, 0.4f, nullptr);
    GameObject* left = UiBox("enemiesLeft", canvas, {0.5f, 1}, {300, -100}, {60, 30});
    UiText(&left->transform(), "12", 22, TextAnchor::MiddleLeft);

    // Fortress health at the bottom left; the speed button and the boosts at the bottom right.
    GameObject* hud = UiBox("UI_UI", canvas, {0.5f, 0}, {0, 56}, {1240, 100});
    // The fill and the text are set separately and have to agree: 250/300 is about 0.83.
    UiBar(&hud->transform(), "healthSlider", {0, 0.5f}, {256, 0}, {420, 40}, art::ui::kDanger, 0.83f, "HP 250/300");
    GameObject* heart = UiBox("heart", &hud->transform(), {0, 0.5f}, {40, 2}, {68, 68});
    UiImage(heart, ui.heart);
    UiButton(&hud->transform(), "SpeedButton", {1, 0.5f}, {-390, 0}, {110, 76}, ui.buttonPrimary, ui.speed, nullptr);
    for (int i = 0; i < 3; ++i) {
        // Centres at -236, -140 and -44 from the right edge; a step of 96 leaves 12 between
        // buttons 84 wide.
        Button* boost = UiButton(&hud->transform(), "boost", {1, 0.5f}, {-236.f + 96.f * static_cast<float>(i), 0}, {84, 84},
                                 ui.buttonSecondary, i == 0 ? ui.star : (i == 1 ? ui.heart : ui.gem), nullptr);
        // The last boost is posed in mid-cooldown: disabled, with a dark disc covering 65% of the
        // circle.
        if (i == 2) {
            boost->SetInteractable(false);
            GameObject* cool = CreateUIObject("cooldown", &boost->transform());
            cool->GetComponent<RectTransform>()->Stretch();
            cool->GetComponent<RectTransform>()->SetSizeDelta({-10, -12});
            Image* img = UiImage(cool, ui.circle, false, Color(0, 0, 0, 0.55f));
            img->SetType(Image::Type::Filled);
            img->SetFillMethod(Image::FillMethod::Radial360);
            img->SetFillOrigin(2);
            img->SetFillAmount(0.65f);
            img->SetRaycastTarget(false);
        }
    }

    // A reward card on the right: stars and a primary button.
    GameObject* card = UiBox("reward", canvas, {1, 0.5f}, {-150, 60}, {250, 250});
    UiImage(card, ui.panel, true);
    GameObject* title = UiBox("title", &card->transform(), {0.5f, 1}, {0, -28}, {230, 40});
    UiText(&title->transform(), "VICTORY!", 30, TextAnchor::MiddleCenter);
    for (int i = 0; i < 3; ++i) {
        // The middle star is larger and sits 12 higher than its neighbours; the third one uses the
        // empty sprite, for a two-star result.
        GameObject* s = UiBox("star", &card->transform(), {0.5f, 0.5f}, {-66.f + 66.f * static_cast<float>(i), i == 1 ? 26.f : 14.f},
                              i == 1 ? Vector2{76, 76} : Vector2{60, 60});
        UiImage(s, i < 2 ? ui.star : ui.starEmpty);
    }
    UiButton(&card->transform(), "claim", {0.5f, 0}, {0, 50}, {180, 60}, ui.buttonPrimary, nullptr, "CLAIM");
}

void BuildShowcase(Scene&) {
    BuildWorld();
    BuildHud();
    GameObject* director = GameObject::Create("Showcase");
    director->AddComponent<ShowcaseSound>();
    director->AddComponent<FrameRateLabel>();
}

}  // namespace

void RegisterShowcaseScene() { SceneManager::AddScene(kShowcaseScene, &BuildShowcase); }

}  // namespace content
