/*
 * Copies a cairo image into a temporary SDL surface, turning premultiplied colour into straight
 * colour, and uploads that as a texture. The caller keeps its cairo surface and must destroy the
 * returned texture.
 */
#include "host/render/SurfaceTexture.h"

#include <cstdint>

#include <SDL.h>

#include "host/render/WhitePictures.h"

namespace residue {

SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, cairo_surface_t* surface) {
    if (!renderer || !surface) return nullptr;
    // A picture kept as its alphas goes up as white.
    const CairoSurface white = WhiteFromAlpha(surface);
    // From here on surface may point into white, which has to live until the pixels are read.
    if (white) surface = white.get();
    // Finishes any pending cairo drawing before the pixel memory is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    if (w <= 0 || h <= 0) return nullptr;
    SDL_Surface* straight = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!straight) return nullptr;
    const auto* src = cairo_image_surface_get_data(surface);
    const int srcStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h; ++y) {
        // Both sides step by their own stride, since rows may be padded beyond w pixels.
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + y * srcStride);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(straight->pixels) + y * straight->pitch);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = in[x];
            const std::uint32_t a = p >> 24;
            if (a == 0) {
                out[x] = 0x00FFFFFFu;  // transparent white keeps filtered edges from darkening
                continue;
            }
            // Divides by alpha, rounding to nearest: colour 64 at alpha 128 gives (64 * 255 + 64)
            // / 128 = 128. The cap keeps a colour above its alpha from spilling into the next
            // channel.
            auto un = [&](int shift) {
                const std::uint32_t v = ((p >> shift) & 0xFFu) * 255u + a / 2u;
                return v / a > 255u ? 255u : v / a;
            };
            out[x] = (a << 24) | (un(16) << 16) | (un(8) << 8) | un(0);
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, straight);
    SDL_FreeSurface(straight);
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);  // scaled pictures stay smooth
    }
    return texture;
}

}  // namespace residue
