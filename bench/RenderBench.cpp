// Drawing the real app's title screen headless, in software as a window
// without a graphics processor draws it, and as screenshots are drawn:
//  - a drift frame: the app's update and the drawing of what moved, with
//    the pixels and rectangles drawn and the heap allocations of a frame;
//  - an unchanged frame (the drift off, as on devices of 1024 MB or less);
//  - a frame, the drift on and off, on each of the newer screens (review
//    round, statistics, typed-answer quiz, study deck, properties round),
//    reached by a script;
//  - a full redraw of the whole picture;
//  - a screenshot (drawing and PNG file) after a frame of drift;
//  - the scene walk of a frame, into a 9 x 16 output, on a busy test scene.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "HeapCounter.h"
#include "core/AppFactory.h"
#include "host/render/LayeredPicture.h"
#include "host/render/PngScreenCapture.h"
#include "host/runtime/AppSession.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/ScriptDriver.h"
#include "host/runtime/ScriptParser.h"
#include "host/services/StderrLog.h"
#include "platform/Scene.h"

namespace residue {
namespace {

// Frames before measuring: the title screen has finished its entrance, and
// (at 1700) every drifting picture has gone once round the screen, so the
// buffers that damage fills have reached their size.
constexpr int kEntranceFrames = 100;
constexpr int kDriftRoundFrames = 1700;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// The real app headless on its title screen, with a picture of it kept up to date.
class TitleScreen {
public:
    TitleScreen(int width, int height, bool drift, int settleFrames = kEntranceFrames) {
        UseHeadlessDrivers();
        dir_ = std::filesystem::temp_directory_path() / ("residue-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        CommandLine options;
        options.headless = true;
        options.assetsDir = RESIDUE_BUILT_ASSETS;
        options.dataDir = dir_ / "data";
        options.size = PixelSize{width, height};
        options.seed = 1;
        if (!drift) options.memoryMB = 1024;
        int status = 0;
        host_ = HeadlessHost::Create(options, AppMaker{CreateGameApp, GameAppStartError}, status);
        if (!host_) return;
        picture_ = std::make_unique<LayeredPicture>(RESIDUE_BUILT_ASSETS, log_);
        picture_->SetIconSets(SceneIconSets(host_->scene()));
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        for (int i = 0; i < settleFrames; ++i) Frame();
    }
    ~TitleScreen() {
        picture_.reset();
        host_.reset();
        std::filesystem::remove_all(dir_);
    }
    bool ok() const { return host_ && surface_; }
    void Step() { host_->Frame([] {}); }
    // Plays a script on the app (the picture follows at the next Frame).
    bool Play(std::string_view script) {
        const auto parsed = ParseScript(script);
        if (!parsed) return false;
        ScriptDriver driver(*host_);
        return static_cast<bool>(driver.Run(*parsed));
    }
    // One frame: the app's update, then what changed is drawn.
    const std::vector<PixelRect>& Frame() {
        Step();
        return picture_->Update(host_->scene(), ViewOf(surface_.get()));
    }
    LayeredPicture& picture() { return *picture_; }
    SDL_Surface* surface() { return surface_.get(); }
    Scene& scene() { return host_->scene(); }
    const std::filesystem::path& dir() const { return dir_; }
    StderrLog& log() { return log_; }

private:
    std::filesystem::path dir_;
    StderrLog log_;
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<LayeredPicture> picture_;
    std::unique_ptr<SDL_Surface, SurfaceFree> surface_;
};

void CountPerFrame(benchmark::State& state, const char* name, std::uint64_t total) {
    state.counters[name] = benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
}

void RunFrames(benchmark::State& state, bool drift) {
    TitleScreen title(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), drift, kDriftRoundFrames);
    if (!title.ok()) {
        state.SkipWithError("the app did not start");
        return;
    }
    std::uint64_t pixels = 0, rects = 0, presented = 0;
    const std::uint64_t heapBefore = bench::HeapAllocationCount(), newBefore = bench::AllocationCount();
    const std::uint64_t drawnBefore = title.picture().pixelsDrawn();
    for (auto _ : state) {
        const std::vector<PixelRect>& drawn = title.Frame();
        rects += drawn.size();
        presented += drawn.empty() ? 0 : 1;
    }
    // Read before the counters below allocate.
    const std::uint64_t heap = bench::HeapAllocationCount() - heapBefore, news = bench::AllocationCount() - newBefore;
    pixels = title.picture().pixelsDrawn() - drawnBefore;
    CountPerFrame(state, "heap_allocs_per_frame", heap);
    CountPerFrame(state, "new_per_frame", news);
    CountPerFrame(state, "pixels_per_frame", pixels);
    CountPerFrame(state, "rects_per_frame", rects);
    CountPerFrame(state, "presented_share", presented);
}

void BM_DriftFrame(benchmark::State& state) { RunFrames(state, true); }
BENCHMARK(BM_DriftFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

void BM_UnchangedFrame(benchmark::State& state) { RunFrames(state, false); }
BENCHMARK(BM_UnchangedFrame)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

// The newer screens, each reached from the title as a learner reaches it.
struct NewerScreen {
    const char* name;
    const char* script;
};
constexpr NewerScreen kNewerScreens[] = {
    {"review", "tap m1_Review\nwait 2\n"},
    {"statistics", "tap m1_Statistics\nwait 2\n"},
    {"typed", "tap m1_Start\nwait 1\nkey Right\nwait 0.5\nkey Down\nkey Left\nwait 0.5\ntap m2_TypeAnswer\n"
              "wait 0.3\ntap m2_Continue_Button\nwait 1.5\ntap m3_QuickSelect_Acidic\nwait 0.5\n"
              "tap m3_StartQuiz_Button\nwait 2\n"},
    {"study", "tap m1_Study\nwait 2\n"},
    {"properties", "tap m1_Properties\nwait 2\n"},
};

// Frames on a newer screen after its entrance, the drift on and off: their
// CPU, pixels and heap allocations, as on the title. The quiz screens'
// clocks change a text once a second.
void BM_FrameOnScreen(benchmark::State& state) {
    const NewerScreen& screen = kNewerScreens[state.range(2)];
    const bool drift = state.range(3) != 0;
    state.SetLabel(std::string(screen.name) + (drift ? ", drift" : ", still"));
    TitleScreen title(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), drift, kDriftRoundFrames);
    if (!title.ok() || !title.Play(screen.script)) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    for (int i = 0; i < 60; ++i) title.Frame();  // its entrance drawn, its pictures made
    std::uint64_t rects = 0, presented = 0, unchangedHeap = 0;
    const std::uint64_t heapBefore = bench::HeapAllocationCount();
    const std::uint64_t drawnBefore = title.picture().pixelsDrawn();
    for (auto _ : state) {
        const std::uint64_t frameHeap = bench::HeapAllocationCount();
        const std::vector<PixelRect>& drawn = title.Frame();
        rects += drawn.size();
        presented += drawn.empty() ? 0 : 1;
        if (drawn.empty()) unchangedHeap += bench::HeapAllocationCount() - frameHeap;
    }
    const std::uint64_t heap = bench::HeapAllocationCount() - heapBefore;
    CountPerFrame(state, "heap_allocs_per_frame", heap);
    // Of the frames in which nothing changed on the screen.
    const std::uint64_t unchanged = state.iterations() - presented;
    state.counters["heap_allocs_per_unchanged_frame"] =
        benchmark::Counter(unchanged ? static_cast<double>(unchangedHeap) / static_cast<double>(unchanged) : 0.0);
    CountPerFrame(state, "pixels_per_frame", title.picture().pixelsDrawn() - drawnBefore);
    CountPerFrame(state, "rects_per_frame", rects);
    CountPerFrame(state, "presented_share", presented);
}
BENCHMARK(BM_FrameOnScreen)
    ->ArgsProduct({{1080}, {1920}, {0, 1, 2, 3, 4}, {1, 0}})
    ->Unit(benchmark::kMicrosecond);

void BM_FullRedraw(benchmark::State& state) {
    TitleScreen title(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    if (!title.ok()) {
        state.SkipWithError("the app did not start");
        return;
    }
    for (auto _ : state) title.picture().DrawAll(title.scene(), ViewOf(title.surface()));
}
BENCHMARK(BM_FullRedraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_Screenshot(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    TitleScreen title(width, height, true);
    if (!title.ok()) {
        state.SkipWithError("the app did not start");
        return;
    }
    PngScreenCapture capture(title.scene(), RESIDUE_BUILT_ASSETS, title.dir().string(), width, height, title.log());
    capture.SetIconSets(SceneIconSets(title.scene()));
    capture.Save("first.png");  // makes the pictures once, as the first screenshot of a run does
    for (auto _ : state) {
        state.PauseTiming();
        title.Step();
        state.ResumeTiming();
        if (!capture.Save("shot.png")) state.SkipWithError("the screenshot failed");
    }
}
BENCHMARK(BM_Screenshot)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A scene with 40 turned, tinted pictures and 40 text labels, walked and
// composed into a 9 x 16 output, so that the pixels drawn cost next to nothing.
void BuildBusyScene(Scene& scene) {
    const SpriteId card = scene.AddSprite({"card", {200.0f, 120.0f}, "roundrect:24"});
    SceneObject& root = scene.CreateObject("root", nullptr);
    root.AddCanvas();
    root.SetAnchors({0, 0}, {1, 1});
    root.SetOffsetMin({0, 0});
    root.SetOffsetMax({0, 0});
    for (int i = 0; i < 40; ++i) {
        SceneObject& picture = scene.CreateObject("picture" + std::to_string(i), &root);
        picture.SetSizeDelta({220.0f, 140.0f});
        picture.SetAnchoredPosition({-600.0f + 160.0f * static_cast<float>(i % 8),
                                     -1100.0f + 240.0f * static_cast<float>(i / 8)});
        picture.SetLocalEulerAngles({0, 0, 9.0f * static_cast<float>(i)});
        Image& image = picture.AddImage();
        image.SetSprite(card);
        image.SetColor({0.2f + 0.02f * static_cast<float>(i), 0.6f, 0.9f, 0.8f});

        SceneObject& label = scene.CreateObject("label" + std::to_string(i), &root);
        label.SetSizeDelta({320.0f, 90.0f});
        label.SetAnchoredPosition({-560.0f + 160.0f * static_cast<float>(i % 8),
                                   -1000.0f + 240.0f * static_cast<float>(i / 8)});
        TextLabel& text = label.AddText();
        text.SetText(i % 2 ? "Phenylalanine" : "<color=#2E9E6A>92%</color> <b>Glu</b>");
        text.SetFontSize(48.0f);
        text.SetColor({1, 1, 1, 1});
    }
}

void BM_WalkBusyScene(benchmark::State& state) {
    StderrLog log;
    Scene scene;
    BuildBusyScene(scene);
    std::unique_ptr<SDL_Surface, SurfaceFree> surface(SDL_CreateRGBSurfaceWithFormat(0, 9, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    LayeredPicture picture("/nonexistent", log);
    picture.DrawAll(scene, ViewOf(surface.get()));  // fills every cache
    const std::uint64_t buildsBefore = picture.drawing().textBuilds();
    for (auto _ : state) picture.DrawAll(scene, ViewOf(surface.get()));
    CountPerFrame(state, "text_layouts_per_frame", picture.drawing().textBuilds() - buildsBefore);
}
BENCHMARK(BM_WalkBusyScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace residue

BENCHMARK_MAIN();
