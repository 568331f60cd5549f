/*
 * Turns a sprite's source string into a kind with its path or radius; whatever matches no form in
 * full stays Invalid.
 */
#include "host/render/SpriteSource.h"

#include <charconv>

namespace residue {

SpriteSource ParseSpriteSource(std::string_view source) {
    SpriteSource out;
    auto startsWith = [&](std::string_view prefix) { return source.substr(0, prefix.size()) == prefix; };
    // A bare "svg:" has no path and stays Invalid.
    if (startsWith("svg:") && source.size() > 4) {
        out.kind = SpriteKind::Svg;
        out.path = std::string(source.substr(4));
    } else if (startsWith("png:") && source.size() > 4) {
        out.kind = SpriteKind::Png;
        out.path = std::string(source.substr(4));
    } else if (startsWith("roundrect:")) {
        const std::string_view number = source.substr(10);
        float radius = 0.0f;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), radius);
        // The number must use up the whole rest of the string: "roundrect:12" is accepted, while
        // "roundrect:12px" stops early and stays Invalid. NaN fails the comparison with zero.
        if (!number.empty() && error == std::errc{} && end == number.data() + number.size() && radius >= 0.0f) {
            out.kind = SpriteKind::RoundRect;
            out.radius = radius;
        }
    } else if (source == "circle") {
        out.kind = SpriteKind::Circle;
    }
    return out;
}

}  // namespace residue
