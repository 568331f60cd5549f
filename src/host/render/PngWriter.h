#pragma once

// Writes 32-bit pixels as a PNG file quickly: deflate of runs at its fastest
// level over rows filtered against the row above, which suits pictures of flat
// colours and soft gradients (libpng at the same settings is slower). The
// pixels are straight ARGB, as PNG keeps them, not premultiplied by alpha
// the way cairo's surfaces are: a translucent premultiplied picture would be
// written too dark. An opaque picture is written without its alpha channel.

#include <string>

#include "host/render/PixelView.h"

namespace residue {

// False with `error` set when the file cannot be written.
bool WritePng(const PixelView& pixels, const std::string& path, std::string& error);

}  // namespace residue
