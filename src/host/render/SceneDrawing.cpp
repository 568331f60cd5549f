#include "host/render/SceneDrawing.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "host/render/PictureRasteriser.h"
#include "host/render/SpriteCache.h"
#include "host/render/SpriteSource.h"
#include "host/render/TextCache.h"
#include "host/render/TextRasteriser.h"
#include "platform/Scene.h"

namespace residue {
namespace {

constexpr Color kDefaultBackground{0.04f, 0.11f, 0.29f, 1.0f};  // deep blue
// Root objects with this tag fill the whole output, margins included.
constexpr const char* kBackgroundTag = "WindowBackground";
constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979;

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Shapes larger than this are not made ahead for screens not shown yet:
// filling one takes cairo a millisecond or two when its screen is first
// drawn, and made ahead, it would be kept in memory on every other screen.
constexpr std::int64_t kShapeMadeAheadPixels = 128 * 1024;

// Objects scaled by the scene are drawn from pictures made at a few fixed
// scales, so one that scales smoothly is not rasterised again every frame:
// below its own size, from the picture at its own size (objects grow into
// it as they enter, and each new size of a text costs the font library a
// search); above it, in steps of 2^(1/4), rounded up. At scale 1 the picture
// is exact.
float RasterScale(float objectScale) {
    if (!(objectScale > 1.0f)) return 1.0f;
    return std::exp2(std::ceil(std::log2(std::min(objectScale, 64.0f)) * 4.0f - 1e-3f) / 4.0f);
}

}  // namespace

// Where a rectangle lands on the output: its centre and size in pixels, its
// clockwise turn on screen, and whether it is mirrored.
struct SceneDrawing::Placement {
    float centerX = 0.0f, centerY = 0.0f;
    float width = 0.0f, height = 0.0f;
    float scaleX = 0.0f, scaleY = 0.0f;  // output pixels per local unit along each axis
    double angle = 0.0;
    bool flip = false;
    bool Visible() const { return width >= 0.5f && height >= 0.5f; }
};

SceneDrawing::SceneDrawing(std::string assetRoot, Log& log)
    : pictures_(std::make_unique<PictureRasteriser>(std::move(assetRoot), log)),
      sprites_(std::make_unique<SpriteCache>(*pictures_, retired_)),
      texts_(std::make_unique<TextRasteriser>(*pictures_, iconSets_)),
      textCache_(std::make_unique<TextCache>(*texts_, retired_)) {}

SceneDrawing::~SceneDrawing() = default;

void SceneDrawing::SetIconSets(IconSets iconSets) {
    iconSets_ = std::move(iconSets);
    textCache_->Invalidate();  // icons may have changed
    ++layout_;
}

TextMeasure& SceneDrawing::textMeasure() { return texts_->measure(); }
std::uint64_t SceneDrawing::textBuilds() const { return textCache_->builds(); }
std::size_t SceneDrawing::spriteCount() const { return sprites_->size(); }

std::uint32_t SceneDrawing::BackgroundArgb() const {
    const Color c = scene_ ? scene_->FindColor("backgroundColor").value_or(kDefaultBackground) : kDefaultBackground;
    return 0xFF000000u | (std::uint32_t{Byte(c.r)} << 16) | (std::uint32_t{Byte(c.g)} << 8) | Byte(c.b);
}

void SceneDrawing::BeginFrame(const Scene& scene, int width, int height) {
    if (&scene != scene_) {
        textCache_->Clear();  // labels of another scene: their pictures are gone
        retired_.clear();
        scene_ = &scene;
        screens_.clear();
        hiddenWork_.clear();
        scene.ForEachInHierarchy([&](SceneObject& object) {
            if (object.canvas()) screens_.push_back({&object, 0});
        });
        PlanLayers(scene);
    } else if (PlanChanged(scene)) {
        PlanLayers(scene);
    }
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        fit_ = CanvasFit::For(width, height);
        ++layout_;
    }
    // Another language draws with other faces: those of the last one go.
    if (scene.textLanguage() != lastTextLanguage_) {
        if (!lastTextLanguage_.empty()) texts_->measure().builder().ForgetFonts();
        lastTextLanguage_ = scene.textLanguage();
    }
}

