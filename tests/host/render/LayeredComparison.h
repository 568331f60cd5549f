#pragma once

// Two drawings of one scene side by side: one keeps its picture from frame to
// frame and redraws only what changed, the other draws everything afresh.
// Drawing only what changed must show what a full redraw shows, to the pixel.

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "RenderTestSupport.h"
#include "host/render/LayeredPicture.h"

namespace residue::test {

struct Surface {
    Surface(int width, int height) : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {}
    ~Surface() { SDL_FreeSurface(surface); }
    PixelView View() const {
        return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
    }
    SDL_Surface* surface;
};

// The largest difference of any channel, and where it is.
struct Difference {
    int worst = 0;
    int x = -1, y = -1;
};

inline Difference Compare(const PixelView& a, const PixelView& b) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        const std::uint32_t* ra = a.Row(y);
        const std::uint32_t* rb = b.Row(y);
        for (int x = 0; x < a.width; ++x) {
            if (ra[x] == rb[x]) continue;
            for (int shift = 0; shift < 24; shift += 8) {
                const int diff = std::abs(static_cast<int>((ra[x] >> shift) & 0xFF) - static_cast<int>((rb[x] >> shift) & 0xFF));
                if (diff > d.worst) d = {diff, x, y};
            }
        }
    }
    return d;
}

// Both drawings, side by side, over one scene.
class Comparison {
public:
    Comparison(const Scene& scene, const std::string& assets, int width, int height)
        : scene_(scene), layered_(width, height), full_(width, height), layeredDrawer_(assets, log), fullDrawer_(assets, log) {}
    void SetIconSets(const IconSets& sets) {
        layeredDrawer_.SetIconSets(sets);
        fullDrawer_.SetIconSets(sets);
    }
    // The layered picture after this frame's update, and whether anything in it changed.
    bool DrawLayered() { return !layeredDrawer_.Update(scene_, layered_.View()).empty(); }
    Difference Check() {
        fullDrawer_.DrawAll(scene_, full_.View());
        return Compare(layered_.View(), full_.View());
    }
    LayeredPicture& layered() { return layeredDrawer_; }
    SDL_Surface* layeredSurface() const { return layered_.surface; }
    RecordingLog log;

private:
    const Scene& scene_;
    Surface layered_;
    Surface full_;
    LayeredPicture layeredDrawer_;
    LayeredPicture fullDrawer_;
};

}  // namespace residue::test
