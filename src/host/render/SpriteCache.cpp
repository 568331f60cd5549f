#include "host/render/SpriteCache.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "host/render/PictureRasteriser.h"
#include "host/render/SurfaceTexture.h"
#include "platform/Scene.h"

namespace residue {
namespace {
constexpr std::size_t kEvictAbove = 384;
constexpr std::uint64_t kKeepFrames = 90;
constexpr int kMaxTextureSide = 4096;
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, PictureRasteriser& pictures) : renderer_(renderer), pictures_(pictures) {}

SpriteCache::~SpriteCache() {
    for (auto& [key, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* SpriteCache::Lookup(const Key& key, const auto& make) {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        CairoSurface surface = make();
        it = entries_.emplace(key, Entry{TextureFromSurface(renderer_, surface.get()), 0, ++serials_}).first;
    }
    it->second.lastUsed = frame_;
    lastSerial_ = it->second.serial;
    return it->second.texture;
}

const SpriteSource& SpriteCache::Source(const SpriteInfo& sprite) {
    auto found = sources_.find(sprite.source);
    if (found == sources_.end()) {
        found = sources_.emplace(sprite.source, ParseSpriteSource(sprite.source)).first;
        if (found->second.kind == SpriteKind::Invalid)
            pictures_.ReportOnce("source:" + sprite.source, "Sprite " + sprite.name + " has a source that cannot be drawn: \"" + sprite.source + "\"");
    }
    return found->second;
}

SDL_Texture* SpriteCache::Picture(const SpriteInfo& sprite, int width, int height, float pixelsPerUnit) {
    const SpriteSource& source = Source(sprite);
    if (source.kind == SpriteKind::Invalid) return nullptr;
    if (source.kind == SpriteKind::Png)
        return Lookup(Key{&source, 0, 0, 0, 0, 0}, [&] { return pictures_.Rasterise(source, 0, 0, 0.0f); });
    width = std::clamp(width, 1, kMaxTextureSide);
    height = std::clamp(height, 1, kMaxTextureSide);
    const int radius = source.kind == SpriteKind::RoundRect ? static_cast<int>(std::lround(source.radius * pixelsPerUnit * 4.0f)) : 0;
    return Lookup(Key{&source, 1, width, height, radius, 0},
                  [&] { return pictures_.Rasterise(source, width, height, pixelsPerUnit); });
}

SDL_Texture* SpriteCache::Ring(const SpriteInfo& sprite, int width, int height, int border, float pixelsPerUnit) {
    const SpriteSource& source = Source(sprite);
    if (!source.IsShape() || border <= 0) return nullptr;
    // The ring and the shape inside it fit the largest texture together.
    border = std::min(border, kMaxTextureSide / 4);
    width = std::clamp(width, 1, kMaxTextureSide - 2 * border);
    height = std::clamp(height, 1, kMaxTextureSide - 2 * border);
    const int radius = static_cast<int>(std::lround(source.radius * pixelsPerUnit * 4.0f));
    return Lookup(Key{&source, 2, width, height, radius, border}, [&] {
        return pictures_.Ring(source, width, height, static_cast<float>(border), pixelsPerUnit);
    });
}

void SpriteCache::EndFrame() {
    ++frame_;
    if (entries_.size() <= kEvictAbove) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace residue
