/*
 * Checks how labels are laid out, measured and drawn. Three routes are used: full draws through a
 * Target whose pixels are counted, TextMeasure for sizes and fitting, and TextLayoutBuilder for
 * the Pango layout itself. Pixel checks count ink in regions against generous limits instead of
 * comparing letter shapes, so they depend little on the exact font. Where caching matters, the
 * same Target is drawn several times and its build counter or its bytes are compared.
 */
#include <pango/pangocairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RenderTestSupport.h"
#include "host/render/TextLayout.h"
#include "host/render/TextMeasure.h"

namespace residue::test {
namespace {

// 288 x 512 pixels: 5 layout units to a pixel, canvas centre (144, 256).
constexpr int kW = 288, kH = 512;

// The default size of 100 units is 20 pixels at this scale. Wrapping, alignment and automatic
// sizing are left as a new label has them, so a test that depends on another setting has to set it
// itself.
TextLabel& MakeLabel(Scene& scene, const std::string& name, Vec2 pos, Vec2 size, const std::string& text, float fontSize = 100) {
    SceneObject& o = MakeObject(scene, name, nullptr, pos, size);
    TextLabel& label = o.AddText();
    label.SetText(text);
    label.SetColor(Color{1, 1, 1, 1});
    label.SetFontSize(fontSize);
    return label;
}

TEST(TextRender, DrawsInsideItsBoxOnly) {
    Scene scene;
    BlackBackground(scene);
    MakeLabel(scene, "label", {0, 0}, {1000, 300}, "Hello");
    Target target(kW, kH);
    target.Draw(scene);
    // Box 200 x 60 pixels centred: x 44..244, y 226..286.
    EXPECT_GT(target.CountNot(kBlack, 44, 226, 244, 286), 200);
    // These four regions together cover everything outside the box, so one stray pixel on any side
    // fails the test.
    EXPECT_EQ(target.CountNot(kBlack, 0, 0, kW, 226), 0);
    EXPECT_EQ(target.CountNot(kBlack, 0, 286, kW, kH), 0);
    EXPECT_EQ(target.CountNot(kBlack, 0, 226, 44, 286), 0);
    EXPECT_EQ(target.CountNot(kBlack, 244, 226, kW, 286), 0);
}

TEST(TextRender, AlignsWithinTheBox) {
    for (const HAlign align : {HAlign::Left, HAlign::Right}) {
        // Both wrap modes have to put the text in the same place. The word is narrow enough to fit
        // in one half of the 200 pixel box, so the other half must be empty.
        for (const bool wrap : {true, false}) {
            Scene scene;
            BlackBackground(scene);
            TextLabel& label = MakeLabel(scene, "label", {0, 0}, {1000, 300}, "Hi");
            label.SetAlignment(align, VAlign::Top);
            label.SetWordWrap(wrap);
            Target target(kW, kH);
            target.Draw(scene);
            const int leftHalf = target.CountNot(kBlack, 44, 226, 144, 286);
            const int rightHalf = target.CountNot(kBlack, 144, 226, 244, 286);
            const int topHalf = target.CountNot(kBlack, 44, 226, 244, 256);
            const int bottomHalf = target.CountNot(kBlack, 44, 256, 244, 286);
            SCOPED_TRACE(wrap ? "wrapped" : "one line");
            if (align == HAlign::Left) {
                EXPECT_GT(leftHalf, 50);
                EXPECT_EQ(rightHalf, 0);
            } else {
                EXPECT_EQ(leftHalf, 0);
                EXPECT_GT(rightHalf, 50);
            }
            // A 20 pixel line at the top of a 60 pixel box falls mostly into the upper 30 rows; a
            // comparison is enough because descenders and line spacing vary with the font.
            EXPECT_GT(topHalf, bottomHalf);
        }
    }
}

TEST(TextRender, AutoSizePicksASmallerSizeForALongText) {
    Scene scene;
    TextLabel& shortText = MakeLabel(scene, "short", {0, 0}, {600, 200}, "Ala");
    TextLabel& longText = MakeLabel(scene, "long", {0, 0}, {600, 200}, "Tryptophan and histidine");
    for (TextLabel* l : {&shortText, &longText}) {
        l->SetAutoSize(true);
        l->SetFontSizeMin(10);
        l->SetFontSizeMax(120);
    }
    TextMeasure measure;
    const Vec2 box{600, 200};
    const float shortSize = measure.EffectiveFontSize(shortText, box);
    const float longSize = measure.EffectiveFontSize(longText, box);
    // The short text fits at the upper limit, so the search must return that limit itself and not
    // a value slightly below it.
    EXPECT_FLOAT_EQ(shortSize, 120.0f);
    EXPECT_LT(longSize, 100.0f);
    EXPECT_GT(longSize, 10.0f);
    EXPECT_TRUE(measure.FitsAt(longText, box, longSize));
    // Together with the line above, this pins the result to within two units of the largest size
    // that fits, without naming a number that depends on the font.
    EXPECT_FALSE(measure.FitsAt(longText, box, longSize + 2.0f));
    // A word too long for the box shrinks the text rather than being split.
    TextLabel& word = MakeLabel(scene, "word", {0, 0}, {300, 600}, "Phenylalanine");
    // The box is high enough for several lines, so only the width of the unbroken word can make
    // this fail.
    EXPECT_FALSE(measure.FitsAt(word, {300, 600}, 100));
    // With automatic sizing off, the label's own size is returned even though it was just shown
    // not to fit.
    word.SetAutoSize(false);
    EXPECT_FLOAT_EQ(measure.EffectiveFontSize(word, {300, 600}), 100.0f);
    // Nothing fits: the smallest size is used.
    TextLabel& huge = MakeLabel(scene, "huge", {0, 0}, {50, 20}, "No room at all here");
    huge.SetAutoSize(true);
    huge.SetFontSizeMin(18);
    huge.SetFontSizeMax(72);
    EXPECT_FLOAT_EQ(measure.EffectiveFontSize(huge, {50, 20}), 18.0f);
}

// Fitting is measured at one reference size in a box scaled alike; it must
// decide as the layout at the size itself does, right at the size where the
// text stops fitting: wrapped or not, with relative sizes, spacing and icons
// in the text, and with absolute sizes (measured at the size itself).
TEST(TextRender, FittingDecidesAsTheLayoutAtThatSizeDoes) {
    Scene scene;
    // The icon set lives in the scene because the case with a sprite tag needs the icon's
    // proportions for measuring. Nothing is drawn in this test.
    const SpriteId square = scene.AddSprite({"square", {100, 100}, "roundrect:0"});
    scene.AddIconSet("marks", {square});
    struct Case {
        const char* text;
        bool wrap;
        Vec2 box;
    };
    const Case cases[] = {
        {"Tryptophan and histidine", true, {600, 200}},
        {"Phenylalanine", true, {300, 600}},
        {"one two three four five six seven", true, {500, 400}},
        {"Glutamine", false, {450, 120}},
        {"Asparagine and glutamine", false, {700, 300}},
        {"<size=60%>small</size> and <b>bold</b> <sprite=0>", true, {520, 260}},
        {"<cspace=0.1em>spaced out letters</cspace>", true, {560, 300}},
        {"<size=40>fixed</size> and free words", false, {480, 260}},
        {"\u65E5\u672C\u8A9E\u306E\u6587\u5B57", true, {400, 300}},
    };
    TextMeasure measure;
    TextLayoutBuilder builder;
    for (const Case& c : cases) {
        TextLabel& label = MakeLabel(scene, c.text, {0, 0}, c.box, c.text);
        label.SetWordWrap(c.wrap);
        label.SetIconSet("marks");
        // The reference answer: lays the text out at the requested size with scale 1 and tests it
        // against the box with half a unit of slack.
        auto direct = [&](float size) {
            const auto layout = builder.Build(label, c.box, size, 1.0f);
            return LayoutFits(layout.get(), c.box.x, c.box.y, c.wrap, 0.5f);
        };
        // The size at which the layout stops fitting, found on the layout itself.
        float low = 5.0f, high = 600.0f;
        // The search below needs a size that fits and one that does not. Without both, it would
        // close in on an end of the range instead of the real edge.
        ASSERT_TRUE(direct(low)) << c.text;
        ASSERT_FALSE(direct(high)) << c.text;
        while (high - low > 1e-4f) {
            // Replaces the end that gives the same answer as the middle, so low keeps fitting and
            // high keeps failing. From a range of 595, about 23 halvings bring it below 1e-4.
            const float middle = (low + high) * 0.5f;
            (direct(middle) ? low : high) = middle;
        }
        // The first two sizes lie 0.004 to either side of the edge, where a small error from
        // scaling would flip the answer. The other two check that sizes far from the edge agree as
        // well.
        for (const float size : {low - 0.004f, high + 0.004f, low * 0.5f, high * 1.5f})
            EXPECT_EQ(measure.FitsAt(label, c.box, size), direct(size)) << c.text << " at " << size << ", edge " << low;
    }
}

TEST(TextRender, WrappingBreaksLinesAndNoWrapKeepsOne) {
    Scene scene;
    TextLabel& label = MakeLabel(scene, "label", {0, 0}, {500, 1000}, "one two three four five six");
    TextMeasure measure;
    const Vec2 wrapped = measure.SizeAt(label, {500, 1000}, 60);
    label.SetWordWrap(false);
    const Vec2 single = measure.SizeAt(label, {500, 1000}, 60);
    // The extra half unit allows for rounding. The height check after it needs more than one and a
    // half lines, so at least one break must have happened.
    EXPECT_LE(wrapped.x, 500.5f);
    EXPECT_GT(wrapped.y, single.y * 1.5f);
    EXPECT_GT(single.x, 500.0f);
    // The box is 1000 units high, so it is the width of the single line that fails.
    EXPECT_FALSE(measure.FitsAt(label, {500, 1000}, 60));
}

TEST(TextRender, UnknownTagsAreMeasuredAsTextKnownOnesAreNot) {
    Scene scene;
    TextLabel& label = MakeLabel(scene, "label", {0, 0}, {2000, 400}, "ab");
    label.SetWordWrap(false);
    TextMeasure measure;
    const float plain = measure.SizeAt(label, {2000, 400}, 80).x;
    label.SetText("<foo>ab");
    const float unknown = measure.SizeAt(label, {2000, 400}, 80).x;
    label.SetText("<color=red>ab</color>");
    const float known = measure.SizeAt(label, {2000, 400}, 80).x;
    label.SetText("<cspace=0.5em>ab</cspace>");
    const float spaced = measure.SizeAt(label, {2000, 400}, 80).x;
    label.SetText("<size=50%>ab</size>");
    const float smaller = measure.SizeAt(label, {2000, 400}, 80).x;
    // Shown as text, the unknown tag makes seven characters out of two, so the width must more
    // than double.
    EXPECT_GT(unknown, plain * 2.0f);
    EXPECT_NEAR(known, plain, 0.5f);
    // At size 80, 0.5 em is 40 units for each letter. A limit of 50 is more than one letter's
    // share, so spacing applied to a single letter would not pass.
    EXPECT_GT(spaced, plain + 50.0f);
    EXPECT_NEAR(smaller, plain * 0.5f, 3.0f);
}

TEST(TextRender, SpriteTagDrawsTheIconInTheRunColour) {
    Scene scene;
    BlackBackground(scene);
    scene.AddSprite({"square", {100, 100}, "roundrect:0"});
    TextLabel& label = MakeLabel(scene, "label", {0, 0}, {1000, 300}, "<sprite=0>");
    label.SetColor(kRedColor);
    label.SetIconSet("marks");
    Target target(kW, kH);
    // This table names its sprites, whereas a scene's own icon set holds sprite ids. The scene
    // here defines no set called marks, so the icon can only come from the table.
    target.picture().SetIconSets({{"marks", {"square"}}});
    target.Draw(scene);
    // A solid square about one line high (20 px font: > 300 red pixels).
    int red = 0;
    for (int y = 226; y < 286; ++y)
        for (int x = 44; x < 244; ++x)
            if (Near(target.Pixel(x, y), kRed, 10)) ++red;
    // The icon is about 20 x 20 = 400 pixels; 300 allows for a somewhat smaller icon but not for
    // an outline or a letter in its place.
    EXPECT_GT(red, 300);
    EXPECT_TRUE(PixelIs(target.surface(), 144, 256, kRed));

    // A colour tag around the icon takes precedence over the label's red, just as it would for
    // letters.
    label.SetText("<color=#00FF00><sprite=0></color>");
    target.Draw(scene);
    EXPECT_TRUE(PixelIs(target.surface(), 144, 256, (Rgba{0, 255, 0, 255})));

    // Without a table the scene's own icon sets are used.
    Scene own;
    BlackBackground(own);
    const SpriteId square = own.AddSprite({"square", {100, 100}, "roundrect:0"});
    own.AddIconSet("marks", {square});
    TextLabel& ownLabel = MakeLabel(own, "label", {0, 0}, {1000, 300}, "<sprite=0>");
    ownLabel.SetColor(kRedColor);
    ownLabel.SetIconSet("marks");
    Target ownTarget(kW, kH);
    ownTarget.Draw(own);
    EXPECT_TRUE(PixelIs(ownTarget.surface(), 144, 256, kRed));

    // An index outside the set draws nothing and says so once.
    label.SetText("<sprite=3>");
    target.Draw(scene);
    // The set has a single icon, so index 3 is out of range in both frames, yet only one message
    // may be logged.
    target.Draw(scene);
    EXPECT_EQ(target.CountNot(kBlack, 0, 0, kW, kH), 0);
    int reports = 0;
    for (const std::string& line : target.log.lines)
        if (line.find("icon 3") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1);
}

TEST(TextRender, TextureIsRemadeOnlyWhenLayoutColourOrScaleChange) {
    Scene scene;
    BlackBackground(scene);
    TextLabel& label = MakeLabel(scene, "label", {0, 0}, {1000, 300}, "Cache");
    Target target(kW, kH);
    target.Draw(scene);
    EXPECT_EQ(target.textBuilds(), 1u);
    label.SetColor(Color{1, 1, 1, 0.5f});  // alpha only
    // Fading and moving are applied when the finished picture is drawn, so none of these three
    // changes may cost a new build.
    label.owner().SetGroupAlpha(0.7f);
    label.owner().SetAnchoredPosition({100, 100});
    target.Draw(scene);
    EXPECT_EQ(target.textBuilds(), 1u);
    EXPECT_GT(target.CountNot(kBlack, 0, 0, kW, kH), 50);  // still drawn, fainter

    // Alpha stays at 0.5, which leaves the new red, green and blue values as the sole reason for
    // this build.
    label.SetColor(Color{1, 0, 0, 0.5f});
    target.Draw(scene);
    EXPECT_EQ(target.textBuilds(), 2u);
    label.SetText("Changed");
    target.Draw(scene);
    EXPECT_EQ(target.textBuilds(), 3u);
    // Pictures are made in scale steps of 2^(1/4). Both 1.9 and the later 1.95 lie between 1.68
    // and 2, so the first needs a new picture and the second can reuse it.
    label.owner().SetLocalScale({1.9f, 1.9f, 1});
    target.Draw(scene);
    EXPECT_EQ(target.textBuilds(), 4u);
    label.owner().SetLocalScale({1.95f, 1.95f, 1});  // same scale bucket
    target.Draw(scene);
    EXPECT_EQ(target.textBuilds(), 4u);
}

TEST(TextRender, AlphaFadesTheText) {
    Scene scene;
    BlackBackground(scene);
    TextLabel& label = MakeLabel(scene, "label", {0, 0}, {1000, 300}, "\u2588\u2588\u2588");  // full blocks
    Target target(kW, kH);
    target.Draw(scene);
    // Full blocks leave no gaps, so the centre pixel is solid and not a soft glyph edge whose
    // value would depend on the font.
    const int full = target.Pixel(144, 256).g;
    label.SetColor(Color{1, 1, 1, 0.5f});
    target.Draw(scene);
    EXPECT_GT(full, 240);
    // Half of the measured value is expected, not half of 255, so a full block that comes out
    // slightly below white does not disturb the comparison.
    EXPECT_NEAR(target.Pixel(144, 256).g, full / 2, 6);
}

TEST(TextRender, ArabicInDisplayOrderIsNotReorderedAgain) {
    Scene scene;
    // Presentation forms as the shaper writes them, already left to right.
    TextLabel& label = MakeLabel(scene, "label", {0, 0}, {3000, 400}, "\uFE91\uFEE4\uFEAE abc \uFE8D\uFEDF");
    label.SetWordWrap(false);
    TextLayoutBuilder builder;
    // The presentation forms are still right-to-left characters to Pango, which would reverse
    // their runs unless the builder prevents it.
    const auto layout = builder.Build(label, {3000, 400}, 80, 1.0f);
    const char* text = pango_layout_get_text(layout.get());
    // Byte index of every character but the leading direction mark, in logical order.
    std::vector<int> xs;
    // Starts after the first character, the direction mark, and steps by whole UTF-8 characters,
    // because Pango expects byte offsets.
    for (const char* p = g_utf8_next_char(text); *p; p = g_utf8_next_char(p)) {
        PangoRectangle pos;
        pango_layout_index_to_pos(layout.get(), static_cast<int>(p - text), &pos);
        // Pango reports a negative width for a right-to-left character, with x at its right edge,
        // so the minimum gives the left edge in either case. Characters without width have no
        // place of their own and are left out.
        if (pos.width != 0) xs.push_back(std::min(pos.x, pos.x + pos.width));
    }
    // The text has ten characters, spaces included. Requiring eight keeps the order check from
    // passing on a nearly empty list.
    ASSERT_GE(xs.size(), 8u);
    // Left edges must grow strictly in string order; a single run turned round would make them
    // fall somewhere.
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_LT(xs[i - 1], xs[i]) << "character " << i;
}

TEST(TextRender, LanguagePicksRegionalHanForms) {
    // The scene ends with the lambda while the target is returned, so only the pixels already
    // drawn may be read from it afterwards.
    auto render = [](const char* language) {
        Scene scene;
        BlackBackground(scene);
        scene.SetTextLanguage(language);
        // At 300 units the two characters are 60 pixels high, large enough for differences in
        // single strokes to show. Their code points are the same for both languages.
        MakeLabel(scene, "label", {0, 0}, {1000, 600}, "\u76F4\u9AA8", 300);
        auto target = std::make_unique<Target>(kW, kH);
        target->Draw(scene);
        return target;
    };
    const auto chinese = render("zh-cn");
    const auto japanese = render("ja");
    int differing = 0, inked = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            if (!Near(chinese->Pixel(x, y), kBlack, 24)) ++inked;
            // The wider tolerance of 60 ignores faint differences at glyph edges, so the count
            // reflects strokes that really differ. The ink count guards against two pictures that
            // are equally empty.
            if (!Near(chinese->Pixel(x, y), japanese->Pixel(x, y), 60)) ++differing;
        }
    EXPECT_GT(inked, 500);
    EXPECT_GT(differing, 40);
}

// Compound names contain the word Bold, so SemiBold and ExtraBold must be recognised before plain
// Bold. Spaces inside the weight and words in front of it are accepted, and a name without a
// weight word gives bold.
TEST(TextRender, MaterialNamesMapToWeights) {
    const std::pair<const char*, PangoWeight> cases[] = {
        {"Bold", PANGO_WEIGHT_BOLD},         {"Regular", PANGO_WEIGHT_NORMAL},  {"Medium", PANGO_WEIGHT_MEDIUM},
        {"Black", PANGO_WEIGHT_HEAVY},       {"SemiBold", PANGO_WEIGHT_SEMIBOLD}, {"Semi Bold", PANGO_WEIGHT_SEMIBOLD},
        {"ExtraBold", PANGO_WEIGHT_ULTRABOLD}, {"Light", PANGO_WEIGHT_LIGHT},   {"Noto Sans - Regular", PANGO_WEIGHT_NORMAL},
        {"Outline Glow", PANGO_WEIGHT_BOLD}, {"", PANGO_WEIGHT_BOLD},
    };
    for (const auto& [material, weight] : cases) EXPECT_EQ(WeightForMaterial(material), weight) << material;
}

TEST(TextRender, FontFacesNameTheirWeight) {
    struct Case {
        const char* face;
        const char* family;
        // Empty when the name carries no weight, which is different from naming the normal weight.
        std::optional<PangoWeight> weight;
    };
    const Case cases[] = {
        {"Noto Sans Bold", "Noto Sans", PANGO_WEIGHT_BOLD},
        {"Noto Sans regular", "Noto Sans", PANGO_WEIGHT_NORMAL},
        {"Noto Sans", "Noto Sans", std::nullopt},
        {"Bold", "Bold", std::nullopt},
        {"Noto Sans Boldish", "Noto Sans Boldish", std::nullopt},
    };
    // Only a whole last word counts as a weight, in either letter case: Boldish stays part of the
    // family. Bold on its own remains the family, since nothing would be left in front of it.
    for (const Case& k : cases) {
        const FontFace face = SplitFontFace(k.face);
        EXPECT_EQ(face.family, k.family) << k.face;
        EXPECT_EQ(face.weight, k.weight) << k.face;
    }
}

// Light letters of an outlined material are ringed in black, so they read
// even on a white card; the same letters without it vanish there.
TEST(TextRender, OutlinedMaterialRingsTheLettersInBlack) {
    const auto draw = [](const char* material, Color paper) {
        Scene scene;
        scene.SetColor("backgroundColor", paper);
        MakeLabel(scene, "label", {0, 0}, {1000, 300}, "Hello").SetMaterial(material);
        auto target = std::make_unique<Target>(kW, kH);
        target->Draw(scene);
        return target;
    };
    const auto onWhite = [&](const char* material) {
        // The region reaches about 25 pixels past the label's box on each side, so a ring that
        // extends beyond the box is counted too.
        return draw(material, Color{1, 1, 1, 1})->CountNot(kWhite, 20, 200, 268, 312, 60);
    };
    // White letters on white paper leave nothing to count, so whatever is found for the outlined
    // material has to be its ring.
    EXPECT_EQ(onWhite("Bold"), 0);
    EXPECT_GT(onWhite("BoldOutline"), 300);
    // The letters themselves stay white inside their ring.
    EXPECT_GT(draw("BoldOutline", Color{0, 0, 0, 1})->CountNot(kBlack, 20, 200, 268, 312, 60), 200);
}

// A change of the text language lets go of the fonts looked up so far; the
// texts are drawn just as before once the language is back, and every
// language's own letters still show.
TEST(TextRender, ChangingTheLanguageAndBackDrawsTheSameText) {
    Scene scene;
    BlackBackground(scene);
    scene.SetTextLanguage("en");
    TextLabel& label = MakeLabel(scene, "label", {0, 0}, {1200, 300}, "Tryptophan 92%");
    // With automatic sizing the size search has to reach the same result after the language
    // changes too, not just the glyph drawing.
    label.SetAutoSize(true);
    label.SetFontSizeMin(20);
    label.SetFontSizeMax(120);
    Target target(kW, kH);
    // Draws the scene and copies the surface's raw bytes, row padding included, because the next
    // draw overwrites the surface.
    const auto picture = [&] {
        target.Draw(scene);
        const SDL_Surface* s = target.surface();
        const auto* begin = static_cast<const std::uint8_t*>(s->pixels);
        return std::vector<std::uint8_t>(begin, begin + static_cast<std::ptrdiff_t>(s->pitch) * s->h);
    };
    const std::vector<std::uint8_t> english = picture();
    EXPECT_GT(target.CountNot(kBlack, 0, 200, kW, 312), 300);

    scene.SetTextLanguage("ja");
    label.SetText("トリプトファン");
    // Called for its drawing alone; the returned copy is not needed, as the count below reads the
    // target.
    picture();
    EXPECT_GT(target.CountNot(kBlack, 0, 200, kW, 312), 300);
    scene.SetTextLanguage("ar");
    label.SetText("\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
    picture();
    EXPECT_GT(target.CountNot(kBlack, 0, 200, kW, 312), 200);

    scene.SetTextLanguage("en");
    label.SetText("Tryptophan 92%");
    // Every byte must match, so a slightly different size, position or font would be noticed, even
    // one too small to see.
    EXPECT_TRUE(picture() == english);
    // None of the four draws may have logged a message, such as one about something that could not
    // be found.
    EXPECT_TRUE(target.log.lines.empty());
}

}  // namespace
}  // namespace residue::test
