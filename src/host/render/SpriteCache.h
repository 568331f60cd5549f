#pragma once

// Pictures of the scene's sprites, rasterised on first use at the size asked
// for (the scene walk asks for few sizes while an object scales: see
// RasterScale); PNG pictures are never made larger than their own size.
// Pictures that have not been drawn for a while are dropped once the cache
// grows large.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "host/render/CairoPtr.h"
#include "host/render/DrawCommand.h"
#include "host/render/SpriteSource.h"

namespace residue {

class PictureRasteriser;
struct SpriteInfo;

class SpriteCache {
public:
    // Serials of the pictures it drops are added to `retired`.
    SpriteCache(PictureRasteriser& pictures, std::vector<std::uint64_t>& retired);
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // How the sprite is made (an invalid source is reported once).
    const SpriteSource& Source(const SpriteInfo& sprite);
    // The picture rasterised at width x height pixels; a null surface when it cannot be drawn.
    Raster Picture(const SpriteInfo& sprite, int width, int height, float pixelsPerUnit);
    // The outline ring of a shape sprite around width x height pixels; null when not a shape.
    Raster Ring(const SpriteInfo& sprite, int width, int height, int border, float pixelsPerUnit);

    // Called once per drawn frame; drops long-unused pictures.
    void EndFrame();

    std::size_t size() const { return entries_.size(); }

private:
    // source (its parsed entry, whose place never changes), kind (0 png, 1 drawn
    // picture, 2 ring), width, height, radius in quarter pixels, border
    using Key = std::tuple<const SpriteSource*, int, int, int, int, int>;
    struct Entry {
        CairoSurface surface;
        std::uint64_t lastUsed = 0;
        std::uint64_t serial = 0;
    };
    Raster Lookup(const Key& key, const auto& make);

    PictureRasteriser& pictures_;
    std::vector<std::uint64_t>& retired_;
    std::map<Key, Entry> entries_;
    std::map<std::string, SpriteSource, std::less<>> sources_;
    std::uint64_t frame_ = 0;
};

// A number never handed out twice in a run, for rasters of any cache.
std::uint64_t NextRasterSerial();

}  // namespace residue
