#pragma once

// Writes 32-bit pixels as a PNG file quickly: deflate of runs at its fastest
// level over rows filtered against the row above, which suits pictures of flat
// colours and soft gradients (libpng at the same settings is slower). The
// pixels are straight ARGB, as PNG keeps them, not premultiplied by alpha
// the way cairo's surfaces are: a translucent premultiplied picture would be
// written too dark. An opaque picture is written without its alpha channel.

#include <string>

#include "host/Result.h"
#include "host/render/PixelView.h"

namespace residue {

// A failure says why the file cannot be written.
Result<> WritePng(const PixelView& pixels, const std::string& path);

}  // namespace residue
