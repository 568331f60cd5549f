#include "host/render/SceneRenderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include <SDL.h>

#include "host/render/PictureRasteriser.h"
#include "host/render/SpriteCache.h"
#include "host/render/SpriteSource.h"
#include "host/render/SurfaceTexture.h"
#include "host/render/TextRasteriser.h"
#include "platform/Scene.h"

namespace residue {
namespace {

constexpr Color kDefaultBackground{0.04f, 0.11f, 0.29f, 1.0f};  // deep blue
// Root objects with this tag fill the whole output, margins included.
constexpr const char* kBackgroundTag = "WindowBackground";
constexpr double kRadiansToDegrees = 180.0 / 3.14159265358979;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Objects scaled by the scene are drawn from textures made at a few fixed
// scales (steps of 2^(1/4), rounded up), so one that scales smoothly is not
// rasterised again every frame; at scale 1 the texture is exact.
float ScaleBucket(float objectScale) {
    const float clamped = std::max(objectScale, 1.0f / 64.0f);
    return std::exp2(std::ceil(std::log2(clamped) * 4.0f - 1e-3f) / 4.0f);
}

// Pixels around a command's exact rectangle that it may still touch: the
// software renderer rounds positions and sizes, and turns about whole pixels.
constexpr float kBoundsMargin = 3.0f;

// The pixels a copy into `dst`, turned by `angle` degrees about `center`, can touch.
PixelRect CopyBounds(const SDL_FRect& dst, double angle, SDL_FPoint center) {
    float minX = dst.x, maxX = dst.x + dst.w, minY = dst.y, maxY = dst.y + dst.h;
    if (angle != 0.0) {
        const double radians = angle / kRadiansToDegrees;
        const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
        const float px = dst.x + center.x, py = dst.y + center.y;
        const float xs[2] = {dst.x - px, dst.x + dst.w - px};
        const float ys[2] = {dst.y - py, dst.y + dst.h - py};
        minX = minY = 1e30f;
        maxX = maxY = -1e30f;
        for (const float x : xs) {
            for (const float y : ys) {
                const float rx = px + x * c - y * s, ry = py + x * s + y * c;
                minX = std::min(minX, rx);
                maxX = std::max(maxX, rx);
                minY = std::min(minY, ry);
                maxY = std::max(maxY, ry);
            }
        }
    }
    auto whole = [](float v) {
        constexpr float kFar = 1e6f;  // keeps absurd sizes inside int range
        return static_cast<int>(std::clamp(v, -kFar, kFar));
    };
    return {whole(std::floor(minX - kBoundsMargin)), whole(std::floor(minY - kBoundsMargin)),
            whole(std::ceil(maxX + kBoundsMargin)), whole(std::ceil(maxY + kBoundsMargin))};
}

SDL_Rect ToSdl(const PixelRect& r) { return {r.x0, r.y0, r.Width(), r.Height()}; }

}  // namespace

// One copy of a texture onto the output, as SDL_RenderCopyExF takes it.
struct SceneRenderer::Command {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;  // tells apart textures that reuse an address
    SDL_FRect dst{};
    double angle = 0.0;
    SDL_FPoint center{};
    bool hasCenter = false;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    PixelRect bounds;  // what it may touch, within the clip of its layer
    // Whether drawing it cut by a clip gives the same pixels as drawing it
    // whole: true for turned copies and copies at the texture's own size.
    bool cutSafe = false;