void SceneDrawing::EndFrame() { sprites_->EndFrame(); }

// The layers are the children of background roots, then the interface; they
// change only when roots or background children come or go.
bool SceneDrawing::PlanChanged(const Scene& scene) const {
    std::size_t layer = 0, ui = 0;
    for (const SceneObject* root : scene.roots()) {
        if (!root->CompareTag(kBackgroundTag)) {
            if (ui >= interfaceRoots_.size() || interfaceRoots_[ui] != root) return true;
            ++ui;
            continue;
        }
        if (root->children().empty()) {
            if (layer >= layers_.size() || layers_[layer].root != root || layers_[layer].child) return true;
            ++layer;
        }
        for (const SceneObject* child : root->children()) {
            if (layer >= layers_.size() || layers_[layer].root != root || layers_[layer].child != child) return true;
            ++layer;
        }
    }
    return ui != interfaceRoots_.size() || layer + 1 != layers_.size();
}

void SceneDrawing::PlanLayers(const Scene& scene) {
    layers_.clear();
    interfaceRoots_.clear();
    for (const SceneObject* root : scene.roots()) {
        if (!root->CompareTag(kBackgroundTag)) {
            interfaceRoots_.push_back(root);
            continue;
        }
        if (root->children().empty()) layers_.push_back({root, nullptr, true});
        bool first = true;
        for (const SceneObject* child : root->children()) {
            layers_.push_back({root, child, first});
            first = false;
        }
    }
    layers_.push_back({nullptr, nullptr, true});
    ++layout_;
}

std::uint64_t SceneDrawing::LayerRevision(std::size_t index) const {
    const Layer& layer = layers_[index];
    std::uint64_t revision = scene_->sceneWideRevision();
    if (layer.root) {
        return std::max(revision, layer.child ? std::max(layer.root->revision(), layer.child->subtreeRevision())
                                              : layer.root->subtreeRevision());
    }
    for (const SceneObject* root : interfaceRoots_) revision = std::max(revision, root->subtreeRevision());
    return revision;
}

PixelRect SceneDrawing::CanvasRect() const {
    const int left = static_cast<int>(std::lround(fit_.left)), top = static_cast<int>(std::lround(fit_.top));
    return {left, top, left + static_cast<int>(std::lround(fit_.width)), top + static_cast<int>(std::lround(fit_.height))};
}

PixelRect SceneDrawing::LayerClip(std::size_t index) const {
    const PixelRect output{0, 0, std::max(width_, 0), std::max(height_, 0)};
    if (layers_[index].root) return output;
    // On a window taller than the canvas the interface may reach into the
    // margins above and below it (the shared buttons keep to the bottom
    // edge); beside a canvas narrower than the window nothing shows.
    PixelRect clip = CanvasRect();
    if (fit_.top > 0.0f) {
        clip.y0 = 0;
        clip.y1 = output.y1;
    }
    return clip.Intersection(output);
}

void SceneDrawing::CollectLayer(std::size_t index, std::vector<DrawCommand>& out) {
    const Layer& layer = layers_[index];
    collecting_ = &out;
    if (!layer.root) {
        for (const SceneObject* root : interfaceRoots_) CollectObject(*root, 1.0f);
        collecting_ = nullptr;
        return;
    }
    // Backgrounds cover the whole output, the canvas scaled to cover it, so the
    // margins show the background too.
    const CanvasFit contained = fit_;
    fit_ = CanvasFit::Covering(width_, height_);
    const SceneObject& root = *layer.root;
    const bool shown = root.activeSelf() && !(root.canvas() && !root.canvas()->enabled());
    const float alpha = std::clamp(root.groupAlpha(), 0.0f, 1.0f);
    if (shown && alpha > 0.0f) {
        if (layer.firstOfRoot) CollectOwn(root, alpha);
        if (layer.child) CollectObject(*layer.child, alpha);
        else
            for (const SceneObject* child : root.children()) CollectObject(*child, alpha);
    }
    fit_ = contained;
    collecting_ = nullptr;
}

