// The cost of rendering one frame offscreen: 500 sprites in the world and 200 UI elements
// (images, texts, buttons) over it, drawn by the software renderer at 1280 x 720, the path
// `fortline shot` and the tests take. Reports the heap allocations of a steady frame too.
#include <benchmark/benchmark.h>

#include "support/CountingAllocator.h"
#include "content/art/Sprites.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
namespace art = content::art;

// Fills the current scene deterministically from the loop index alone, with no random numbers, so
// both benchmarks below measure the same frame and runs stay comparable.
void BuildFrame(int sprites, int uiElements) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 3, -10});
    cam->AddComponent<Camera>()->SetOrthographicSize(4);
    const art::UnitSprites& units = art::Units();
    const SpritePtr kinds[] = {units.archer, units.knight, units.goblin, units.brute, units.bat, units.arrow};
    for (int i = 0; i < sprites; ++i) {
        GameObject* o = GameObject::Create("unit");
        // Lays the units out in rows of 50, with x running from -7 to 6.72 and each row 0.5
        // higher. For i = 73, column 23 of row 1, that gives x = -0.56 and y = 1.
        o->transform().SetPosition({-7.f + 14.f * static_cast<float>(i % 50) / 50.f, 0.5f + 0.5f * static_cast<float>(i / 50), 0});
        // Every seventh unit is turned by its own index in degrees, wrapped at 360, so i = 371
        // gets 11; the rest stay upright.
        if (i % 7 == 0) o->transform().SetEulerAngles({0, 0, static_cast<float>(i % 360)});
        // The divisor must match the six entries of kinds. Neighbours differ in both sprite and
        // sorting order, so the frame is not one uniform run of equal sprites.
        auto* r = o->AddComponent<SpriteRenderer>(kinds[i % 6]);
        r->SetSortingOrder(i % 5);
        r->SetFlipX(i % 2 == 0);
    }
    GameObject* canvas = ui::CreateUIObject("Canvas", nullptr);
    canvas->AddComponent<ui::Canvas>();
    canvas->AddComponent<ui::CanvasScaler>();
    const art::UiSprites& icons = art::Ui();
    for (int i = 0; i < uiElements; ++i) {
        GameObject* e = ui::CreateUIObject("element", &canvas->transform());
        // A grid of 20 columns with a pitch of 60 and elements 56 wide, which leaves gaps of 4.
        // Element 45 falls in column 5, row 2, at (320, 140).
        e->GetComponent<ui::RectTransform>()->Place({0, 0}, {20.f + 60.f * static_cast<float>(i % 20), 20.f + 60.f * static_cast<float>(i / 20)}, {56, 56});
        // Equal shares of four kinds: with 200 elements, 50 each of sliced panels, plain icons,
        // outlined rich texts and buttons.
        switch (i % 4) {
            case 0: e->AddComponent<ui::Image>(icons.panel)->SetType(ui::Image::Type::Sliced); break;
            case 1: e->AddComponent<ui::Image>(icons.coin); break;
            case 2: {
                auto* t = e->AddComponent<ui::Text>("<b>1 250</b>");
                t->SetFontSize(20);
                t->SetOutline(Color::black(), 2);
                break;
            }
            default:
                e->AddComponent<ui::Image>(icons.buttonPrimary)->SetType(ui::Image::Type::Sliced);
                e->AddComponent<ui::Button>();
                break;
        }
    }
}

void BM_RenderFrameOffscreen(benchmark::State& state) {
    Engine engine;
    auto& render = engine.System<RenderSystem>();
    // Attached before the warm-up steps, so that they already draw and the first-time costs fall
    // outside the timed loop.
    render.AttachOffscreen(1280, 720);
    BuildFrame(500, 200);
    engine.Step(3);  // uploads, text textures, first layouts
    uint64_t allocations = 0;
    // The fixed time step advances the game equally per iteration, however long a frame really
    // takes.
    for (auto _ : state) allocations += bench_support::CountAllocations([&] { engine.Tick(1.f / 60.f); });
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // These two repeat the arguments given to BuildFrame above and must change with them.
    state.counters["sprites"] = 500;
    state.counters["ui_elements"] = 200;
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMillisecond);

void BM_FrameHeadless(benchmark::State& state) {
    // The same frame without a target: layout, pointer routing and visibility only.
    Engine engine;
    BuildFrame(500, 200);
    engine.Step(3);
    uint64_t allocations = 0;
    for (auto _ : state) allocations += bench_support::CountAllocations([&] { engine.Tick(1.f / 60.f); });
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
