// One frame of 10,000 running transition steps of mixed kinds.
// Reports time per step advance and heap allocations per frame.

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "SteppedClock.h"
#include "anim/Scheduler.h"
#include "anim/Transitions.h"
#include "platform/Scene.h"

namespace residue {
namespace {

constexpr int kSteps = 10000;
// Slow enough that no step ends while the benchmark runs.
constexpr float kSpeed = 1e-6f;

// The remainder picks the kind, so consecutive indices cycle through eight transitions: index 13
// gives 5, a text fade, and remainder 7 falls to the default. With 10,000 steps each kind gets
// 1,250.
Routine MakeStep(int kind, SceneObject& obj) {
    switch (kind % 8) {
        case 0: return Transitions::ScaleLerp(obj, 1.0f, 1.2f, kSpeed);
        case 1: return Transitions::RotateLerp(obj, 350.0f, 10.0f, kSpeed);
        case 2: return Transitions::MoveObjectByVector(obj, {0, 0, 0}, {100, 50, 0}, kSpeed);
        case 3: return Transitions::FadeImageLerp(obj, 0.0f, 1.0f, kSpeed);
        case 4: return Transitions::ImageColorLerp(obj, {1, 0, 0, 1}, {0, 1, 0, 1}, kSpeed);
        case 5: return Transitions::FadeTextLerp(obj, 1.0f, 0.0f, kSpeed);
        case 6: return Transitions::ShakeLerp(obj, 0.0f, 7.0f, kSpeed);
        default: return Transitions::RepeatScaleLerp(obj, 1.1f, 0.9f, kSpeed, 3);
    }
}

void BM_AdvanceTenThousandSteps(benchmark::State& state) {
    testing::SteppedClock clock;
    Scene scene;
    Scheduler scheduler(clock);
    for (int i = 0; i < kSteps; ++i) {
        // Each step has its own object, given both an image and a text so that it suits whichever
        // kind its index selects.
        SceneObject& obj = scene.CreateObject("obj" + std::to_string(i), nullptr);
        obj.AddImage();
        obj.AddText();
        scheduler.Start(MakeStep(i, obj));
    }
    // Settle any first-frame growth before measuring.
    clock.Step();
    scheduler.Advance();

    // Read after the set-up and the settling frame, so their allocations stay out of the per-frame
    // figure.
    const std::uint64_t allocationsBefore = bench::AllocationCount();
    std::int64_t frames = 0;
    for (auto _ : state) {
        clock.Step();
        scheduler.Advance();
        ++frames;
    }
    // Taken before the counters are filled in, since adding entries to state.counters allocates
    // too.
    const std::uint64_t allocations = bench::AllocationCount() - allocationsBefore;
    // The figures below divide by kSteps, which holds only while every step is still running.
    if (scheduler.RunningCount() != kSteps) state.SkipWithError("a step ended early");
    state.SetItemsProcessed(frames * kSteps);
    // kIsRate divides by the elapsed time and kInvert turns that into seconds per advance. For
    // example, 100 frames in 20 ms are 1,000,000 advances, or 5e7 per second, inverted to 2e-8 s,
    // which is 20 ns.
    state.counters["ns_per_step_advance"] = benchmark::Counter(
        static_cast<double>(frames) * kSteps, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
        benchmark::Counter::kIs1000);
    // The test avoids dividing by zero when the loop ran no frame.
    state.counters["allocations_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_AdvanceTenThousandSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace residue

BENCHMARK_MAIN();
