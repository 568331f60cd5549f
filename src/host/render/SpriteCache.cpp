/*
 * Rasterises sprite pictures on demand and keeps them by source, kind, size, radius and border.
 * Picture and Ring get the parsed source, bring the request into range and build a key; Lookup
 * runs the given rasteriser only when that key is new. EndFrame ages the entries and passes the
 * serials of dropped ones to the shared retired list, so that what was made from them can go too.
 */
#include "host/render/SpriteCache.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "host/render/PictureRasteriser.h"
#include "host/render/WhitePictures.h"
#include "platform/Scene.h"

namespace residue {
namespace {
constexpr std::size_t kEvictAbove = 384;
constexpr std::uint64_t kPictureKeepFrames = 90;
constexpr int kMaxPictureSide = 4096;
}  // namespace

// Counts from 1, which leaves 0 free to mean that no picture was made; being atomic, it gives
// different numbers to different threads.
std::uint64_t NextRasterSerial() {
    static std::atomic<std::uint64_t> serials{0};
    return ++serials;
}

SpriteCache::SpriteCache(PictureRasteriser& pictures, std::vector<std::uint64_t>& retired)
    : pictures_(pictures), retired_(retired) {}

// The returned raster only borrows the surface, which the entry owns until EndFrame drops it.
Raster SpriteCache::Lookup(const Key& key, const auto& make) {
    auto it = entries_.find(key);
    // White pictures (shapes, outlines, icons) are kept as their alphas, a quarter of the memory.
    if (it == entries_.end()) it = entries_.emplace(key, Entry{KeepWhiteAsAlpha(make()), 0, NextRasterSerial()}).first;
    it->second.lastUsed = frame_;
    return {it->second.surface.get(), it->second.serial, {}};
}

// Keys hold the address of the parsed source. Map nodes stay in place when others are added, so
// these addresses remain valid as long as no source is erased.
const SpriteSource& SpriteCache::Source(const SpriteInfo& sprite) {
    auto found = sources_.find(sprite.source);
    if (found == sources_.end()) {
        found = sources_.emplace(sprite.source, ParseSpriteSource(sprite.source)).first;
        if (found->second.kind == SpriteKind::Invalid)
            pictures_.ReportOnce("source:" + sprite.source, "Sprite " + sprite.name + " has a source that cannot be drawn: \"" + sprite.source + "\"");
    }
    return found->second;
}

Raster SpriteCache::Picture(const SpriteInfo& sprite, int width, int height, float pixelsPerUnit) {
    const SpriteSource& source = Source(sprite);
    if (source.kind == SpriteKind::Invalid) return {};
    width = std::clamp(width, 1, kMaxPictureSide);
    height = std::clamp(height, 1, kMaxPictureSide);
    if (source.kind == SpriteKind::Png)
        return Lookup(Key{&source, 0, width, height, 0, 0}, [&] { return pictures_.Rasterise(source, width, height, 0.0f); });
    // A radius of 6 units at 1.5 pixels per unit is 9 pixels, key 36. Radii that round to the same
    // quarter pixel share the picture made first.
    const int radius = source.kind == SpriteKind::RoundRect ? static_cast<int>(std::lround(source.radius * pixelsPerUnit * 4.0f)) : 0;
    return Lookup(Key{&source, 1, width, height, radius, 0}, [&] {
        return source.IsShape() ? pictures_.ShapeAlpha(source, width, height, pixelsPerUnit)
                                : pictures_.Rasterise(source, width, height, pixelsPerUnit);
    });
}

Raster SpriteCache::Ring(const SpriteInfo& sprite, int width, int height, int border, float pixelsPerUnit) {
    const SpriteSource& source = Source(sprite);
    if (!source.IsShape() || border <= 0) return {};
    // The ring and the shape inside it fit the largest picture together.
    border = std::min(border, kMaxPictureSide / 4);
    // With the border at its cap of 1024, 4096 - 2048 = 2048 pixels remain for the shape, so the
    // upper bound cannot fall below 1, which std::clamp requires.
    width = std::clamp(width, 1, kMaxPictureSide - 2 * border);
    height = std::clamp(height, 1, kMaxPictureSide - 2 * border);
    const int radius = static_cast<int>(std::lround(source.radius * pixelsPerUnit * 4.0f));
    return Lookup(Key{&source, 2, width, height, radius, border}, [&] {
        return pictures_.Ring(source, width, height, static_cast<float>(border), pixelsPerUnit);
    });
}

void SpriteCache::EndFrame() {
    ++frame_;
    // The limit is soft: above it only entries unused for more than 90 frames go, so the cache can
    // stay larger.
    if (entries_.size() <= kEvictAbove) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kPictureKeepFrames) {
            retired_.push_back(it->second.serial);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace residue
