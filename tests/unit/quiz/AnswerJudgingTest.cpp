// A tapped option judged against the question, and the time it took.

#include "quiz/AnswerJudging.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "core/AminoAcid.h"

namespace residue {
namespace {

TEST(AnswerJudging, TheRightSlotIsFoundWhateverWasTapped) {
    std::array<AminoAcid, 4> acids;
    std::vector<AminoAcid*> options{&acids[0], &acids[1], &acids[2], &acids[3]};
    struct Case {
        const char* name;
        std::size_t tapped;
        const AminoAcid* question;
        AnswerVerdict expected;
    };
    const Case cases[] = {
        {"right in slot 3", 2, &acids[2], {true, 3}},
        {"wrong, right in slot 1", 3, &acids[0], {false, 1}},
        {"wrong, the question in no slot", 1, nullptr, {false, 0}},
    };
    for (const Case& c : cases) {
        const AnswerVerdict verdict = JudgeAnswer(acids[c.tapped], c.question, options);
        EXPECT_EQ(verdict.isCorrect, c.expected.isCorrect) << c.name;
        EXPECT_EQ(verdict.rightSlot, c.expected.rightSlot) << c.name;
    }
    // Only the shown slots count: a slot beyond them may hold the question from an earlier one.
    AminoAcid hidden;
    EXPECT_EQ(JudgeAnswer(acids[0], &hidden, std::span(options).first(2)).rightSlot, 0);
}

TEST(AnswerJudging, ResponseTimeIsRoundedAndUnknownBeforeTheOptionsAreReady) {
    EXPECT_EQ(ResponseMilliseconds(2.0, 2.9004), 900);
    EXPECT_EQ(ResponseMilliseconds(1.0, 1.25), 250);
    EXPECT_EQ(ResponseMilliseconds(-1.0, 5.0), -1);
}

}  // namespace
}  // namespace residue
