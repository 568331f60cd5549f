/*
 * Draws a scene from SDL textures that are kept by raster serial. Draw has SceneDrawing lay out
 * the frame, collects each layer's commands and copies them from the textures, which TextureOf
 * uploads on first use. Once the frame has ended, DropUnusedTextures takes the serials of retired
 * pictures and then ages the rest by frame_, which counts drawn frames. PrepareHidden fills the
 * same textures ahead of time, so that a screen's first showing has less to upload.
 */
#include "host/render/SceneRenderer.h"

#include <SDL.h>

#include "host/render/SurfaceTexture.h"
#include "platform/Scene.h"

namespace residue {
namespace {
// Textures not drawn for this many frames are let go once there are many.
constexpr std::size_t kDropAbove = 512;
constexpr std::uint64_t kTextureKeepFrames = 90;
}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string assetRoot, Log& log)
    : renderer_(renderer), drawing_(std::move(assetRoot), log) {}

// The textures belong to the renderer, which this class does not own, so the renderer must still
// exist here.
SceneRenderer::~SceneRenderer() {
    for (auto& [serial, entry] : textures_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

void SceneRenderer::SetIconSets(IconSets iconSets) { drawing_.SetIconSets(std::move(iconSets)); }

// The last scene is compared by address only and never followed, so it need not exist any more.
// Before the first Draw that address is null, which makes the answer true.
bool SceneRenderer::NeedsRedraw(const Scene& scene) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return &scene != lastScene_ || scene.revision() != lastRevision_ || width != lastWidth_ || height != lastHeight_;
}

// A failed upload is kept as a null texture, so it is not tried again for that serial and callers
// must expect null.
SDL_Texture* SceneRenderer::TextureOf(const Raster& raster) {
    auto it = textures_.find(raster.serial);
    if (it == textures_.end()) it = textures_.emplace(raster.serial, Texture{TextureFromSurface(renderer_, raster.surface), 0}).first;
    it->second.lastUsed = frame_;
    return it->second.texture;
}

void SceneRenderer::DropUnusedTextures() {
    // Textures of pictures that are gone.
    for (const std::uint64_t serial : drawing_.retiredRasters()) {
        // A retired picture may never have been uploaded, so a serial without a texture is normal.
        auto it = textures_.find(serial);
        if (it == textures_.end()) continue;
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        textures_.erase(it);
    }
    drawing_.retiredRasters().clear();
    ++frame_;
    if (textures_.size() <= kDropAbove) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A texture last used in frame 10 goes when frame_ reaches 101, after 90 draws without it.
        if (frame_ - it->second.lastUsed > kTextureKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SceneRenderer::Draw(const Scene& scene) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    drawing_.BeginFrame(scene, width, height);

    const std::uint32_t background = drawing_.BackgroundArgb();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, (background >> 16) & 0xFF, (background >> 8) & 0xFF, background & 0xFF, 255);
    SDL_RenderClear(renderer_);

    for (std::size_t layer = 0; layer < drawing_.layerCount(); ++layer) {
        commands_.clear();
        drawing_.CollectLayer(layer, commands_);
        const PixelRect clip = drawing_.LayerClip(layer);
        const SDL_Rect sdlClip{clip.x0, clip.y0, clip.Width(), clip.Height()};
        SDL_RenderSetClipRect(renderer_, &sdlClip);
        for (const DrawCommand& c : commands_) {
            SDL_Texture* texture = TextureOf(c.raster);
            if (!texture) continue;
            // The tint is state of the texture, and several commands may share one texture, so it
            // is set anew before each copy.
            SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(texture, c.tint.a);
            SDL_FRect dst{c.geometry.x, c.geometry.y, c.geometry.w, c.geometry.h};
            SDL_FPoint center{c.geometry.centerX, c.geometry.centerY};
            if (const InkFrame& frame = c.raster.frame; frame.cut()) {
                // The geometry is the whole picture's; the texture is its part at the frame's place.
                const float kx = c.geometry.w / static_cast<float>(frame.width);
                const float ky = c.geometry.h / static_cast<float>(frame.height);
                int partW = 0, partH = 0;
                SDL_QueryTexture(texture, nullptr, nullptr, &partW, &partH);
                // The frame's top is measured in the unflipped picture. With height 100, top 10
                // and a part 30 high, a flipped part starts at 100 - 10 - 30 = 60.
                const int top = c.geometry.flip ? frame.height - frame.top - partH : frame.top;
                dst = {dst.x + static_cast<float>(frame.left) * kx, dst.y + static_cast<float>(top) * ky,
                       static_cast<float>(partW) * kx, static_cast<float>(partH) * ky};
                // SDL takes the centre relative to dst, so it moves back by as much as dst moved
                // on, and the part turns about the same output point as the whole picture would.
                center = {center.x - static_cast<float>(frame.left) * kx, center.y - static_cast<float>(top) * ky};
            }
            SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, c.geometry.angle, &center,
                              c.geometry.flip ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    drawing_.EndFrame();
    DropUnusedTextures();

    lastScene_ = &scene;
    lastRevision_ = scene.revision();
    lastWidth_ = width;
    lastHeight_ = height;
}

bool SceneRenderer::PrepareHidden(double budgetSeconds) {
    // Called only to upload; the texture counts as used in the current frame.
    return drawing_.PrepareHidden(budgetSeconds, [this](const DrawCommand& command) { TextureOf(command.raster); });
}

}  // namespace residue
