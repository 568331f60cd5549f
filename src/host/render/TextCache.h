#pragma once

// Pictures of text labels, one per label, rasterised when its text, layout,
// colour, language, box or scale bucket changes (never for a change of
// alpha, which drawing applies).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/render/CairoPtr.h"
#include "host/render/DrawCommand.h"
#include "platform/Math.h"

namespace residue {

class TextLabel;
class TextRasteriser;

struct TextRaster {
    Raster raster;
    float boxLeft = 0.0f, boxTop = 0.0f;  // the box's top-left corner in the whole picture (raster.frame), pixels
};

class TextCache {
public:
    // Serials of the pictures it replaces are added to `retired`.
    TextCache(TextRasteriser& texts, std::vector<std::uint64_t>& retired) : texts_(texts), retired_(retired) {}
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label's picture at `pixelsPerUnit` (a scale bucket); `rgb` is the
    // label's colour, which the picture is drawn in. A null surface when
    // nothing is drawn.
    TextRaster Get(const TextLabel& label, Vec2 box, float pixelsPerUnit, std::uint32_t rgb, const std::string& language);

    // Makes every label's picture again at its next use (icons may have changed).
    void Invalidate();
    void Clear() { entries_.clear(); }
    std::uint64_t builds() const { return builds_; }

private:
    struct Entry {
        CairoSurface surface;
        std::uint64_t serial = 0;
        std::uint64_t layoutRevision = 0;
        Vec2 box;
        std::uint32_t rgb = 0;
        float bucket = 0.0f;
        std::string language;
        std::string text;
        float boxLeft = 0.0f, boxTop = 0.0f;
        InkFrame frame;  // where the kept picture lies in the one rasterised
        bool made = false;
    };

    TextRasteriser& texts_;
    std::vector<std::uint64_t>& retired_;
    std::map<const TextLabel*, Entry> entries_;
    std::uint64_t builds_ = 0;
};

}  // namespace residue
