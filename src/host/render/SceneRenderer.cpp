#include "host/render/SceneRenderer.h"

#include <algorithm>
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

}  // namespace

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
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string assetRoot, Log& log)
    : renderer_(renderer),
      pictures_(std::make_unique<PictureRasteriser>(std::move(assetRoot), log)),
      sprites_(std::make_unique<SpriteCache>(renderer, *pictures_)),
      texts_(std::make_unique<TextRasteriser>(*pictures_, iconSets_)) {}

SceneRenderer::~SceneRenderer() { ClearTextCache(); }

void SceneRenderer::ClearTextCache() {
    for (auto& [label, entry] : textCache_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    textCache_.clear();
}

void SceneRenderer::SetIconSets(IconSets iconSets) {
    iconSets_ = std::move(iconSets);
    for (auto& [label, entry] : textCache_) entry.layoutRevision = 0;  // icons may have changed
}

TextMeasure& SceneRenderer::textMeasure() { return texts_->measure(); }

std::size_t SceneRenderer::spriteTextureCount() const { return sprites_->size(); }

bool SceneRenderer::NeedsRedraw(const Scene& scene) const {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    return &scene != lastScene_ || scene.revision() != lastRevision_ || width != lastWidth_ || height != lastHeight_;
}

void SceneRenderer::Draw(const Scene& scene) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    fit_ = CanvasFit::For(width, height);
    if (&scene != lastScene_) ClearTextCache();  // labels of another scene

    const Color background = scene.FindColor("backgroundColor").value_or(kDefaultBackground);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(background.r), Byte(background.g), Byte(background.b), 255);
    SDL_RenderClear(renderer_);

    // Objects tagged as the background are drawn over the whole output, the
    // canvas scaled to cover it, so the margins show the background too.
    const CanvasFit contained = fit_;
    fit_ = CanvasFit::Covering(width, height);
    for (const SceneObject* root : scene.roots()) {
        if (root->CompareTag(kBackgroundTag)) DrawObject(*root, 1.0f);
    }
    fit_ = contained;

    // Whatever else lies outside the canvas stays hidden behind the margins.
    const SDL_Rect canvas{static_cast<int>(std::lround(fit_.left)), static_cast<int>(std::lround(fit_.top)),
                          static_cast<int>(std::lround(fit_.width)), static_cast<int>(std::lround(fit_.height))};
    SDL_RenderSetClipRect(renderer_, &canvas);
    for (const SceneObject* root : scene.roots()) {
        if (!root->CompareTag(kBackgroundTag)) DrawObject(*root, 1.0f);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    sprites_->EndFrame();

    lastScene_ = &scene;
    lastRevision_ = scene.revision();
    lastWidth_ = width;
    lastHeight_ = height;
}

void SceneRenderer::DrawObject(const SceneObject& object, float inheritedAlpha) {
    if (!object.activeSelf()) return;
    if (const Canvas* canvas = object.canvas(); canvas && !canvas->enabled()) return;
    const float alpha = inheritedAlpha * std::clamp(object.groupAlpha(), 0.0f, 1.0f);
    if (alpha <= 0.0f) return;  // nothing under a fully transparent group shows
    const Affine world = object.LocalToWorld();
    if (const Image* image = object.image(); image && image->enabled()) DrawImage(object, world, alpha);
    if (const TextLabel* text = object.text(); text && text->enabled() && !text->text().empty()) DrawText(*text, world, alpha);
    for (const SceneObject* child : object.children()) DrawObject(*child, alpha);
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

void SceneRenderer::DrawTexture(SDL_Texture* texture, const Placement& place, Color color, float alpha) {
    if (!texture || !place.Visible()) return;
    const float a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, Byte(a));
    const SDL_FRect dst{place.centerX - place.width * 0.5f, place.centerY - place.height * 0.5f, place.width, place.height};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, place.angle, nullptr, place.flip);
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
    const float imageAlpha = alpha * image.color().a;
    if (object.outlineCount() > 0) DrawOutlines(object, place, picture, imageAlpha, pixelsPerUnit);
    DrawTexture(picture, place, image.color(), alpha);
}

// Outlines lie behind the picture: an exact ring around shapes, otherwise the
// picture's silhouette in the outline colour shifted all around.
void SceneRenderer::DrawOutlines(const SceneObject& object, const Placement& place, SDL_Texture* picture,
                                 float alpha, float pixelsPerUnit) {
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
            DrawTexture(ring, around, outline.color(), alpha);
            continue;
        }
        const double radians = -place.angle / kRadiansToDegrees;
        for (int step = 0; step < 8; ++step) {
            const double direction = step * 3.14159265358979 / 4.0 + radians;
            Placement shifted = place;
            shifted.centerX += static_cast<float>(std::cos(direction) * border);
            shifted.centerY -= static_cast<float>(std::sin(direction) * border);
            DrawTexture(picture, shifted, outline.color(), alpha);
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
                          bucket, language, label.text(), picture.boxLeft, picture.boxTop};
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
    SDL_SetTextureColorMod(entry.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(entry.texture, Byte(a));
    SDL_RenderCopyExF(renderer_, entry.texture, nullptr, &dst, place.angle, &center, place.flip);
}

}  // namespace residue