void SceneDrawing::Emit(const DrawCommand& command) {
    if (collecting_) collecting_->push_back(command);
    if (preparing_) (*preparing_)(command);
}

void SceneDrawing::CollectOwn(const SceneObject& object, float alpha) {
    const Affine world = object.LocalToWorld();
    if (const Image* image = object.image(); image && image->enabled()) DrawImage(object, world, alpha);
    if (const TextLabel* text = object.text(); text && text->enabled() && !text->text().empty()) DrawText(*text, world, alpha);
}

void SceneDrawing::CollectObject(const SceneObject& object, float inheritedAlpha) {
    if (!object.activeSelf()) return;
    if (const Canvas* canvas = object.canvas(); canvas && !canvas->enabled()) return;
    const float alpha = inheritedAlpha * std::clamp(object.groupAlpha(), 0.0f, 1.0f);
    if (alpha <= 0.0f) return;  // nothing under a fully transparent group shows
    CollectOwn(object, alpha);
    for (const SceneObject* child : object.children()) CollectObject(*child, alpha);
}

bool SceneDrawing::PrepareHidden(double budgetSeconds, const std::function<void(const DrawCommand&)>& made) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    if (!scene_ || fit_.scale <= 0.0f) return true;  // not drawn yet: the output size is unknown
    if (hiddenWork_.empty()) {
        // Screens not shown whose content changed since they were made.
        const bool everything = scene_->sceneWideRevision() != preparedSceneWide_;
        preparedSceneWide_ = scene_->sceneWideRevision();
        for (HiddenScreen& screen : screens_) {
            const SceneObject& canvas = *screen.canvas;
            if (canvas.canvas()->enabled() || !canvas.activeInHierarchy()) continue;
            if (!everything && screen.preparedRevision == canvas.subtreeRevision()) continue;
            screen.preparedRevision = canvas.subtreeRevision();
            hiddenWork_.push_back({&canvas, false});
        }
        if (hiddenWork_.empty()) {
            // Once per language, when every screen has been made: the fonts
            // that made them (the language chooser's names need faces of
            // other scripts) are let go; drawing needs only their pictures,
            // and a text made later loads what it needs.
            if (fontsLetGoFor_ != lastTextLanguage_) {
                texts_->measure().builder().ForgetFonts();
                fontsLetGoFor_ = lastTextLanguage_;
            }
            return false;
        }
    }
    // Object by object, as each would be drawn once its screen is shown, at
    // full alpha (screens often fade in from nothing); the commands are handed
    // on. Of objects that are off (panels that open later) only the texts are
    // made, which makes the fonts and sizes they need ready.
    preparing_ = &made;
    while (!hiddenWork_.empty()) {
        const auto [object, textsOnly] = hiddenWork_.back();
        hiddenWork_.pop_back();
        const bool off = textsOnly || !object->activeSelf();
        const Affine world = object->LocalToWorld();
        if (!off)
            if (const Image* image = object->image(); image && image->enabled()) DrawImage(*object, world, 1.0f);
        if (const TextLabel* text = object->text(); text && text->enabled() && !text->text().empty())
            DrawText(*text, world, 1.0f);
        for (auto child = object->children().rbegin(); child != object->children().rend(); ++child) {
            const Canvas* canvas = (*child)->canvas();
            if (!canvas || canvas->enabled()) hiddenWork_.push_back({*child, off});
        }
        if (std::chrono::duration<double>(Clock::now() - start).count() > budgetSeconds) break;
    }
    preparing_ = nullptr;
    return !hiddenWork_.empty();
}

