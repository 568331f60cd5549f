// A question for a small box: Arabic, whose shaped text cannot wrap, is cut
// into even lines at its spaces, each shaped on its own; Korean keeps its
// words whole and Japanese its phrases; the other languages keep the line
// for their labels to wrap.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "i18n/SourceTexts.h"

namespace residue {
namespace {

// Marks what it shapes, so that a test sees each line shaped on its own.
class MarkingShaper : public ArabicShaper {
public:
    std::string Shape(std::string_view text, ShapeOptions) const override { return "[" + std::string(text) + "]"; }
};

struct LinesCase {
    const char* language;
    const char* line;
    std::size_t lineLength;
    const char* expected;
};

TEST(DisplayLines, ArabicIsCutIntoEvenLinesShapedEachOnItsOwn) {
    const LinesCase cases[] = {
        // 27 characters at about 12 a line: three lines, none longer than it must be.
        {"Arabic", "أيها يحتوي على مجموعة أميد؟", 12, "[أيها يحتوي]\n[على مجموعة]\n[أميد؟]"},
        // Short enough for one line: one shaped line, as DisplayLine gives.
        {"Arabic", "أيها أصغر؟", 12, "[أيها أصغر؟]"},
        // A word longer than a line stands alone; no word is cut.
        {"Arabic", "أ بروبيونيلكارنيتين ب", 8, "[أ]\n[بروبيونيلكارنيتين]\n[ب]"},
        // A line never begins with a Latin word or a number, which would set it
        // left to right: "pH" and "7.4" stay at the end of the line before.
        {"Arabic", "شحنة السلسلة الجانبية عند pH ٧٫٤؟", 12, "[شحنة السلسلة]\n[الجانبية عند pH ٧٫٤؟]"},
        // Spaces at the ends and doubled count for nothing.
        {"Arabic", "  أيها  أصغر؟ ", 12, "[أيها أصغر؟]"},
        // Korean wraps at its spaces only: its words' letters are joined.
        {"Korean", "가장 큰 것은?", 12, "가\u2060장 큰 것\u2060은\u2060?"},
        // Other languages wrap by themselves and get the line unshaped and whole.
        {"English", "Which of these is aromatic?", 12, "Which of these is aromatic?"},
        {"ChineseSimplified", "哪一个最小？", 4, "哪一个最小？"},
        // Japanese breaks between phrases only, after the particle that ends one.
        {"Japanese", "最も小さいのはどれ？", 4, "最\u2060も小\u2060さ\u2060い\u2060の\u2060はど\u2060れ\u2060？"},
        {"Japanese", "側鎖のpKaは？", 4, "側\u2060鎖\u2060のp\u2060K\u2060a\u2060は\u2060？"},
    };
    const MarkingShaper shaper;
    for (const LinesCase& c : cases)
        EXPECT_EQ(DisplayLines(c.line, c.language, shaper, c.lineLength), c.expected) << c.language << " " << c.line;
}

}  // namespace
}  // namespace residue
