// The typed field's caret in Arabic, with the real shaper: at every place in
// a typed name the caret shows once, and every letter keeps the form it has
// without the caret (joined where it joins, apart where it does not).

#include <gtest/gtest.h>

#include "host/services/FribidiShaper.h"
#include "recall/TextFolding.h"
#include "recall/TypedField.h"

namespace residue {
namespace {

TEST(ArabicCaret, EveryPlaceShowsTheCaretOnceAndLeavesTheLettersAsTheyAre) {
    const FribidiShaper shaper;
    const auto shape = [&](std::string_view line) { return shaper.Shape(line, {}); };
    const char* names[] = {
        "\u0627\u0644\u0627\u0646\u064A\u0646",                                      // الانين: an alef that joins no further
        "\u062D\u0645\u0636 \u0627\u0644\u0623\u0633\u0628\u0627\u0631\u062A\u064A\u0643",  // حمض الأسبارتيك: two words
        "\u0644\u064A\u0633\u064A\u0646",                                            // ليسين: every letter joined
        "Ala",                                                                       // a code typed in the Arabic screen
    };
    constexpr std::string_view kCaret = "|";
    for (const char* name : names) {
        const std::u32string letters = DecodeUtf8(name);
        const std::string plain = shape(name);
        for (std::size_t place = 0; place <= letters.size(); ++place) {
            const std::string before = EncodeUtf8(std::u32string_view(letters).substr(0, place));
            const std::string after = EncodeUtf8(std::u32string_view(letters).substr(place));
            const std::string shown = ShapedWithCaret(before, after, shape, kCaret);
            const std::size_t at = shown.find(kCaret);
            ASSERT_NE(at, std::string::npos) << name << " at " << place;
            EXPECT_EQ(shown.find(kCaret, at + 1), std::string::npos) << name << " at " << place;
            EXPECT_EQ(shown.substr(0, at) + shown.substr(at + 1), plain) << name << " at " << place;
        }
        // Right to left, the caret after the last letter stands at the far left, before the first at the far right.
        if (RunsRightToLeft(name)) {
            EXPECT_EQ(ShapedWithCaret(name, "", shape, kCaret).find(kCaret), 0u) << name;
            const std::string start = ShapedWithCaret("", name, shape, kCaret);
            EXPECT_EQ(start.rfind(kCaret), start.size() - 1) << name;
        }
    }
}

}  // namespace
}  // namespace residue
