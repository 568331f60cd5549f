#pragma once

// The scene's picture kept up to date by layered drawing, in 32-bit pixels
// that the caller owns (a window's surface, a screenshot's surface). The
// drawing itself happens in a software renderer of its own.

#include <memory>
#include <string>
#include <vector>

#include "host/render/DamageRects.h"
#include "host/render/IconSets.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace residue {

class Log;
class Scene;
class SceneRenderer;

class LayeredPicture {
public:
    LayeredPicture(std::string assetRoot, Log& log);
    ~LayeredPicture();
    LayeredPicture(const LayeredPicture&) = delete;
    LayeredPicture& operator=(const LayeredPicture&) = delete;

    // False when the software renderer could not be made (logged once).
    bool ok() const { return renderer_ != nullptr; }
    void SetIconSets(const IconSets& iconSets);
    // Brings `output` up to date; returns what changed (empty: nothing).
    const std::vector<PixelRect>& Update(const Scene& scene, const PixelView& output);
    // Builds textures of screens not shown yet, for about `budgetSeconds`;
    // false once there is nothing left to build.
    bool PrepareHidden(const Scene& scene, double budgetSeconds);
    SceneRenderer& renderer() { return *sceneRenderer_; }

private:
    SDL_Surface* scratch_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    std::vector<PixelRect> none_;
};

// A 32-bit surface whose pixels a LayeredPicture can draw into directly.
bool DrawableDirectly(const SDL_Surface* surface);
PixelView ViewOf(SDL_Surface* surface);

}  // namespace residue
