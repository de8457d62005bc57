// One engine frame with 2,000 active objects of three components each and 500 running
// routines; reports the heap allocations of a steady-state frame (target: zero).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "support/CountingAllocator.h"

using namespace engine;

namespace {

struct Mover : Component {
    float speed = 1;
    void Update() override {
        Vector3 p = transform().position();
        p.x += speed * Time::deltaTime();
        // Wrapping from 20 to -20 keeps the object on the field however long the run lasts, so
        // every frame has the same work.
        if (p.x > 20) p.x = -20;
        transform().SetPosition(p);
    }
};
struct Health : Component {
    float hp = 100;
    // Drains by 0.01 a step and refills to 100 once it reaches zero or less, so the subtraction
    // never settles.
    void FixedUpdate() override { hp = hp > 0 ? hp - 0.01f : 100; }
};
struct Blinker : Component {
    int frames = 0;
    void LateUpdate() override { ++frames; }
};

// Has no exit, so a started routine stays alive for the whole run and the routine count holds
// steady.
Routine Patrol(float period) {
    for (;;) {
        co_await WaitForSeconds(period);
        co_await NextFrame();
    }
}

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    const int objects = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    for (int i = 0; i < objects; ++i) {
        GameObject* o = GameObject::Create("unit");
        // Rows of 40: object 45 stands at x 45 % 40 - 20 = -15, y 1.
        o->transform().SetPosition({static_cast<float>(i % 40) - 20.f, static_cast<float>(i / 40), 0});
        o->AddComponent<Mover>()->speed = 0.5f + static_cast<float>(i % 7) * 0.1f;
        o->AddComponent<Health>();
        auto* b = o->AddComponent<Blinker>();
        // Only the first objects get a routine. Periods from 0.1 to 0.3 seconds spread the
        // wake-ups over different frames.
        if (i < routines) b->StartCoroutine(Patrol(0.1f + static_cast<float>(i % 5) * 0.05f));
    }
    engine.Step(120);  // warm up: Starts, reserved containers at their size
    uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        allocations += bench_support::CountAllocations([&] { engine.Tick(1.f / 60.f); });
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["routines"] = static_cast<double>(engine.routineCount());
}
BENCHMARK(BM_EngineFrame)->Args({2000, 500})->Unit(benchmark::kMicrosecond);

}  // namespace
