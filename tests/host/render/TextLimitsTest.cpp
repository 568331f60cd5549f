// Text that asks for more than can be drawn: each is drawn within bounds, in
// bounded time, without overflowing a number on the way.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "RenderTestSupport.h"
#include "host/render/IconSets.h"
#include "host/render/PictureRasteriser.h"
#include "host/render/RichTextParser.h"
#include "host/render/TextMeasure.h"
#include "host/render/TextRasteriser.h"

namespace residue::test {
namespace {

TextLabel& Label(Scene& scene, const std::string& text, Vec2 size = {600, 200}) {
    SceneObject& o = MakeObject(scene, "label", nullptr, {0, 0}, size);
    TextLabel& label = o.AddText();
    label.SetText(text);
    label.SetColor(Color{1, 1, 1, 1});
    return label;
}

// A bound of 3.5e38 is infinity as a float: halving towards it never ended.
TEST(TextLimits, AutomaticSizeSearchEndsWhateverItsBounds) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::pair<float, float> bounds[] = {{10.0f, inf}, {inf, inf}, {nan, 50.0f}, {-inf, 3e38f}, {0.0f, 0.0f}};
    for (const auto& [low, high] : bounds) {
        Scene scene;
        TextLabel& label = Label(scene, "Alanine");
        label.SetAutoSize(true);
        label.SetFontSizeMin(low);
        label.SetFontSizeMax(high);
        TextMeasure measure;
        const float size = measure.EffectiveFontSize(label, {600, 200});
        EXPECT_TRUE(std::isfinite(size)) << low << ".." << high;
        EXPECT_GT(size, 0.0f) << low << ".." << high;
        EXPECT_LE(size, 10000.0f) << low << ".." << high;
    }
}

struct Case {
    const char* what;
    std::string text;
    float fontSize;
};

// Pictures stay within the largest texture, and their sizes are computed
// without integer overflow (the sanitizer build checks that part).
TEST(TextLimits, HugeTextsAndSpacingsGiveBoundedPictures) {
    const Case cases[] = {
        {"a megabyte of text", std::string(1 << 20, 'W'), 72.0f},
        {"the largest spacing a tag may ask for", "<cspace=100em>AAAAAAAAAAAAAAAA</cspace>", 200.0f},
        {"the largest absolute spacing", "<cspace=10000>AAAAAAAAAAAAAAAA", 200.0f},
        {"negative spacing", "<cspace=-100em>AAAAAAAAAAAAAAAA", 200.0f},
        {"the largest size a tag may ask for", "<size=10000>A</size><size=10000%>B", 1000.0f},
    };
    for (const Case& c : cases) {
        Scene scene;
        TextLabel& label = Label(scene, c.text);
        label.SetFontSize(c.fontSize);
        label.SetWordWrap(false);
        RecordingLog log;
        PictureRasteriser pictures("/nonexistent", log);
        const IconSets icons;
        TextRasteriser rasteriser(pictures, icons);
        const TextPicture picture = rasteriser.Render(label, {600, 200}, 8.0f);
        if (!picture.surface) continue;  // nothing drawn is bounded too
        EXPECT_LE(cairo_image_surface_get_width(picture.surface.get()), 4096) << c.what;
        EXPECT_LE(cairo_image_surface_get_height(picture.surface.get()), 4096) << c.what;
    }
}

TEST(TextLimits, TagValuesBeyondAnySizeStayText) {
    for (const char* tag : {"<cspace=1e30em>", "<cspace=101em>", "<cspace=20000>", "<size=1e39>", "<size=200em>",
                            "<size=20000>", "<size=1000000%>"}) {
        const std::vector<RichSegment> segments = ParseRichText(std::string(tag) + "x");
        ASSERT_EQ(segments.size(), 1u) << tag;
        EXPECT_EQ(segments[0].text, std::string(tag) + "x") << tag;
    }
}

}  // namespace
}  // namespace residue::test
