/*
 * Checks that Arabic text is turned into joined letter forms in the order they are drawn from left
 * to right, while other text is left as it is. CodePointsOf turns each result into a list of code
 * points, because shaped and reordered Arabic is hard to compare by eye in a failure message.
 */
#include "host/services/FribidiShaper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace residue {
namespace {

// The code points of a UTF-8 string, written as "U+XXXX" for readable failures.
std::string CodePointsOf(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The first byte tells the length of the sequence and how many of its bits belong to the
        // value. For beh, bytes D8 A8, the length is 2, D8 & 1F is 18, and (18 << 6) | 28 gives
        // U+0628.
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t value = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
        // The second condition keeps a sequence cut off at the end of the text from being read
        // past it.
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < text.size(); ++k)
            value = (value << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%sU+%04X", out.empty() ? "" : " ", value);
        out += buffer;
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// With both set, vowel marks are dropped and digits become eastern ones; with neither, marks and
// western digits stay.
constexpr ShapeOptions kAppOptions{true, true};
constexpr ShapeOptions kNoOptions{false, false};

struct ShapeCase {
    const char* what;
    std::string input;
    ShapeOptions options;
    std::string expected;  // code points as CodePointsOf writes them
};

// The first code point expected is the one drawn leftmost. In the number case the word is turned
// round, so its last letter, U+FEE2, comes before U+FED7 and U+FEAD, but the digits keep their
// order 1, 2 and land on the left.
TEST(FribidiShaper, ShapesAndOrdersForLeftToRightDrawing) {
    const std::vector<ShapeCase> cases = {
        // beh initial, dal final, hamza isolated; drawn from the last letter on.
        {"start", "بدء", kAppOptions, "U+FE80 U+FEAA U+FE91"},
        {"vowel marks dropped", "بَدْء", kAppOptions, "U+FE80 U+FEAA U+FE91"},
        {"dagger alef dropped", "بٰدء", kAppOptions, "U+FE80 U+FEAA U+FE91"},
        {"lone letter isolated", "ب", kAppOptions, "U+FE8F"},
        {"lam-alef ligature, no filler left", "لا", kAppOptions, "U+FEFB"},
        {"number stays left to right, eastern digits", "رقم 12", kAppOptions,
         "U+0661 U+0662 U+0020 U+FEE2 U+FED7 U+FEAD"},
        {"western digits kept when not asked", "رقم 12", kNoOptions, "U+0031 U+0032 U+0020 U+FEE2 U+FED7 U+FEAD"},
        {"latin in parentheses keeps its order, brackets mirrored", "ب (Ala)", kAppOptions,
         "U+0028 U+0041 U+006C U+0061 U+0029 U+0020 U+FE8F"},
        {"exclamation mark ends up on the left", "جديد!", kAppOptions, "U+0021 U+FEAA U+FEF3 U+FEAA U+FE9F"},
        {"each line ordered on its own", "بدء\nب", kAppOptions, "U+FE80 U+FEAA U+FE91 U+000A U+FE8F"},
    };
    FribidiShaper shaper;
    for (const ShapeCase& c : cases) EXPECT_EQ(CodePointsOf(shaper.Shape(c.input, c.options)), c.expected) << c.what;
}

TEST(FribidiShaper, KeepsVowelMarksWhenAsked) {
    FribidiShaper shaper;
    const std::string shaped = CodePointsOf(shaper.Shape("بَدء", kNoOptions));
    EXPECT_NE(shaped.find("U+064E"), std::string::npos) << shaped;
    EXPECT_NE(shaped.find("U+FE91"), std::string::npos) << shaped;
}

TEST(FribidiShaper, TextWithoutArabicPassesUnchanged) {
    FribidiShaper shaper;
    for (const std::string text : {"", "Hello (World) 123", "Ala", "中文 0-9", "Ελληνικά", "<sprite=0> 42%"})
        EXPECT_EQ(shaper.Shape(text, kAppOptions), text);
}

// A base letter in the output would be drawn unjoined. The search by text works because
// CodePointsOf writes these code points with the same four digits.
TEST(FribidiShaper, EveryLetterOfTheAppsTextsBecomesAPresentationForm) {
    const std::vector<std::string> texts = {"الرمـز (حرف واحد)", "آيزوليوسين", "رقم قياسي جديد!",
                                            "اختر الأحماض الأمينية", "إعادة البدء", "سيستئين",
                                            "العربية", "أساسي مشروط", "الإعدادات"};
    FribidiShaper shaper;
    for (const std::string& text : texts) {
        const std::string shaped = CodePointsOf(shaper.Shape(text, kAppOptions));
        // Base letters are U+0621..U+064A; none may be left unjoined.
        for (std::uint32_t letter = 0x0621; letter <= 0x064A; ++letter) {
            if (letter == 0x0640) continue;  // the tatweel is a joiner, not a letter
            char name[8];
            std::snprintf(name, sizeof name, "U+%04X", letter);
            EXPECT_EQ(shaped.find(name), std::string::npos) << text << " -> " << shaped;
        }
    }
}

TEST(FribidiShaper, InvalidUtf8DoesNotBreakShaping) {
    FribidiShaper shaper;
    // The bad byte becomes U+FFFD, which does not join, so beh keeps its isolated form; coming
    // last in the text, the replacement is drawn first.
    EXPECT_EQ(CodePointsOf(shaper.Shape("ب\xff", kAppOptions)), "U+FFFD U+FE8F");
}

}  // namespace
}  // namespace residue
