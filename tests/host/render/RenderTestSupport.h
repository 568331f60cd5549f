#pragma once

// A small offscreen target for drawing tests: a surface kept up to date by
// the software drawing that windows and screenshots use, a log that records
// lines, and pixel look-ups.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>

#include "host/render/LayeredPicture.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace residue::test {

class RecordingLog : public Log {
public:
    void Debug(std::string_view m) override { lines.push_back("debug: " + std::string(m)); }
    void Warning(std::string_view m) override { lines.push_back("warning: " + std::string(m)); }
    void Error(std::string_view m) override { lines.push_back("error: " + std::string(m)); }
    void Exception(std::string_view m) override { lines.push_back("exception: " + std::string(m)); }
    std::vector<std::string> lines;
};

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

inline Rgba PixelAt(SDL_Surface* surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF),
            static_cast<int>(p >> 24)};
}

inline bool Near(Rgba p, Rgba q, int tolerance = 6) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

inline ::testing::AssertionResult PixelIs(SDL_Surface* surface, int x, int y, Rgba expected, int tolerance = 6) {
    const Rgba p = PixelAt(surface, x, y);
    if (Near(p, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") is " << p.r << "," << p.g << "," << p.b
                                         << " not " << expected.r << "," << expected.g << "," << expected.b;
}

// A temporary folder removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        char pattern[] = "/tmp/residue-render-XXXXXX";
        path_ = mkdtemp(pattern);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// Draws scenes into a W x H surface; 144 x 256 maps 10 layout units to a pixel.
class Target {
public:
    Target(int width, int height, std::string assetRoot = "/nonexistent")
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          picture_(std::make_unique<LayeredPicture>(std::move(assetRoot), log)) {}
    ~Target() {
        picture_.reset();
        SDL_FreeSurface(surface_);
    }

    // Brings the surface up to date with the scene (only what changed is drawn).
    void Draw(const Scene& scene) { picture_->Update(scene, ViewOf(surface_)); }
    Rgba Pixel(int x, int y) const { return PixelAt(surface_, x, y); }
    SDL_Surface* surface() const { return surface_; }
    LayeredPicture& picture() { return *picture_; }
    std::uint64_t textBuilds() { return picture_->drawing().textBuilds(); }
    std::size_t spriteCount() { return picture_->drawing().spriteCount(); }

    // Pixels differing from the colour at (x, y) of the corner, within a rectangle.
    int CountNot(Rgba background, int x0, int y0, int x1, int y1, int tolerance = 24) const {
        int count = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, surface_->h); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, surface_->w); ++x)
                if (!Near(Pixel(x, y), background, tolerance)) ++count;
        return count;
    }

    RecordingLog log;

private:
    SDL_Surface* surface_;
    std::unique_ptr<LayeredPicture> picture_;
};

// An object with a rectangle of `size` layout units at `pos` under `parent`.
inline SceneObject& MakeObject(Scene& scene, const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size) {
    SceneObject& o = scene.CreateObject(name, parent);
    o.SetAnchoredPosition(pos);
    o.SetSizeDelta(size);
    return o;
}

inline Image& MakeImage(Scene& scene, const std::string& name, SceneObject* parent, Vec2 pos, Vec2 size,
                        const std::string& spriteSource, Color color) {
    SceneObject& o = MakeObject(scene, name, parent, pos, size);
    SpriteId id = scene.FindSprite(spriteSource);
    if (id == kNoSprite) id = scene.AddSprite({spriteSource, {100.0f, 100.0f}, spriteSource});
    Image& image = o.AddImage();
    image.SetSprite(id);
    image.SetColor(color);
    return image;
}

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Color kRedColor{1, 0, 0, 1};
constexpr Color kBlackColor{0, 0, 0, 1};

// A scene whose background is black, so drawn colours read plainly.
inline void BlackBackground(Scene& scene) { scene.SetColor("backgroundColor", kBlackColor); }

}  // namespace residue::test
