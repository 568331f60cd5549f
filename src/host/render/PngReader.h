#pragma once

// Reads a PNG file into a premultiplied ARGB cairo surface through cairo's
// own loader (libpng underneath); pictures without alpha come opaque in the
// same format, so every caller gets one kind of pixels.

#include <string>

#include "host/render/CairoPtr.h"

namespace residue {

// Null with `error` set when the file is missing or not a PNG picture.
CairoSurface ReadPng(const std::string& path, std::string& error);

}  // namespace residue
