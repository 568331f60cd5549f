/*
 * Feeds short marked-up strings to the rich text parser and checks the segments that come back. A
 * segment is a piece of text or a sprite index, together with the style in force there. The tests
 * compare either the segments joined into one string or the style of single segments, and check
 * colour values on their own through ParseTagColor.
 */
#include "host/render/RichTextParser.h"

#include <gtest/gtest.h>

namespace residue {
namespace {

// A sprite index of zero or more is written in brackets, so sprite 12 becomes [12]; a negative
// index means the segment carries text.
std::string PlainText(const std::vector<RichSegment>& segments) {
    std::string out;
    for (const RichSegment& s : segments) out += s.sprite >= 0 ? "[" + std::to_string(s.sprite) + "]" : s.text;
    return out;
}

// A refused opening tag stays in the text, yet its closing tag is still swallowed: the nocolour
// case loses its end tag, as does the stray one in the last case.
TEST(RichTextParser, KeepsUnknownAndMalformedTagsAsText) {
    const std::pair<const char*, const char*> cases[] = {
        {"plain", "plain"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"<color=nocolour>x</color>", "<color=nocolour>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<sprite=x>", "<sprite=x>"},
        {"<sprite=-1>", "<sprite=-1>"},
        {"a < b > c", "a < b > c"},
        {"unclosed <color=red", "unclosed <color=red"},
        {"<script>&amp;</script>", "<script>&amp;</script>"},
        {"1 <sprite=0> 2 <sprite=12>", "1 [0] 2 [12]"},
        {"</color>stray", "stray"},
    };
    for (const auto& [input, expected] : cases) EXPECT_EQ(PlainText(ParseRichText(input)), expected) << input;
}

TEST(RichTextParser, TagsStyleTheirRunsAndClosingTagsRestore) {
    // The last two colour digits are alpha: 80 in hex is 128, and 128 / 255 is about 0.5.
    const auto segments = ParseRichText("a<color=#FF000080>b<size=50%>c</color>d</size>e");
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_FALSE(segments[0].style.color.has_value());
    ASSERT_TRUE(segments[1].style.color.has_value());
    EXPECT_FLOAT_EQ(segments[1].style.color->r, 1.0f);
    EXPECT_NEAR(segments[1].style.color->a, 128.0f / 255.0f, 1e-4);
    EXPECT_FLOAT_EQ(segments[2].style.sizeFactor, 0.5f);
    EXPECT_TRUE(segments[2].style.color.has_value());
    // Closing the colour keeps the size that is still open.
    EXPECT_FALSE(segments[3].style.color.has_value());
    EXPECT_FLOAT_EQ(segments[3].style.sizeFactor, 0.5f);
    EXPECT_EQ(segments[4].style, RichStyle{});
}

TEST(RichTextParser, ReadsEveryKnownTag) {
    // Four tags before one letter must leave no empty segments behind. A plain number sets the
    // absolute size, while a percentage goes into sizeFactor.
    const auto segments = ParseRichText("<font=\"Noto Serif\"><material=Regular><cspace=0.1em><size=40>x");
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].style.font, "Noto Serif");
    EXPECT_EQ(segments[0].style.material, "Regular");
    EXPECT_FLOAT_EQ(segments[0].style.letterSpacingEm, 0.1f);
    ASSERT_TRUE(segments[0].style.size.has_value());
    EXPECT_FLOAT_EQ(*segments[0].style.size, 40.0f);
    // The inner closing tag has to bring back red, not the state without a colour.
    const auto nested = ParseRichText("<color=red><color=blue>b</color>r</color>");
    ASSERT_EQ(nested.size(), 2u);
    EXPECT_FLOAT_EQ(nested[0].style.color->b, 1.0f);
    EXPECT_FLOAT_EQ(nested[1].style.color->r, 1.0f);
}

// Three digits are doubled, so f00 reads as FF0000; six digits imply full alpha and eight carry
// their own. Names may be quoted and in mixed case.
TEST(RichTextParser, ParsesColourForms) {
    struct Case {
        const char* text;
        bool valid;
        Color color;
    };
    const Case cases[] = {
        {"#FF8000", true, {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}},
        {"#f00", true, {1, 0, 0, 1}},
        {"#0000FF00", true, {0, 0, 1, 0}},
        {"red", true, {1, 0, 0, 1}},
        {"\"White\"", true, {1, 1, 1, 1}},
        {"#12345", false, {}},
        {"#GG0000", false, {}},
        {"chartreuse-ish", false, {}},
    };
    for (const Case& c : cases) {
        const auto color = ParseTagColor(c.text);
        // Ends the test on a mismatch, since the lines below dereference the optional.
        ASSERT_EQ(color.has_value(), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_NEAR(color->r, c.color.r, 1e-4) << c.text;
        EXPECT_NEAR(color->g, c.color.g, 1e-4) << c.text;
        EXPECT_NEAR(color->b, c.color.b, 1e-4) << c.text;
        EXPECT_NEAR(color->a, c.color.a, 1e-4) << c.text;
    }
}

}  // namespace
}  // namespace residue

namespace residue {
namespace {

// A material opened on its own is ended by </font> as well as by </material>:
// the codon line opens a material and closes it with </font>.
TEST(RichTextParser, FontClosingTagEndsAMaterialOpenedAfterIt) {
    const auto closedByFont = ParseRichText("<material=\"Thin\">Codons:</font>  AAU");
    ASSERT_EQ(closedByFont.size(), 2u);
    EXPECT_EQ(closedByFont[0].style.material, "Thin");
    EXPECT_NE(closedByFont[1].style.material, closedByFont[0].style.material);
    const auto closedByMaterial = ParseRichText("<material=Thin>a</material>b");
    ASSERT_EQ(closedByMaterial.size(), 2u);
    EXPECT_NE(closedByMaterial[1].style.material, "Thin");
}

}  // namespace
}  // namespace residue
