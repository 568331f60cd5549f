#include "host/render/TextMeasure.h"

#include <algorithm>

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
}  // namespace

TextMeasure::TextMeasure() : builder_(std::make_unique<TextLayoutBuilder>()) {}
TextMeasure::~TextMeasure() = default;

bool TextMeasure::FitsAt(const TextLabel& label, Vec2 box, float fontSize) {
    const auto layout = builder_->Build(label, box, fontSize, kMeasureScale);
    return LayoutFits(layout.get(), box.x * kMeasureScale, box.y * kMeasureScale, label.wordWrap());
}

Vec2 TextMeasure::SizeAt(const TextLabel& label, Vec2 box, float fontSize) {
    const auto layout = builder_->Build(label, box, fontSize, kMeasureScale);
    PangoRectangle logical;
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    return {static_cast<float>(logical.width) / PANGO_SCALE / kMeasureScale,
            static_cast<float>(logical.height) / PANGO_SCALE / kMeasureScale};
}

float TextMeasure::EffectiveFontSize(const TextLabel& label, Vec2 box) {
    if (!label.autoSize()) return label.fontSize();
    const float a = SearchableSize(label.fontSizeMin()), b = SearchableSize(label.fontSizeMax());
    float low = std::min(a, b);
    float high = std::max(a, b);
    if (FitsAt(label, box, high)) return high;
    if (!FitsAt(label, box, low)) return low;
    // low always fits, high never does.
    for (int step = 0; step < kMaxSteps && high - low > kSizePrecision; ++step) {
        const float middle = (low + high) * 0.5f;
        if (FitsAt(label, box, middle)) low = middle;
        else high = middle;
    }
    return low;
}

}  // namespace residue
