#include "host/render/TextMeasure.h"

#include <algorithm>

#include "host/render/RichTextParser.h"
#include "host/render/TextLayout.h"
#include "platform/Scene.h"

namespace residue {
namespace {
// Measuring happens at one pixel per layout unit; unhinted layout scales linearly.
constexpr float kMeasureScale = 1.0f;
constexpr float kSizePrecision = 0.25f;
// Sizes searched lie in this range whatever the label asks for, so the search
// always ends (a bound of infinity would halve forever) and stays short.
constexpr float kSmallestSize = 0.1f;
constexpr float kLargestSize = 10000.0f;
constexpr int kMaxSteps = 64;

float SearchableSize(float size) {
    if (!(size >= kSmallestSize)) return kSmallestSize;  // NaN too
    return std::min(size, kLargestSize);
}

constexpr float kSlack = 0.5f;  // pixels of rounding of glyph advances
// Text whose every size follows the label's font size is measured at this
// size in a box scaled alike: the same fit, and one set of fonts for every
// size tried (each new size costs the font library a search of every font).
constexpr float kReferenceSize = 100.0f;

// Whether every size in the text is a multiple of the label's font size (no
// absolute sizes or spacing in layout units), so its layout scales with it.
bool ScalesWithFontSize(const TextLabel& label) {
    for (const RichSegment& segment : ParseRichText(label.text()))
        if (segment.style.size || segment.style.letterSpacingUnits != 0.0f) return false;
    return true;
}
}  // namespace

TextMeasure::TextMeasure() : builder_(std::make_unique<TextLayoutBuilder>()) {}
TextMeasure::~TextMeasure() = default;

bool TextMeasure::FitsAt(const TextLabel& label, Vec2 box, float fontSize) {
    return Fits(label, box, fontSize, ScalesWithFontSize(label));
}

bool TextMeasure::Fits(const TextLabel& label, Vec2 box, float fontSize, bool scales) {
    const float k = scales && fontSize > 0.0f ? kReferenceSize / fontSize : 1.0f;
    const Vec2 scaled{box.x * k, box.y * k};
    const auto layout = builder_->Build(label, scaled, scales ? kReferenceSize : fontSize, kMeasureScale);
    return LayoutFits(layout.get(), scaled.x * kMeasureScale, scaled.y * kMeasureScale, label.wordWrap(), kSlack * k);
}

Vec2 TextMeasure::SizeAt(const TextLabel& label, Vec2 box, float fontSize) {
    const auto layout = builder_->Build(label, box, fontSize, kMeasureScale);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return {static_cast<float>(logical.width) / PANGO_SCALE / kMeasureScale,
            static_cast<float>(logical.height) / PANGO_SCALE / kMeasureScale};
}

TextMeasure::Ink TextMeasure::InkAt(const TextLabel& label, Vec2 box, float fontSize) {
    if (label.text().empty()) return {};
    const auto layout = builder_->Build(label, box, fontSize, kMeasureScale);
    PangoRectangle ink;
    pango_layout_get_extents(layout.get(), &ink, nullptr);
    if (ink.width <= 0 || ink.height <= 0) return {};
    const Vec2 origin = LayoutOriginInBox(label, layout.get(), box.x * kMeasureScale, box.y * kMeasureScale);
    auto units = [](int pango) { return static_cast<float>(pango) / PANGO_SCALE / kMeasureScale; };
    return {{origin.x / kMeasureScale + units(ink.x), origin.y / kMeasureScale + units(ink.y)},
            {units(ink.width), units(ink.height)}};
}

float TextMeasure::EffectiveFontSize(const TextLabel& label, Vec2 box) {
    if (!label.autoSize()) return label.fontSize();
    const float a = SearchableSize(label.fontSizeMin()), b = SearchableSize(label.fontSizeMax());
    float low = std::min(a, b);
    float high = std::max(a, b);
    const bool scales = ScalesWithFontSize(label);
    if (Fits(label, box, high, scales)) return high;
    if (!Fits(label, box, low, scales)) return low;
    // low always fits, high never does.
    for (int step = 0; step < kMaxSteps && high - low > kSizePrecision; ++step) {
        const float middle = (low + high) * 0.5f;
        if (Fits(label, box, middle, scales)) low = middle;
        else high = middle;
    }
    return low;
}

}  // namespace residue
