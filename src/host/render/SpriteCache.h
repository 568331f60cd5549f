#pragma once

// Textures of the scene's sprites, made on first use at the size asked for
// (the renderer asks for few sizes while an object scales: see ScaleBucket in
// the renderer); PNG pictures are made once at their own size. Textures that
// have not been drawn for a while are dropped once the cache grows large.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "host/render/SpriteSource.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace residue {

class PictureRasteriser;
struct SpriteInfo;

class SpriteCache {
public:
    SpriteCache(SDL_Renderer* renderer, PictureRasteriser& pictures);
    ~SpriteCache();
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // How the sprite is made (an invalid source is reported once).
    const SpriteSource& Source(const SpriteInfo& sprite);
    // The picture rasterised at width x height pixels; null when it cannot be drawn.
    SDL_Texture* Picture(const SpriteInfo& sprite, int width, int height, float pixelsPerUnit);
    // The outline ring of a shape sprite around width x height pixels; null when not a shape.
    SDL_Texture* Ring(const SpriteInfo& sprite, int width, int height, int border, float pixelsPerUnit);

    // Called once per drawn frame; evicts long-unused textures.
    void EndFrame();

    std::size_t size() const { return entries_.size(); }
    // A number that tells apart every texture this cache has made, of the
    // texture that Picture or Ring returned last (an address may be reused).
    std::uint64_t lastSerial() const { return lastSerial_; }

private:
    // source (its parsed entry, whose place never changes), kind (0 png, 1 drawn
    // picture, 2 ring), width, height, radius in quarter pixels, border
    using Key = std::tuple<const SpriteSource*, int, int, int, int, int>;
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
        std::uint64_t serial = 0;
    };
    SDL_Texture* Lookup(const Key& key, const auto& make);

    SDL_Renderer* renderer_;
    PictureRasteriser& pictures_;
    std::map<Key, Entry> entries_;
    std::map<std::string, SpriteSource> sources_;
    std::uint64_t frame_ = 0;
    std::uint64_t serials_ = 0;
    std::uint64_t lastSerial_ = 0;
};

}  // namespace residue
