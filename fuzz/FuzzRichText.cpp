// Rich text on any bytes: runs of text and icons whose styles hold only
// finite, bounded sizes and spacings, and no text is lost or invented.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/render/RichTextParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace residue;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t characters = 0;
    for (const RichSegment& segment : ParseRichText(text)) {
        const RichStyle& style = segment.style;
        if (!std::isfinite(style.sizeFactor) || style.sizeFactor < 0.0f || style.sizeFactor > 100.0f) std::abort();
        if (style.size && (!std::isfinite(*style.size) || *style.size <= 0.0f || *style.size > 10000.0f)) std::abort();
        if (!std::isfinite(style.letterSpacingEm) || std::abs(style.letterSpacingEm) > 100.0f) std::abort();
        if (!std::isfinite(style.letterSpacingUnits) || std::abs(style.letterSpacingUnits) > 10000.0f) std::abort();
        characters += segment.text.size();
    }
    if (characters > size) std::abort();
    return 0;
}
