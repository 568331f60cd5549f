/*
 * Brings the caller's pixels up to date with a scene, walking again just the layers whose revision
 * moved. Update takes the draw commands of such a layer, has the transform cache turn each into a
 * placed picture, and leaves the resulting blits with the compositor, which draws what differs.
 * Blits of skipped layers stay from earlier frames, so their pictures must be marked as kept
 * before the cache may drop anything.
 */
#include "host/render/LayeredPicture.h"

#include <SDL.h>

#include "platform/Scene.h"

namespace residue {

LayeredPicture::LayeredPicture(std::string assetRoot, Log& log, std::size_t transformBytes)
    : drawing_(std::move(assetRoot), log), transforms_(transformBytes) {}

void LayeredPicture::SetIconSets(const IconSets& iconSets) { drawing_.SetIconSets(iconSets); }

const std::vector<PixelRect>& LayeredPicture::DrawAll(const Scene& scene, const PixelView& output) {
    // Null pixels differ from those of any usable output, so Update takes its fresh path and walks
    // every layer.
    lastOutput_ = {};
    return Update(scene, output);
}

const std::vector<PixelRect>& LayeredPicture::Update(const Scene& scene, const PixelView& output) {
    if (!output.pixels || output.width <= 0 || output.height <= 0) return none_;
    drawing_.BeginFrame(scene, output.width, output.height);
    // The kept blits and revisions describe one buffer, one layout and one scene; if any of these
    // differs, nothing drawn earlier can be built upon.
    const bool fresh = output.pixels != lastOutput_.pixels || output.width != lastOutput_.width ||
                       output.height != lastOutput_.height || output.pitch != lastOutput_.pitch ||
                       drawing_.layout() != layout_ || &scene != scene_;
    if (!fresh && scene.revision() == sceneRevision_) return none_;
    if (fresh) {
        compositor_.Reset(drawing_.layerCount(), output.width, output.height);
        // The zeros only set the size: a fresh pass walks each layer whatever its revision and
        // overwrites them.
        revisions_.assign(drawing_.layerCount(), 0);
        layout_ = drawing_.layout();
        scene_ = &scene;
        lastOutput_ = output;
    }
    for (std::size_t layer = 0; layer < drawing_.layerCount(); ++layer) {
        const std::uint64_t revision = drawing_.LayerRevision(layer);
        if (!fresh && revision == revisions_[layer]) continue;
        revisions_[layer] = revision;
        commands_.clear();
        drawing_.CollectLayer(layer, commands_);
        const PixelRect clip = drawing_.LayerClip(layer);
        std::vector<Blit>& blits = compositor_.Refill(layer);
        for (const DrawCommand& command : commands_) {
            const PlacedPicture placed = transforms_.Place(command.raster.surface, command.raster.serial, command.geometry, command.raster.frame);
            if (!placed.picture) continue;
            blits.push_back({placed.picture, placed.x, placed.y, command.tint, clip, {}});
        }
    }
    const std::vector<PixelRect>& drawn = compositor_.Compose(output, drawing_.BackgroundArgb());
    // Pictures of layers that were not walked again are still in use.
    std::vector<std::uint64_t>& retired = drawing_.retiredRasters();
    if (transforms_.OverBound() || !retired.empty() || transforms_.SweepDue())
        compositor_.ForEachBlit([this](const Blit& blit) { transforms_.Keep(blit.picture); });
    // Comes after the Keep marks above, as does EndFrame, so that pictures still named by blits
    // are known to be in use.
    transforms_.Forget(retired);
    transforms_.EndFrame();
    drawing_.EndFrame();
    sceneRevision_ = scene.revision();
    return drawn;
}

void LayeredPicture::LetGoPassing() {
    compositor_.ForEachBlit([this](const Blit& blit) { transforms_.Keep(blit.picture); });
    transforms_.DropPassing();
}

bool LayeredPicture::PrepareHidden(double budgetSeconds) {
    return drawing_.PrepareHidden(budgetSeconds, [this](const DrawCommand& command) {
        transforms_.PlaceAhead(command.raster.surface, command.raster.serial, command.geometry, command.raster.frame);
    });
}

bool DrawableDirectly(const SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    const Uint32 format = surface->format->format;
    // Both formats hold red, green and blue in the same bits; RGB888 merely leaves the top byte
    // unused.
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

PixelView ViewOf(SDL_Surface* surface) {
    // SDL counts pitch in bytes, PixelView in pixels: 4096 bytes become 1024.
    return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

}  // namespace residue
