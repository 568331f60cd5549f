#pragma once

// Uploads a cairo picture (premultiplied) as an SDL texture (straight alpha,
// blended), which colour and alpha modulation then tint.

#include <cairo.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace residue {

// Null when the picture is empty or the texture cannot be made.
SDL_Texture* TextureFromSurface(SDL_Renderer* renderer, cairo_surface_t* surface);

}  // namespace residue
