// One answer kept: its mark in the history and its event in one transaction,
// added to what another instance wrote meanwhile.

#include "records/AnswerKeeping.h"

#include <gtest/gtest.h>

#include "TestHost.h"

namespace residue {
namespace {

TEST(AnswerKeeping, TheMarkAndTheEventGoInTogetherOnTopOfAnotherInstancesAnswer) {
    testing::MemoryStore store;
    store.SetString("Name:Structure:Arg:Ans", "1:");
    // Another instance answered wrong just before this answer's transaction.
    store.SetWriteBeforeEachUpdate([](testing::MemoryStore& s) { s.SetString("Name:Structure:Arg:Ans", "0:1:"); });
    const AnswerEvent event{.utcMs = 1000, .questionType = "Name", .answerType = "Structure", .aminoAcid = "Arg",
                            .isCorrect = true, .responseMs = 800, .roundKind = RoundKind::Practice, .options = 4};
    KeepAnswer(store, "Name:Structure:Arg:Ans", true, event);
    EXPECT_EQ(store.updateCount(), 1);
    EXPECT_EQ(store.GetString("Name:Structure:Arg:Ans"), "1:0:1:");
    ASSERT_EQ(store.events().size(), 1u);
    EXPECT_EQ(store.events().front(), event);
}

TEST(AnswerKeeping, TheRoundKindIsTheCardRoundsElsePracticeOrQuiz) {
    EXPECT_EQ(RoundKindOf(true, RoundKind::Review, true), RoundKind::Review);
    EXPECT_EQ(RoundKindOf(false, RoundKind::Review, true), RoundKind::Practice);
    EXPECT_EQ(RoundKindOf(false, RoundKind::Review, false), RoundKind::Quiz);
}

}  // namespace
}  // namespace residue