    // The software renderer places a copy at the whole pixel its position
    // truncates to, so a picture that moved by less than that draws the same.
    bool SameDrawing(const Command& o) const {
        return texture == o.texture && serial == o.serial && static_cast<int>(dst.x) == static_cast<int>(o.dst.x) &&
               static_cast<int>(dst.y) == static_cast<int>(o.dst.y) &&
               dst.w == o.dst.w && dst.h == o.dst.h && angle == o.angle && hasCenter == o.hasCenter &&
               (!hasCenter || (center.x == o.center.x && center.y == o.center.y)) && flip == o.flip && r == o.r &&
               g == o.g && b == o.b && a == o.a;
    }
};

// One cached layer: which part of the scene it draws, the commands it was
// last drawn with, and its pixels: the layers under it with it drawn over them.
struct SceneRenderer::Layer {
    const SceneObject* root = nullptr;   // a background root, or null for the interface
    const SceneObject* child = nullptr;  // the root's child drawn as this layer, or null for all of it
    bool firstOfRoot = true;             // draws the root's own picture and text
    std::uint64_t drawnRevision = 0;     // 0 until drawn
    std::vector<const SceneObject*> interfaceRoots;  // the roots the interface layer was drawn from
    std::vector<Command> commands;
    std::vector<Command> previous;
    SDL_Texture* target = nullptr;
    std::vector<std::uint32_t> pixels;
};

// Where a rectangle lands on the output: its centre and size in pixels, its
// clockwise turn on screen, and whether it is mirrored.
struct SceneRenderer::Placement {
    float centerX = 0.0f, centerY = 0.0f;
    float width = 0.0f, height = 0.0f;
    float scaleX = 0.0f, scaleY = 0.0f;  // output pixels per local unit along each axis
    double angle = 0.0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool Visible() const { return width >= 0.5f && height >= 0.5f; }
};

struct SceneRenderer::TextEntry {
    SDL_Texture* texture = nullptr;
    std::uint64_t layoutRevision = 0;
    Vec2 box;
    Uint8 r = 0, g = 0, b = 0;
    float bucket = 0.0f;
    std::string language;
    std::string text;
    float boxLeft = 0.0f, boxTop = 0.0f;
    std::uint64_t serial = 0;
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string assetRoot, Log& log)
    : renderer_(renderer),
      pictures_(std::make_unique<PictureRasteriser>(std::move(assetRoot), log)),
      sprites_(std::make_unique<SpriteCache>(renderer, *pictures_)),
      texts_(std::make_unique<TextRasteriser>(*pictures_, iconSets_)) {}

SceneRenderer::~SceneRenderer() {
    ResetLayers();
    ClearTextCache();
}

void SceneRenderer::ClearTextCache() {
    for (auto& [label, entry] : textCache_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textCache_.clear();
}

void SceneRenderer::ResetLayers() {
    for (Layer& layer : layers_)
        if (layer.target) SDL_DestroyTexture(layer.target);
    layers_.clear();
    lastOutput_ = nullptr;
}

void SceneRenderer::SetIconSets(IconSets iconSets) {
    iconSets_ = std::move(iconSets);
    for (auto& [label, entry] : textCache_) entry.layoutRevision = 0;  // icons may have changed
    ResetLayers();
}

TextMeasure& SceneRenderer::textMeasure() { return texts_->measure(); }

std::size_t SceneRenderer::spriteTextureCount() const { return sprites_->size(); }

bool SceneRenderer::NeedsRedraw(const Scene& scene) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return &scene != lastScene_ || scene.revision() != lastRevision_ || width != lastWidth_ || height != lastHeight_;
}

void SceneRenderer::BeginFrame(const Scene& scene, int width, int height) {
    fit_ = CanvasFit::For(width, height);
    if (&scene != lastScene_) {
        ClearTextCache();  // labels of another scene
        ResetLayers();
    }
    // Another language draws with other faces: those of the last one go.
    if (scene.textLanguage() != lastTextLanguage_) {
        if (!lastTextLanguage_.empty()) texts_->measure().builder().ForgetFonts();
        lastTextLanguage_ = scene.textLanguage();
    }
}

PixelRect SceneRenderer::CanvasRect() const {
    const int left = static_cast<int>(std::lround(fit_.left)), top = static_cast<int>(std::lround(fit_.top));
    return {left, top, left + static_cast<int>(std::lround(fit_.width)), top + static_cast<int>(std::lround(fit_.height))};
}

SceneRenderer::Layer SceneRenderer::MakeLayer(const SceneObject* root, const SceneObject* child, bool firstOfRoot) {
    Layer layer;
    layer.root = root;
    layer.child = child;
    layer.firstOfRoot = firstOfRoot;
    return layer;
}

// Each child of a background root is a layer; everything else is the interface.
void SceneRenderer::PlanLayers(const Scene& scene) {
    std::size_t index = 0;
    bool same = true;
    auto plan = [&](const SceneObject* root, const SceneObject* child, bool firstOfRoot) {
        if (index < layers_.size()) {
            const Layer& l = layers_[index];
            same = same && l.root == root && l.child == child && l.firstOfRoot == firstOfRoot;
        } else {
            same = false;
        }
        ++index;
    };
    for (const SceneObject* root : scene.roots()) {
        if (!root->CompareTag(kBackgroundTag)) continue;
        if (root->children().empty()) plan(root, nullptr, true);
        bool first = true;
        for (const SceneObject* child : root->children()) {
            plan(root, child, first);
            first = false;
        }
    }
    plan(nullptr, nullptr, true);
    if (same && index == layers_.size()) return;

    ResetLayers();
    for (const SceneObject* root : scene.roots()) {
        if (!root->CompareTag(kBackgroundTag)) continue;
        if (root->children().empty()) layers_.push_back(MakeLayer(root, nullptr, true));
        bool first = true;
        for (const SceneObject* child : root->children()) {
            layers_.push_back(MakeLayer(root, child, first));
            first = false;
        }
    }
    layers_.push_back(MakeLayer(nullptr, nullptr, true));
}

std::uint64_t SceneRenderer::LayerRevision(const Scene& scene, const Layer& layer) const {
    std::uint64_t revision = scene.sceneWideRevision();
    if (layer.root) {
        revision = std::max(revision, layer.child ? std::max(layer.root->revision(), layer.child->subtreeRevision())
                                                  : layer.root->subtreeRevision());
        return revision;
    }
    for (const SceneObject* root : scene.roots())
        if (!root->CompareTag(kBackgroundTag)) revision = std::max(revision, root->subtreeRevision());
    return revision;
}

void SceneRenderer::CollectLayer(Layer& layer) {
    const int width = fit_.windowWidth, height = fit_.windowHeight;
    const PixelRect output{0, 0, width, height};
    if (!layer.root) {
        // The interface: the canvas scaled to fit, cut at its edges.
        collectClip_ = CanvasRect().Intersection(output);
        const Scene* scene = lastScene_;
        layer.interfaceRoots.clear();
        for (const SceneObject* root : scene->roots()) {
            if (root->CompareTag(kBackgroundTag)) continue;
            layer.interfaceRoots.push_back(root);
            CollectObject(*root, 1.0f);
        }
        return;
    }
    // Backgrounds cover the whole output, the canvas scaled to cover it, so the
    // margins show the background too.
    collectClip_ = output;
    const CanvasFit contained = fit_;
    fit_ = CanvasFit::Covering(width, height);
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
}

void SceneRenderer::Draw(const Scene& scene) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    BeginFrame(scene, width, height);
    lastScene_ = &scene;
    PlanLayers(scene);

