// How a label's text reads aloud, and the memory of shaped lines it reads
// Arabic from.

#include "access/SpokenText.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "access/ObjectFacts.h"
#include "i18n/ShapedTextMemory.h"

namespace residue::testing {
namespace {

// One text and how it should be read. The name becomes part of the test's name, so it may hold
// only letters and digits.
struct SpokenCase {
    const char* name;
    std::string rich;
    bool rightToLeft;
    std::string spoken;
};

// Shaped lines as this table has them: "<ABC>" stands for the shaped form of "abc".
const std::map<std::string, std::string, std::less<>> kShaped{
    {"<QUESTION 1 OF 3>", "question 1 of 3"}, {"<NAMES>", "names"}, {"<STRUCTURES>", "structures"}};

class SpokenTextCases : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenTextCases, ReadsAsWritten) {
    const SpokenCase& c = GetParam();
    SpokenTextSource source;
    // Stands in for the memory of shaped lines: it gives the written form, or nothing for a line
    // it does not know. The map's std::less<> lets it be searched by string_view without building
    // a string.
    source.logicalOf = [](std::string_view shaped) -> std::optional<std::string> {
        const auto found = kShaped.find(shaped);
        return found == kShaped.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
    // An empty word means the icon is not spoken. Only icons 0 and 1 have one here, so the cases
    // with icons 2 and 5 show them left out.
    source.iconWord = [](int icon) { return icon == 0 ? std::string("Right") : icon == 1 ? "Wrong" : ""; };
    source.rightToLeft = c.rightToLeft;
    EXPECT_EQ(SpokenText(c.rich, source), c.spoken);
}

// The shaped cases depend on kShaped. "<NAMES> <sprite=2> <STRUCTURES>" has no entry as a whole,
// so its two pieces have to be looked up one by one, and reading from the right puts "structures"
// before "names". From the left the order stays, with the icon's word between them.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpokenTextCases,
    ::testing::Values(
        SpokenCase{"Plain", "Start", false, "Start"},
        SpokenCase{"IconsAsWordsSpacesAsOne", " <sprite=0>3   <sprite=1>1", false, "Right 3 Wrong 1"},
        SpokenCase{"IconWithoutAWordIsLeftOut", "<sprite=2> 80 %", false, "80 %"},
        SpokenCase{"StyleTagsLeftOut", "<color=#000000><size=41%>New best</size></color>", false, "New best"},
        SpokenCase{"UnknownTagIsText", "a <b> c", false, "a <b> c"},
        SpokenCase{"ALineThatRunsOnJoinsTheNext", "CGU, CGC,\nCGG", false, "CGU, CGC, CGG"},
        SpokenCase{"ALineThatEndsAPhraseIsFollowedAfterAComma", "Right first time\nAlanine", false,
                   "Right first time, Alanine"},
        SpokenCase{"ShapedLineGivenBack", "<QUESTION 1 OF 3>", true, "question 1 of 3"},
        SpokenCase{"ShapedPiecesReadFromTheRight", "<NAMES> <sprite=2> <STRUCTURES>", true, "structures names"},
        SpokenCase{"LeftToRightPiecesKeepTheirOrder", "<NAMES> <sprite=0> <STRUCTURES>", false,
                   "names Right structures"},
        SpokenCase{"WordJoinerLeftOut", "\u963f\u2060\u5c14", false, "\u963f\u5c14"},
        SpokenCase{"NothingToSay", "<sprite=5>  ", false, ""}),
    [](const ::testing::TestParamInfo<SpokenCase>& param) { return std::string(param.param.name); });

class UpperShaper : public ArabicShaper {
public:
    // Changes only the letters a to z, so digits and line breaks pass through and a text such as
    // "42" comes out exactly as it went in.
    std::string Shape(std::string_view text, ShapeOptions) const override {
        std::string out(text);
        for (char& c : out)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        return out;
    }
};

TEST(ShapedTextMemory, GivesBackWhatItShapedLineByLine) {
    UpperShaper shaper;
    ShapedTextMemory memory(shaper);
    EXPECT_EQ(memory.Shape("two\nlines", {}), "TWO\nLINES");
    EXPECT_EQ(memory.LogicalOf("TWO\nLINES"), std::optional<std::string>("two\nlines"));
    // Text is remembered by line as well as whole, so one line of a longer label can be looked up
    // by itself.
    EXPECT_EQ(memory.LogicalOf("LINES"), std::optional<std::string>("lines"));
    // A text the shaper leaves as it is needs no memory.
    EXPECT_EQ(memory.Shape("42", {}), "42");
    // Nothing is returned for a text that shaping left unchanged, just as for one never seen; a
    // caller can use the text it already has.
    EXPECT_EQ(memory.LogicalOf("42"), std::nullopt);
    EXPECT_EQ(memory.LogicalOf("NEVER SHAPED"), std::nullopt);
}

TEST(ShapedTextMemory, KeepsTheNewestWhenFull) {
    UpperShaper shaper;
    ShapedTextMemory memory(shaper);
    for (std::size_t i = 0; i <= ShapedTextMemory::kCapacity; ++i) memory.Shape("line " + std::to_string(i), {});
    EXPECT_EQ(memory.LogicalOf("LINE 0"), std::nullopt);
    const std::string newest = std::to_string(ShapedTextMemory::kCapacity);
    EXPECT_EQ(memory.LogicalOf("LINE " + newest), std::optional<std::string>("line " + newest));
}

// A question mark stands for exactly one character, so three of them fit "Ala" but not the nine of
// "StartQuiz". A star takes any run, even an empty one. The pattern has to cover the whole name,
// which is why "backButton" does not match "backButton_Icon".
TEST(ObjectFactsPattern, MatchesByOneCharacterOrAnyRun) {
    EXPECT_TRUE(MatchesPattern("m3_???_Toggle", "m3_Ala_Toggle"));
    EXPECT_FALSE(MatchesPattern("m3_???_Toggle", "m3_StartQuiz_Toggle"));
    EXPECT_TRUE(MatchesPattern("m2_Scroller_*_Next", "m2_Scroller_Answers_Next"));
    EXPECT_FALSE(MatchesPattern("m2_Scroller_*_Next", "m2_Scroller_Answers_Prev"));
    EXPECT_TRUE(MatchesPattern("m5_*", "m5_"));
    EXPECT_FALSE(MatchesPattern("backButton", "backButton_Icon"));
    EXPECT_EQ(FactsFor("q_MC_Option_3_Button")->role, AccessibleRole::PushButton);
    EXPECT_EQ(FactsFor("m5_Confirm_Button")->role, AccessibleRole::PushButton);
    // Two names that both begin with "m5_" get different roles, so that prefix alone does not
    // settle what a control is.
    EXPECT_EQ(FactsFor("m5_Greek")->role, AccessibleRole::ToggleButton);
    // A name without facts gives null, so callers must check before they use the result.
    EXPECT_EQ(FactsFor("start_Text"), nullptr);
}

}  // namespace
}  // namespace residue::testing