SceneDrawing::Placement SceneDrawing::Place(const Affine& world, Vec2 origin, Vec2 size) const {
    Placement p;
    const Vec2 center = fit_.CanvasToPixels(world.Apply({origin.x + size.x * 0.5f, origin.y + size.y * 0.5f}));
    p.centerX = center.x;
    p.centerY = center.y;
    p.scaleX = std::hypot(world.a, world.b) * fit_.scale;
    p.scaleY = std::hypot(world.c, world.d) * fit_.scale;
    p.width = std::abs(size.x) * p.scaleX;
    p.height = std::abs(size.y) * p.scaleY;
    // Counter-clockwise in canvas terms (y up) is clockwise negative on screen (y down).
    p.angle = -std::atan2(world.b, world.a) * kRadiansToDegrees;
    p.flip = world.a * world.d - world.b * world.c < 0.0f;
    return p;
}

void SceneDrawing::DrawRaster(Raster raster, const Placement& place, Color color, float alpha) {
    if (!raster.surface || !place.Visible()) return;
    const float a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    if (a <= 0.0f && !preparing_) return;
    DrawCommand c;
    c.raster = raster;
    c.tint = {Byte(color.r), Byte(color.g), Byte(color.b), Byte(a)};
    c.geometry.x = place.centerX - place.width * 0.5f;
    c.geometry.y = place.centerY - place.height * 0.5f;
    c.geometry.w = place.width;
    c.geometry.h = place.height;
    c.geometry.angle = place.angle;
    c.geometry.centerX = place.width * 0.5f;
    c.geometry.centerY = place.height * 0.5f;
    c.geometry.flip = place.flip;
    Emit(c);
}

void SceneDrawing::DrawImage(const SceneObject& object, const Affine& world, float alpha) {
    const Image& image = *object.image();
    const SpriteInfo* sprite = object.scene().sprite(image.sprite());
    if (!sprite) {
        if (image.sprite() != kNoSprite)
            pictures_->ReportOnce("sprite-id:" + object.name(), "Image " + object.name() + " shows sprite " +
                                                                   std::to_string(image.sprite()) + ", which the scene lacks");
        return;
    }
    const Vec2 size = object.rectSize();
    const Vec2 pivot = object.pivot();
    Vec2 origin{-pivot.x * size.x, -pivot.y * size.y};
    Vec2 drawn = size;
    if (image.preserveAspect && sprite->naturalSize.x > 0.0f && sprite->naturalSize.y > 0.0f && size.x > 0.0f && size.y > 0.0f) {
        // The largest rectangle of the picture's proportion that fits, centred.
        const float aspect = sprite->naturalSize.x / sprite->naturalSize.y;
        if (size.x / size.y > aspect) drawn.x = size.y * aspect;
        else drawn.y = size.x / aspect;
        origin = {origin.x + (size.x - drawn.x) * 0.5f, origin.y + (size.y - drawn.y) * 0.5f};
    }
    const Placement place = Place(world, origin, drawn);
    // Screens being prepared make the pictures their objects grow into, however small now.
    if ((!place.Visible() && !preparing_) || fit_.scale <= 0.0f) return;
    // At scale 1 the picture is made at the exact size drawn (so rounded
    // corners keep their radius); a shrunken object is drawn from it.
    const float scaleX = RasterScale(place.scaleX / fit_.scale), scaleY = RasterScale(place.scaleY / fit_.scale);
    const int rasterWidth = static_cast<int>(std::lround(std::abs(drawn.x) * fit_.scale * scaleX));
    const int rasterHeight = static_cast<int>(std::lround(std::abs(drawn.y) * fit_.scale * scaleY));
    const float rasterPixelsPerUnit = fit_.scale * std::sqrt(scaleX * scaleY);
    if (preparing_ && std::int64_t{rasterWidth} * rasterHeight > kShapeMadeAheadPixels && sprites_->Source(*sprite).IsShape())
        return;
    const Raster picture = sprites_->Picture(*sprite, rasterWidth, rasterHeight, rasterPixelsPerUnit);
    if (!picture.surface || !place.Visible()) return;
    const float pixelsPerUnit = std::sqrt(place.scaleX * place.scaleY);
    const float imageAlpha = alpha * image.color().a;
    if (object.outlineCount() > 0) DrawOutlines(object, place, picture, imageAlpha, pixelsPerUnit);
    DrawRaster(picture, place, image.color(), alpha);
}

