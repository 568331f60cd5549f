#pragma once

// Draws the scene through an SDL_Renderer, for windows with a graphics
// processor: the scene walk's commands are copied from textures of their
// pictures (made once, kept while in use), stretched, turned and tinted by
// the renderer. Everything is drawn each time something changed. Machines
// without one draw in software instead (LayeredPicture).

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/render/DrawCommand.h"
#include "host/render/IconSets.h"
#include "host/render/SceneDrawing.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace residue {

class Log;
class Scene;
class TextMeasure;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::string assetRoot, Log& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    void SetIconSets(IconSets iconSets);

    // Whether the scene or the output size changed since the last Draw.
    bool NeedsRedraw(const Scene& scene) const;
    // Clears the renderer's output and draws the whole scene (the caller presents it).
    void Draw(const Scene& scene);

    // Makes the textures of what lies under disabled canvases (screens not
    // shown yet) for about `budgetSeconds`; false once nothing is left.
    bool PrepareHidden(double budgetSeconds);

    TextMeasure& textMeasure() { return drawing_.textMeasure(); }
    std::uint64_t textTextureBuilds() const { return drawing_.textBuilds(); }
    std::size_t textureCount() const { return textures_.size(); }

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* TextureOf(const Raster& raster);
    void DropUnusedTextures();

    SDL_Renderer* renderer_;
    SceneDrawing drawing_;
    std::unordered_map<std::uint64_t, Texture> textures_;  // by raster serial
    std::vector<DrawCommand> commands_;
    const Scene* lastScene_ = nullptr;
    std::string lastTextLanguage_;
    std::uint64_t lastRevision_ = 0;
    int lastWidth_ = -1, lastHeight_ = -1;
    std::uint64_t frame_ = 0;
};

}  // namespace residue
