#pragma once

// What the scene draws, as lists of draw commands, one list per layer: each
// child of a root tagged WindowBackground is a layer of its own (the
// backdrop, the drifting pictures) and covers the whole output, the canvas
// scaled to cover it; all other roots together are the interface layer, the
// canvas fitted into the output and cut at its edges. Objects are drawn
// parents first, children in sibling order, skipping inactive objects and
// everything under a disabled canvas. Pictures and texts are rasterised once
// and kept; colours and alpha become the commands' tints.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/render/CanvasFit.h"
#include "host/render/DrawCommand.h"
#include "host/render/IconSets.h"
#include "host/render/PixelRect.h"
#include "platform/Math.h"

namespace residue {

class Log;
class PictureRasteriser;
class Scene;
class SceneObject;
class SpriteCache;
class TextCache;
class TextLabel;
class TextMeasure;
class TextRasteriser;

class SceneDrawing {
public:
    SceneDrawing(std::string assetRoot, Log& log);
    ~SceneDrawing();
    SceneDrawing(const SceneDrawing&) = delete;
    SceneDrawing& operator=(const SceneDrawing&) = delete;

    // The icons that <sprite=N> tags of labels show, by sprite name; a set not
    // named here is taken from the scene's own icon sets.
    void SetIconSets(IconSets iconSets);

    // Starts a frame of `scene` on a width x height output. The layers are
    // laid out again when the scene, the output size or the scene's roots
    // changed; `layout()` then rises.
    void BeginFrame(const Scene& scene, int width, int height);
    // Ends a drawn frame: rarely used pictures are let go.
    void EndFrame();

    std::size_t layerCount() const { return layers_.size(); }
    // Rises with every change that may alter the layer's commands.
    std::uint64_t LayerRevision(std::size_t layer) const;
    // What the layer's commands are cut to.
    PixelRect LayerClip(std::size_t layer) const;
    // Appends the layer's commands, bottom first.
    void CollectLayer(std::size_t layer, std::vector<DrawCommand>& out);
    // A number that changes whenever the layers are laid out anew.
    std::uint64_t layout() const { return layout_; }
    // The colour under everything (ARGB, opaque).
    std::uint32_t BackgroundArgb() const;

    // Makes, without drawing, the pictures of what lies under disabled
    // canvases (screens not shown yet), as they would be drawn now, handing
    // their commands to `made`, until `budgetSeconds` of work is spent.
    // Screens are made again after anything under them changed. False once
    // nothing is left to make.
    bool PrepareHidden(double budgetSeconds, const std::function<void(const DrawCommand&)>& made);

    // Serials of the rasterised pictures let go since the caller last emptied
    // it: what was made from them is of no more use.
    std::vector<std::uint64_t>& retiredRasters() { return retired_; }

    // The measure that drawing uses, for text-fit checks.
    TextMeasure& textMeasure();
    // How many text pictures were made so far.
    std::uint64_t textBuilds() const;
    // How many sprite pictures are kept now.
    std::size_t spriteCount() const;

private:
    struct Placement;
    struct Layer {
        const SceneObject* root = nullptr;   // a background root, or null for the interface
        const SceneObject* child = nullptr;  // the root's child drawn as this layer, or null for all of it
        bool firstOfRoot = true;             // draws the root's own picture and text
    };
    struct HiddenScreen {
        const SceneObject* canvas = nullptr;
        std::uint64_t preparedRevision = 0;
    };

    bool PlanChanged(const Scene& scene) const;
    void PlanLayers(const Scene& scene);
    void CollectObject(const SceneObject& object, float inheritedAlpha);
    void CollectOwn(const SceneObject& object, float alpha);
    void DrawImage(const SceneObject& object, const Affine& world, float alpha);
    void DrawOutlines(const SceneObject& object, const Placement& place, Raster picture, float alpha, float pixelsPerUnit);
    void DrawText(const TextLabel& label, const Affine& world, float alpha);
    void DrawRaster(Raster raster, const Placement& place, Color color, float alpha);
    void Emit(const DrawCommand& command);
    PixelRect CanvasRect() const;
    Placement Place(const Affine& world, Vec2 origin, Vec2 size) const;

    IconSets iconSets_;
    std::vector<std::uint64_t> retired_;
    std::unique_ptr<PictureRasteriser> pictures_;
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextRasteriser> texts_;
    std::unique_ptr<TextCache> textCache_;
    std::string lastTextLanguage_;
    std::string fontsLetGoFor_;  // the language whose screens were all made and their fonts let go
    const Scene* scene_ = nullptr;
    CanvasFit fit_;
    int width_ = -1, height_ = -1;
    std::vector<Layer> layers_;
    std::vector<const SceneObject*> interfaceRoots_;
    std::uint64_t layout_ = 0;
    std::vector<DrawCommand>* collecting_ = nullptr;
    const std::function<void(const DrawCommand&)>* preparing_ = nullptr;

    std::vector<HiddenScreen> screens_;  // every canvas of the scene
    std::vector<std::pair<const SceneObject*, bool>> hiddenWork_;  // and whether only its texts are made
    std::uint64_t preparedSceneWide_ = 0;
};

}  // namespace residue
