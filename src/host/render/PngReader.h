#pragma once

// Reads a PNG file into a premultiplied ARGB cairo surface through cairo's
// own loader (libpng underneath); pictures without alpha come opaque in the
// same format, so every caller gets one kind of pixels.

#include <string>

#include "host/Result.h"
#include "host/render/CairoPtr.h"

namespace residue {

// A failure says why when the file is missing or not a PNG picture.
Result<CairoSurface> ReadPng(const std::string& path);

}  // namespace residue
