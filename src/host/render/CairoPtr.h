#pragma once

// Owning handles for the cairo and GLib objects the renderer keeps.

#include <memory>

#include <cairo.h>
#include <glib-object.h>

namespace residue {

struct CairoSurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;

struct CairoRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using CairoContext = std::unique_ptr<cairo_t, CairoRelease>;

struct GObjectRelease {
    void operator()(void* o) const { g_object_unref(o); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectRelease>;

// A cleared ARGB surface; null when the size is not positive.
inline CairoSurface MakeArgbSurface(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    CairoSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

}  // namespace residue
