#pragma once

// Draws the scene over an SDL_Renderer: a window's renderer or, headless, a
// software renderer on a surface. The reference canvas is fitted into the
// output with margins in the background colour; objects are drawn parents
// first, children in sibling order, skipping inactive objects and everything
// under a disabled canvas. Pictures and texts are cached as textures and
// tinted by colour and alpha modulation.
//
// Drawing goes through lists of draw commands, one list per layer: each child
// of a root tagged WindowBackground is a layer of its own (the backdrop, the
// drifting pictures), and all other roots together are the interface layer.
// Draw() runs every list straight onto the output. DrawLayered() keeps, for
// each layer, the picture of it drawn over the layers under it, and redraws
// only where a list changed (and there in every layer above), so the result
// equals a full redraw pixel for pixel.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/render/CanvasFit.h"
#include "host/render/IconSets.h"
#include "host/render/DamageRects.h"
#include "host/render/PixelRect.h"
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
    // Clears the renderer's output and draws the whole scene (the caller presents it).
    void Draw(const Scene& scene);

    // Brings `output` up to date with the scene by redrawing only the layers
    // and places that changed since the last call with the same output, and
    // returns the rectangles of `output` that changed (empty when nothing
    // did). The renderer's own output is only used as scratch.
    const std::vector<PixelRect>& DrawLayered(const Scene& scene, const PixelView& output);
    // Forgets the layers, so the next DrawLayered composes everything.
    void ResetLayers();

    // Builds, without drawing, the textures of what lies under disabled
    // canvases (screens not shown yet) at the scale they are shown at, until
    // `budgetSeconds` of work is spent; false once nothing is left to build.
    bool PrepareHidden(const Scene& scene, double budgetSeconds);

    // The measure that drawing uses, for text-fit checks.
    TextMeasure& textMeasure();
    // How many text textures were made so far.
    std::uint64_t textTextureBuilds() const { return textBuilds_; }
    // How many picture textures are cached now.
    std::size_t spriteTextureCount() const;
    // How many pixels DrawLayered redrew into layers and copied out, in total.
    std::uint64_t layerPixelsDrawn() const { return layerPixelsDrawn_; }
    std::uint64_t pixelsComposed() const { return pixelsComposed_; }

private:
    struct Placement;
    struct TextEntry;
    struct Command;
    struct Layer;

    void ClearTextCache();
    void BeginFrame(const Scene& scene, int width, int height);
    static Layer MakeLayer(const SceneObject* root, const SceneObject* child, bool firstOfRoot);
    void PlanLayers(const Scene& scene);
    std::uint64_t LayerRevision(const Scene& scene, const Layer& layer) const;
    void CollectLayer(Layer& layer);
    void CollectObject(const SceneObject& object, float inheritedAlpha);
    void CollectOwn(const SceneObject& object, float alpha);
    void DrawImage(const SceneObject& object, const Affine& world, float alpha);
    void DrawOutlines(const SceneObject& object, const Placement& place, SDL_Texture* picture, std::uint64_t serial,
                      float alpha, float pixelsPerUnit);
    void DrawText(const TextLabel& label, const Affine& world, float alpha);
    void DrawTexture(SDL_Texture* texture, std::uint64_t serial, const Placement& place, Color color, float alpha);
    void Push(Command command);
    void Execute(const std::vector<Command>& commands, const PixelRect* only);
    PixelRect CanvasRect() const;
    Placement Place(const Affine& world, Vec2 origin, Vec2 size) const;
    void CloseDamage(const Layer& layer, std::vector<PixelRect>& rects) const;
    bool RedrawArea(Layer& layer, const PixelRect& area, const Layer* under);

    SDL_Renderer* renderer_;
    IconSets iconSets_;
    std::unique_ptr<PictureRasteriser> pictures_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextRasteriser> texts_;
    std::map<const TextLabel*, TextEntry> textCache_;
    CanvasFit fit_;
    const Scene* lastScene_ = nullptr;
    std::string lastTextLanguage_;
    std::uint64_t lastRevision_ = 0;
    int lastWidth_ = -1;
    int lastHeight_ = -1;
    std::uint64_t textBuilds_ = 0;
    std::uint64_t textSerial_ = 0;

    // Layers and their command lists.
    std::vector<Layer> layers_;
    std::vector<Command>* collecting_ = nullptr;
    PixelRect collectClip_;
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    const std::uint32_t* lastOutput_ = nullptr;
    std::vector<PixelRect> damage_;
    std::vector<PixelRect> layerDamage_;
    std::uint64_t layerPixelsDrawn_ = 0;
    std::uint64_t pixelsComposed_ = 0;
    std::vector<const SceneObject*> hiddenWork_;
};

}  // namespace residue