    const Color background = scene.FindColor("backgroundColor").value_or(kDefaultBackground);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderClear(renderer_);

    // Straight onto the output, layer by layer, in the layers' own clips.
    std::vector<Command> commands;
    for (Layer& layer : layers_) {
        commands.clear();
        collecting_ = &commands;
        CollectLayer(layer);
        collecting_ = nullptr;
        if (!layer.root) {
            // Whatever lies outside the canvas stays hidden behind the margins.
            const SDL_Rect canvas = ToSdl(CanvasRect());
            SDL_RenderSetClipRect(renderer_, &canvas);
        }
        Execute(commands, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        layer.drawnRevision = 0;  // the layer's own pixels were not kept
    }
    sprites_->EndFrame();

    lastRevision_ = scene.revision();
    lastWidth_ = width;
    lastHeight_ = height;
}

// Grows each rectangle until every command of the layer that it touches and
// that cannot be cut lies wholly inside: the software renderer samples a
// scaled, unturned copy a little differently when a clip cuts it.
// Overlapping rectangles are joined: the software renderer turns a picture
// whole for every copy, so drawing one twice costs more than the pixels saved.
void SceneRenderer::CloseDamage(const Layer& layer, std::vector<PixelRect>& rects) const {
    const PixelRect output{0, 0, layerWidth_, layerHeight_};
    for (PixelRect& r : rects) r = r.Intersection(output);
    for (bool grown = true; grown;) {
        grown = false;
        MergeDamage(rects);
        for (PixelRect& r : rects) {
            for (const Command& c : layer.commands) {
                if (!c.cutSafe && c.bounds.Intersects(r) && !r.Contains(c.bounds)) {
                    r = r.Union(c.bounds).Intersection(output);
                    grown = true;
                }
            }
        }
    }
}

// Redraws the layer within `area`: the layer under it (or the background
// colour) first, then the commands that touch the area; the result is copied
// into the layer's pixels.
bool SceneRenderer::RedrawArea(Layer& layer, const PixelRect& area, const Layer* under) {
    if (!layer.target) {
        layer.target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layerWidth_,
                                         layerHeight_);
        if (!layer.target) return false;
        layer.pixels.assign(static_cast<std::size_t>(layerWidth_) * static_cast<std::size_t>(layerHeight_), 0u);
    }
    if (SDL_SetRenderTarget(renderer_, layer.target) != 0) return false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect sdlArea = ToSdl(area);
    std::uint32_t* first = layer.pixels.data() + static_cast<std::ptrdiff_t>(area.y0) * layerWidth_ + area.x0;
    if (under) {
        // A layer is drawn onto the one under it, in the order a full redraw keeps.
        const std::uint32_t* below = under->pixels.data() + (first - layer.pixels.data());
        SDL_UpdateTexture(layer.target, &sdlArea, below, layerWidth_ * 4);
    } else {
        const Color background = lastScene_->FindColor("backgroundColor").value_or(kDefaultBackground);
        SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
        SDL_RenderFillRect(renderer_, &sdlArea);
    }
    const PixelRect clip = layer.root ? area : area.Intersection(CanvasRect());
    if (!clip.Empty()) {
        const SDL_Rect sdlClip = ToSdl(clip);
        SDL_RenderSetClipRect(renderer_, &sdlClip);
        Execute(layer.commands, &clip);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_RenderReadPixels(renderer_, &sdlArea, SDL_PIXELFORMAT_ARGB8888, first, layerWidth_ * 4);
    SDL_SetRenderTarget(renderer_, nullptr);
    layerPixelsDrawn_ += static_cast<std::uint64_t>(area.Area());
    return true;
}

const std::vector<PixelRect>& SceneRenderer::DrawLayered(const Scene& scene, const PixelView& output) {
    damage_.clear();
    BeginFrame(scene, output.width, output.height);
    lastScene_ = &scene;
    if (output.width != layerWidth_ || output.height != layerHeight_ || output.pixels != lastOutput_) ResetLayers();
    layerWidth_ = output.width;
    layerHeight_ = output.height;
    PlanLayers(scene);
    const bool everything = lastOutput_ == nullptr;
    const PixelRect whole{0, 0, output.width, output.height};

    // Each layer holds everything up to itself, drawn in the order a full
    // redraw keeps, so a place redrawn in one is redrawn in every layer above:
    // `damage_` carries those places upwards.
    const Layer* below = nullptr;
    for (Layer& layer : layers_) {
        const std::uint64_t revision = LayerRevision(scene, layer);
        bool rootsMoved = false;
        if (!layer.root) {
            std::size_t i = 0;
            for (const SceneObject* root : scene.roots()) {
                if (root->CompareTag(kBackgroundTag)) continue;
                rootsMoved = rootsMoved || i >= layer.interfaceRoots.size() || layer.interfaceRoots[i] != root;
                ++i;
            }
            rootsMoved = rootsMoved || i != layer.interfaceRoots.size();
        }
        layerDamage_.assign(damage_.begin(), damage_.end());
        if (everything || layer.drawnRevision != revision || rootsMoved) {
            std::swap(layer.previous, layer.commands);
            layer.commands.clear();
            collecting_ = &layer.commands;
            CollectLayer(layer);
            collecting_ = nullptr;
            // What changed: every command that differs from the one drawn in its place before.
            if (everything || layer.drawnRevision == 0 || !layer.target) {
                layerDamage_.push_back(whole);
            } else {
                const std::size_t common = std::min(layer.previous.size(), layer.commands.size());
                for (std::size_t i = 0; i < common; ++i)
                    if (!layer.commands[i].SameDrawing(layer.previous[i]))
                        layerDamage_.push_back(layer.previous[i].bounds.Union(layer.commands[i].bounds));
                for (std::size_t i = common; i < layer.previous.size(); ++i) layerDamage_.push_back(layer.previous[i].bounds);
                for (std::size_t i = common; i < layer.commands.size(); ++i) layerDamage_.push_back(layer.commands[i].bounds);
            }
            layer.drawnRevision = revision;
        }
        CloseDamage(layer, layerDamage_);
        for (const PixelRect& area : layerDamage_) {
            if (!RedrawArea(layer, area, below)) {
                layer.drawnRevision = 0;  // could not be drawn: everything again next time
                continue;
            }
            damage_.push_back(area);
        }
        MergeDamage(damage_);
        below = &layer;
    }

    // The top layer holds the whole picture.
    const Layer& top = layers_.back();
    if (top.target) {
        const PixelView picture{const_cast<std::uint32_t*>(top.pixels.data()), layerWidth_, layerHeight_, layerWidth_};
        for (const PixelRect& rect : damage_) {
            CopyArea(picture, output, rect);
            pixelsComposed_ += static_cast<std::uint64_t>(rect.Area());
        }
    }
    sprites_->EndFrame();
    lastOutput_ = output.pixels;
    lastRevision_ = scene.revision();
    return damage_;
}

void SceneRenderer::Push(Command command) {
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(command.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    command.cutSafe = command.angle != 0.0 ||
                      (command.flip == SDL_FLIP_NONE && command.dst.w == static_cast<float>(textureWidth) &&
                       command.dst.h == static_cast<float>(textureHeight));
    command.bounds = CopyBounds(command.dst, command.angle,
                                command.hasCenter ? command.center : SDL_FPoint{command.dst.w * 0.5f, command.dst.h * 0.5f})
                         .Intersection(collectClip_);
    if (collecting_) collecting_->push_back(command);
}

void SceneRenderer::Execute(const std::vector<Command>& commands, const PixelRect* only) {
    for (const Command& c : commands) {
        if (only && !c.bounds.Intersects(*only)) continue;
        SDL_SetTextureColorMod(c.texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(c.texture, c.a);
        SDL_RenderCopyExF(renderer_, c.texture, nullptr, &c.dst, c.angle, c.hasCenter ? &c.center : nullptr, c.flip);
    }
}

void SceneRenderer::CollectOwn(const SceneObject& object, float alpha) {
    const Affine world = object.LocalToWorld();
    if (const Image* image = object.image(); image && image->enabled()) DrawImage(object, world, alpha);
    if (const TextLabel* text = object.text(); text && text->enabled() && !text->text().empty()) DrawText(*text, world, alpha);
}

void SceneRenderer::CollectObject(const SceneObject& object, float inheritedAlpha) {
    if (!object.activeSelf()) return;
    if (const Canvas* canvas = object.canvas(); canvas && !canvas->enabled()) return;
    const float alpha = inheritedAlpha * std::clamp(object.groupAlpha(), 0.0f, 1.0f);
    if (alpha <= 0.0f) return;  // nothing under a fully transparent group shows
    CollectOwn(object, alpha);
    for (const SceneObject* child : object.children()) CollectObject(*child, alpha);
}

bool SceneRenderer::PrepareHidden(const Scene& scene, double budgetSeconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    if (lastScene_ != &scene || fit_.scale <= 0.0f) return true;  // not drawn yet: the output size is unknown
    if (hiddenWork_.empty()) {
        // Everything under a disabled canvas, as it would be drawn once shown.
        scene.ForEachInHierarchy([&](SceneObject& object) {
            if (object.canvas() && !object.canvas()->enabled() && object.activeInHierarchy()) hiddenWork_.push_back(&object);
        });
        if (hiddenWork_.empty()) return false;
    }
    collectClip_ = CanvasRect();
    while (!hiddenWork_.empty()) {
        const SceneObject& object = *hiddenWork_.back();
        hiddenWork_.pop_back();
        // Building the commands builds their textures; the commands are thrown away.
        if (object.activeSelf()) {
            CollectOwn(object, 1.0f);
            for (const SceneObject* child : object.children()) CollectObject(*child, 1.0f);
        }
        if (std::chrono::duration<double>(Clock::now() - start).count() > budgetSeconds) return !hiddenWork_.empty();
    }
    return false;
}

SceneRenderer::Placement SceneRenderer::Place(const Affine& world, Vec2 origin, Vec2 size) const {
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
    if (world.a * world.d - world.b * world.c < 0.0f) p.flip = SDL_FLIP_VERTICAL;
    return p;
}

void SceneRenderer::DrawTexture(SDL_Texture* texture, std::uint64_t serial, const Placement& place, Color color,
                                float alpha) {
    if (!texture || !place.Visible()) return;
    const float a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    Command c;
    c.texture = texture;
    c.serial = serial;
    c.r = Byte(color.r);
    c.g = Byte(color.g);
    c.b = Byte(color.b);
    c.a = Byte(a);
    c.dst = SDL_FRect{place.centerX - place.width * 0.5f, place.centerY - place.height * 0.5f, place.width, place.height};
    c.angle = place.angle;
    c.flip = place.flip;
    Push(c);
}

void SceneRenderer::DrawImage(const SceneObject& object, const Affine& world, float alpha) {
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
    if (!place.Visible()) return;
    const float pixelsPerUnit = std::sqrt(place.scaleX * place.scaleY);
    // Rounded rectangles are made at the exact size so their corners keep their radius.
    int rasterWidth = static_cast<int>(std::lround(place.width));
    int rasterHeight = static_cast<int>(std::lround(place.height));
    if (sprites_->Source(*sprite).kind != SpriteKind::RoundRect && fit_.scale > 0.0f) {
        rasterWidth = static_cast<int>(std::lround(std::abs(drawn.x) * fit_.scale * ScaleBucket(place.scaleX / fit_.scale)));
        rasterHeight = static_cast<int>(std::lround(std::abs(drawn.y) * fit_.scale * ScaleBucket(place.scaleY / fit_.scale)));
    }
    SDL_Texture* picture = sprites_->Picture(*sprite, rasterWidth, rasterHeight, pixelsPerUnit);
    if (!picture) return;
    const std::uint64_t serial = sprites_->lastSerial();
    const float imageAlpha = alpha * image.color().a;
    if (object.outlineCount() > 0) DrawOutlines(object, place, picture, serial, imageAlpha, pixelsPerUnit);
    DrawTexture(picture, serial, place, image.color(), alpha);
}

// Outlines lie behind the picture: an exact ring around shapes, otherwise the
// picture's silhouette in the outline colour shifted all around.
void SceneRenderer::DrawOutlines(const SceneObject& object, const Placement& place, SDL_Texture* picture,
                                 std::uint64_t serial, float alpha, float pixelsPerUnit) {
    const SpriteInfo* sprite = object.scene().sprite(object.image()->sprite());
    const bool shape = sprites_->Source(*sprite).IsShape();
    for (int i = 0; i < object.outlineCount(); ++i) {
        const Outline& outline = *object.outline(i);
        const int border = static_cast<int>(std::lround(outline.width() * pixelsPerUnit));
        if (border <= 0) continue;
        if (shape) {
            SDL_Texture* ring = sprites_->Ring(*sprite, static_cast<int>(std::lround(place.width)),
                                               static_cast<int>(std::lround(place.height)), border, pixelsPerUnit);
            Placement around = place;
            around.width += 2.0f * static_cast<float>(border);
            around.height += 2.0f * static_cast<float>(border);
            DrawTexture(ring, sprites_->lastSerial(), around, outline.color(), alpha);
            continue;
        }
        const double radians = -place.angle / kRadiansToDegrees;
        for (int step = 0; step < 8; ++step) {
            const double direction = step * 3.14159265358979 / 4.0 + radians;
            Placement shifted = place;
            shifted.centerX += static_cast<float>(std::cos(direction) * border);
            shifted.centerY -= static_cast<float>(std::sin(direction) * border);
            DrawTexture(picture, serial, shifted, outline.color(), alpha);
        }
    }
}

void SceneRenderer::DrawText(const TextLabel& label, const Affine& world, float alpha) {
    const SceneObject& object = label.owner();
    const Vec2 box = object.rectSize();
    if (box.x <= 0.0f || box.y <= 0.0f) return;
    const Vec2 pivot = object.pivot();
    const Placement place = Place(world, {-pivot.x * box.x, -pivot.y * box.y}, box);
    if (!place.Visible()) return;
    const float bucket = fit_.scale * ScaleBucket(std::max(place.scaleX, place.scaleY) / fit_.scale);
    const Color color = label.color();
    const Uint8 r = Byte(color.r), g = Byte(color.g), b = Byte(color.b);
    const std::string& language = object.scene().textLanguage();
    const float a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    if (a <= 0.0f) return;

    TextEntry& entry = textCache_[&label];
    if (!entry.texture || entry.layoutRevision != label.layoutRevision() || !(entry.box == box) || entry.r != r ||
        entry.g != g || entry.b != b || entry.bucket != bucket || entry.language != language || entry.text != label.text()) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
        const TextPicture picture = texts_->Render(label, box, bucket);
        entry = TextEntry{TextureFromSurface(renderer_, picture.surface.get()), label.layoutRevision(), box, r, g, b,
                          bucket, language, label.text(), picture.boxLeft, picture.boxTop, ++textSerial_};
        ++textBuilds_;
    }
    if (!entry.texture) return;

    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(entry.texture, nullptr, nullptr, &textureWidth, &textureHeight);
    const float kx = place.scaleX / bucket, ky = place.scaleY / bucket;
    // Turn about the box's centre, which need not be the picture's centre when text overflows.
    const SDL_FPoint center{(entry.boxLeft + box.x * bucket * 0.5f) * kx, (entry.boxTop + box.y * bucket * 0.5f) * ky};
    const SDL_FRect dst{place.centerX - center.x, place.centerY - center.y, static_cast<float>(textureWidth) * kx,
                        static_cast<float>(textureHeight) * ky};
    Command c;
    c.texture = entry.texture;
    c.serial = entry.serial;
    c.a = Byte(a);
    c.dst = dst;
    c.angle = place.angle;
    c.center = center;
    c.hasCenter = true;
    c.flip = place.flip;
    Push(c);
}

}  // namespace residue
