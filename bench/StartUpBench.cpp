// The app's own start-up work before its first frame, without the host's
// system services: loading the scene file, and making and starting the app on
// the loaded scene (in-memory store, recording audio).

#include <benchmark/benchmark.h>

#include <memory>

#include "TestHost.h"
#include "core/AppFactory.h"
#include "host/scene/SceneLoader.h"

namespace residue {
namespace {

void BM_LoadScene(benchmark::State& state) {
    for (auto _ : state) {
        Scene scene;
        const SceneLoadResult loaded = LoadScene(RESIDUE_SCENE_FILE, scene);
        if (!loaded.ok) {
            state.SkipWithError(loaded.Summary().c_str());
            return;
        }
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMillisecond);

// From the loaded file to the end of the first frame's update.
void BM_LoadSceneAndStartApp(benchmark::State& state) {
    for (auto _ : state) {
        testing::TestHost host;
        if (!LoadScene(RESIDUE_SCENE_FILE, host.scene).ok) {
            state.SkipWithError("the scene does not load");
            return;
        }
        Platform platform = host.platform();
        std::unique_ptr<FrameApp> app = CreateGameApp(platform);
        app->Start();
        host.Frame(*app);
        benchmark::DoNotOptimize(app);
    }
}
BENCHMARK(BM_LoadSceneAndStartApp)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace residue

BENCHMARK_MAIN();
