#pragma once

// What a sprite's source string asks for: "svg:path", "png:path", "roundrect:R"
// (corner radius R in layout units) or "circle".

#include <string>
#include <string_view>

namespace residue {

enum class SpriteKind { Svg, Png, RoundRect, Circle, Invalid };

struct SpriteSource {
    SpriteKind kind = SpriteKind::Invalid;
    std::string path;      // svg and png, relative to the asset folder
    float radius = 0.0f;   // roundrect

    // Shapes drawn from geometry have an exact border for outlines.
    bool IsShape() const { return kind == SpriteKind::RoundRect || kind == SpriteKind::Circle; }
};

SpriteSource ParseSpriteSource(std::string_view source);

}  // namespace residue
