#pragma once

// Reads back a PNG file as straight (not premultiplied) ARGB into an SDL
// surface, through libpng, so that tests compare the very bytes written.

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace residue::test {

// Null when the file is not a readable PNG. The caller frees the surface.
inline SDL_Surface* LoadPngFile(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return nullptr;
    image.format = PNG_FORMAT_BGRA;  // little-endian ARGB8888
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                          32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        png_image_free(&image);
        return nullptr;
    }
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

// Whether the file holds an alpha channel.
inline bool PngHasAlpha(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    png_image_free(&image);
    return alpha;
}

}  // namespace residue::test
