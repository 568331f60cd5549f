// The renderer on a busy scene: 40 rotated, tinted pictures and 40 text labels.
//  - submit: walking the scene and submitting one frame with every texture
//    cached, into a 9 x 16 pixel output so that the pixels drawn cost next to
//    nothing (the software renderer draws each command at once);
//  - full redraw by the software renderer at 540 x 960 and 1080 x 1920;
//  - an unchanged frame, which the frame loop skips after asking NeedsRedraw.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <string>

#include "host/render/SceneRenderer.h"
#include "host/services/StderrLog.h"
#include "platform/Scene.h"

namespace residue {
namespace {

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

struct Offscreen {
    Offscreen(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        sceneRenderer = std::make_unique<SceneRenderer>(renderer, "/nonexistent", log);
        BuildBusyScene(scene);
        sceneRenderer->Draw(scene);  // fills every cache
        SDL_RenderFlush(renderer);
    }
    ~Offscreen() {
        sceneRenderer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    StderrLog log;
    Scene scene;
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<SceneRenderer> sceneRenderer;
};

void BM_SubmitCachedFrame(benchmark::State& state) {
    Offscreen target(9, 16);
    const std::uint64_t buildsBefore = target.sceneRenderer->textTextureBuilds();
    for (auto _ : state) {
        target.sceneRenderer->Draw(target.scene);
        SDL_RenderFlush(target.renderer);
    }
    state.counters["text_layouts_per_frame"] =
        static_cast<double>(target.sceneRenderer->textTextureBuilds() - buildsBefore) /
        static_cast<double>(state.iterations());
}
BENCHMARK(BM_SubmitCachedFrame)->Unit(benchmark::kMicrosecond);

void BM_FullSoftwareRedraw(benchmark::State& state) {
    Offscreen target(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        target.sceneRenderer->Draw(target.scene);
        SDL_RenderFlush(target.renderer);
    }
}
BENCHMARK(BM_FullSoftwareRedraw)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void BM_UnchangedFrame(benchmark::State& state) {
    Offscreen target(540, 960);
    std::int64_t redraws = 0;
    for (auto _ : state) {
        if (target.sceneRenderer->NeedsRedraw(target.scene)) {
            target.sceneRenderer->Draw(target.scene);
            SDL_RenderFlush(target.renderer);
            ++redraws;
        }
    }
    state.counters["redraws"] = static_cast<double>(redraws);
}
BENCHMARK(BM_UnchangedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace residue

BENCHMARK_MAIN();
