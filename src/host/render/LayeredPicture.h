#pragma once

// The scene's picture kept up to date in 32-bit pixels that the caller owns
// (a window's surface, a screenshot's surface), drawn in software: the scene
// walk gives each layer's draw commands, which are turned into pictures at
// their drawn size, angle and mirror (made once, kept) and composed; a layer
// is walked again only when something in it changed, and only the places
// that changed are drawn. Every frame equals a full redraw.

#include <cstdint>
#include <string>
#include <vector>

#include "host/render/Compositor.h"
#include "host/render/PixelView.h"
#include "host/render/DrawCommand.h"
#include "host/render/IconSets.h"
#include "host/render/SceneDrawing.h"
#include "host/render/TransformCache.h"

struct SDL_Surface;

namespace residue {

class Log;
class Scene;

class LayeredPicture {
public:
    // Pictures turned and stretched the way they are drawn are kept up to
    // `transformBytes`, beyond it those not drawn in the last frame go.
    LayeredPicture(std::string assetRoot, Log& log, std::size_t transformBytes = TransformCache::kDefaultByteBound);
    LayeredPicture(const LayeredPicture&) = delete;
    LayeredPicture& operator=(const LayeredPicture&) = delete;

    void SetIconSets(const IconSets& iconSets);
    // Brings `output` up to date with the scene; returns the rectangles of it
    // that were drawn (empty: nothing changed). `output` is taken to hold the
    // previous picture when it is the same pixels at the same size.
    const std::vector<PixelRect>& Update(const Scene& scene, const PixelView& output);
    // Draws the whole of `output` afresh.
    const std::vector<PixelRect>& DrawAll(const Scene& scene, const PixelView& output);
    // Lets go at once of pictures made for drawing that the picture no longer
    // shows, but those made for screens not shown yet: for a still screen.
    void LetGoPassing();
    // Makes the pictures of screens not shown yet, for about `budgetSeconds`;
    // false once there is nothing left to make.
    bool PrepareHidden(double budgetSeconds);

    SceneDrawing& drawing() { return drawing_; }
    const TransformCache& transforms() const { return transforms_; }
    std::uint64_t pixelsDrawn() const { return compositor_.pixelsDrawn(); }
    // Bytes of pictures made for drawing and dropped so far.
    std::uint64_t bytesLetGo() const { return transforms_.bytesLetGo(); }

private:
    SceneDrawing drawing_;
    TransformCache transforms_;
    Compositor compositor_;
    std::vector<DrawCommand> commands_;
    std::vector<std::uint64_t> revisions_;  // of each layer, as last walked
    std::uint64_t layout_ = 0;
    std::uint64_t sceneRevision_ = 0;
    const Scene* scene_ = nullptr;
    PixelView lastOutput_;
    std::vector<PixelRect> none_;
};

// A 32-bit surface whose pixels a LayeredPicture can draw into directly.
bool DrawableDirectly(const SDL_Surface* surface);
PixelView ViewOf(SDL_Surface* surface);

}  // namespace residue
