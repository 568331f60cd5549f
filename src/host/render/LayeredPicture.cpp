#include "host/render/LayeredPicture.h"

#include <SDL.h>

#include "host/render/SceneRenderer.h"
#include "platform/Services.h"

namespace residue {

LayeredPicture::LayeredPicture(std::string assetRoot, Log& log) {
    // The layers are the renderer's targets; its own surface is never drawn on.
    scratch_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = scratch_ ? SDL_CreateSoftwareRenderer(scratch_) : nullptr;
    if (!renderer_) {
        log.Error(std::string("The software renderer cannot be made: ") + SDL_GetError());
        return;
    }
    sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_, std::move(assetRoot), log);
}

LayeredPicture::~LayeredPicture() {
    sceneRenderer_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (scratch_) SDL_FreeSurface(scratch_);
}

void LayeredPicture::SetIconSets(const IconSets& iconSets) {
    if (sceneRenderer_) sceneRenderer_->SetIconSets(iconSets);
}

const std::vector<PixelRect>& LayeredPicture::Update(const Scene& scene, const PixelView& output) {
    if (!sceneRenderer_ || !output.pixels) return none_;
    return sceneRenderer_->DrawLayered(scene, output);
}

bool LayeredPicture::PrepareHidden(const Scene& scene, double budgetSeconds) {
    return sceneRenderer_ && sceneRenderer_->PrepareHidden(scene, budgetSeconds);
}

bool DrawableDirectly(const SDL_Surface* surface) {
    if (!surface || !surface->format || surface->format->BytesPerPixel != 4) return false;
    const Uint32 format = surface->format->format;
    return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

PixelView ViewOf(SDL_Surface* surface) {
    return {static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4};
}

}  // namespace residue
