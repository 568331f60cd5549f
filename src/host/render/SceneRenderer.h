#pragma once

// Draws the scene over an SDL_Renderer: a window's renderer or, headless, a
// software renderer on a surface. The reference canvas is fitted into the
// output with margins in the background colour; objects are drawn parents
// first, children in sibling order, skipping inactive objects and everything
// under a disabled canvas. Pictures and texts are cached as textures and
// tinted by colour and alpha modulation.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "host/render/CanvasFit.h"
#include "host/render/IconSets.h"
#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace residue {

class Log;
class PictureRasteriser;
class Scene;
class SceneObject;
class SpriteCache;
class TextLabel;
class TextMeasure;
class TextRasteriser;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::string assetRoot, Log& log);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // The icons that <sprite=N> tags of labels show, by sprite name; a set not
    // named here is taken from the scene's own icon sets.
    void SetIconSets(IconSets iconSets);

    // Whether the scene or the output size changed since the last Draw.
    bool NeedsRedraw(const Scene& scene) const;
    // Clears the output and draws the whole scene (the caller presents it).
    void Draw(const Scene& scene);

    // The measure that drawing uses, for text-fit checks.
    TextMeasure& textMeasure();
    // How many text textures were made so far.
    std::uint64_t textTextureBuilds() const { return textBuilds_; }
    // How many picture textures are cached now.
    std::size_t spriteTextureCount() const;

private:
    struct Placement;
    struct TextEntry;

    void ClearTextCache();
    void DrawObject(const SceneObject& object, float inheritedAlpha);
    void DrawImage(const SceneObject& object, const Affine& world, float alpha);
    void DrawOutlines(const SceneObject& object, const Placement& place, SDL_Texture* picture, float alpha,
                      float pixelsPerUnit);
    void DrawText(const TextLabel& label, const Affine& world, float alpha);
    void DrawTexture(SDL_Texture* texture, const Placement& place, Color color, float alpha);
    Placement Place(const Affine& world, Vec2 origin, Vec2 size) const;

    SDL_Renderer* renderer_;
    IconSets iconSets_;
    std::unique_ptr<PictureRasteriser> pictures_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextRasteriser> texts_;
    std::map<const TextLabel*, TextEntry> textCache_;
    CanvasFit fit_;
    const Scene* lastScene_ = nullptr;
    std::uint64_t lastRevision_ = 0;
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    std::uint64_t textBuilds_ = 0;
};

}  // namespace residue