// Outlines lie behind the picture: an exact ring around shapes, otherwise the
// picture's silhouette in the outline colour shifted all around.
void SceneDrawing::DrawOutlines(const SceneObject& object, const Placement& place, Raster picture, float alpha,
                                float pixelsPerUnit) {
    const SpriteInfo* sprite = object.scene().sprite(object.image()->sprite());
    const bool shape = sprites_->Source(*sprite).IsShape();
    for (int i = 0; i < object.outlineCount(); ++i) {
        const Outline& outline = *object.outline(i);
        const int border = static_cast<int>(std::lround(outline.width() * pixelsPerUnit));
        if (border <= 0) continue;
        if (shape) {
            const Raster ring = sprites_->Ring(*sprite, static_cast<int>(std::lround(place.width)),
                                               static_cast<int>(std::lround(place.height)), border, pixelsPerUnit);
            Placement around = place;
            around.width += 2.0f * static_cast<float>(border);
            around.height += 2.0f * static_cast<float>(border);
            DrawRaster(ring, around, outline.color(), alpha);
            continue;
        }
        const double radians = -place.angle / kRadiansToDegrees;
        for (int step = 0; step < 8; ++step) {
            const double direction = step * 3.14159265358979 / 4.0 + radians;
            Placement shifted = place;
            shifted.centerX += static_cast<float>(std::cos(direction) * border);
            shifted.centerY -= static_cast<float>(std::sin(direction) * border);
            DrawRaster(picture, shifted, outline.color(), alpha);
        }
    }
}

void SceneDrawing::DrawText(const TextLabel& label, const Affine& world, float alpha) {
    const SceneObject& object = label.owner();
    const Vec2 box = object.rectSize();
    if (box.x <= 0.0f || box.y <= 0.0f) return;
    const Vec2 pivot = object.pivot();
    const Placement place = Place(world, {-pivot.x * box.x, -pivot.y * box.y}, box);
    if (!place.Visible() && !preparing_) return;
    if (fit_.scale <= 0.0f) return;
    const float bucket = fit_.scale * RasterScale(std::max(place.scaleX, place.scaleY) / fit_.scale);
    const Color color = label.color();
    const float a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    if (a <= 0.0f && !preparing_) return;
    const std::uint32_t rgb =
        (std::uint32_t{Byte(color.r)} << 16) | (std::uint32_t{Byte(color.g)} << 8) | std::uint32_t{Byte(color.b)};
    const TextRaster text = textCache_->Get(label, box, bucket, rgb, object.scene().textLanguage());
    if (!text.raster.surface || !place.Visible()) return;

    // The geometry is the whole picture's; a picture kept cut is placed within it.
    const InkFrame& frame = text.raster.frame;
    const int pictureWidth = frame.cut() ? frame.width : cairo_image_surface_get_width(text.raster.surface);
    const int pictureHeight = frame.cut() ? frame.height : cairo_image_surface_get_height(text.raster.surface);
    const float kx = place.scaleX / bucket, ky = place.scaleY / bucket;
    DrawCommand c;
    c.raster = text.raster;
    c.tint.a = Byte(a);
    // Turn about the box's centre, which need not be the picture's centre when text overflows.
    c.geometry.centerX = (text.boxLeft + box.x * bucket * 0.5f) * kx;
    c.geometry.centerY = (text.boxTop + box.y * bucket * 0.5f) * ky;
    c.geometry.x = place.centerX - c.geometry.centerX;
    c.geometry.y = place.centerY - c.geometry.centerY;
    c.geometry.w = static_cast<float>(pictureWidth) * kx;
    c.geometry.h = static_cast<float>(pictureHeight) * ky;
    c.geometry.angle = place.angle;
    c.geometry.flip = place.flip;
    Emit(c);
}

}  // namespace residue
