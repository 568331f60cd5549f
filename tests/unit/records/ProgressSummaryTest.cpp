// What the progress map and the export read from the store: the 30 pairs,
// each pair's mean share, answers kept, amino acids mastered and best result,
// and the stored records one by one.

#include "records/ProgressSummary.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "records/AnswerHistory.h"
#include "support/TestHost.h"

namespace residue::testing {
namespace {

// Checks what is read back from the store about past play. The tests write raw strings under keys
// such as "Name:Structure:Ala:Ans" and "Name:Structure:HighScore", call the readers, and compare
// the structures that come back. A history string is parsed to marks by HistoryMarks, which
// RightAnswers and IsMastered then judge; the same rules show up again in the figures of a pair
// and in the totals over the 30 pairs. The tests on the store share a fixture that gives each of
// them a new store, so the keys written at the top of a test are all that its reads can find.
constexpr QuestionAnswerPair kNameStructure{"Name", "Structure"};

TEST(ProgressPairs, ThirtyPairsOfTwoDifferentTypesInChooserOrder) {
    const std::span<const QuestionAnswerPair> pairs = AllQuestionAnswerPairs();
    ASSERT_EQ(pairs.size(), 30u);
    // Pairs are ordered, so Name to Structure and Structure to Name count as two. A repeated entry
    // would leave this set smaller than 30.
    std::set<std::pair<std::string_view, std::string_view>> seen;
    for (const QuestionAnswerPair& pair : pairs) {
        EXPECT_NE(pair.questionType, pair.answerType);
        seen.insert({pair.questionType, pair.answerType});
    }
    EXPECT_EQ(seen.size(), 30u);
    EXPECT_EQ(pairs.front(), kNameStructure);
    // Position 5 is the first pair that asks for Structure, so with the two ends this pins the
    // order and not just the content.
    EXPECT_EQ(pairs[5], (QuestionAnswerPair{"Structure", "Name"}));
    EXPECT_EQ(pairs.back(), (QuestionAnswerPair{"Polarity", "Codon"}));
}

// `right` counts the whole stored history, while `mastered` depends on its first ten marks, which
// are the newest. In the last case ten of twelve marks are right, but the first ten are two wrong
// and eight right, so `right` is 10 and `mastered` is false.
struct MasteryCase {
    const char* history;
    int right;
    bool mastered;
};

class MasteryTest : public ::testing::TestWithParam<MasteryCase> {};

TEST_P(MasteryTest, TenAnswersWithNineRightIsMastered) {
    const std::vector<int> marks = HistoryMarks(GetParam().history);
    EXPECT_EQ(RightAnswers(marks), GetParam().right);
    EXPECT_EQ(IsMastered(marks), GetParam().mastered);
}

INSTANTIATE_TEST_SUITE_P(Histories, MasteryTest,
                         ::testing::Values(MasteryCase{"", 0, false}, MasteryCase{"1:1:1:1:1:1:1:1:1:1:", 10, true},
                                           MasteryCase{"0:1:1:1:1:1:1:1:1:1:", 9, true},
                                           // Nine right of nine answers: not yet ten recorded.
                                           MasteryCase{"1:1:1:1:1:1:1:1:1:", 9, false},
                                           MasteryCase{"1:1:1:1:1:1:1:1:", 8, false},
                                           MasteryCase{"1:0:1:1:1:1:1:1:1:0:", 8, false},
                                           // Only the newest ten of a longer stored history count.
                                           MasteryCase{"1:1:1:1:1:1:1:1:1:0:0:0:", 9, true},
                                           MasteryCase{"0:0:1:1:1:1:1:1:1:1:1:1:", 10, false}));

class PairProgressTest : public ::testing::Test {
protected:
    // Writes a history as the app stores it, newest mark first with a colon after each mark.
    // `pair` already holds both types, so "Name:Structure" and "Ala" give the key
    // "Name:Structure:Ala:Ans".
    void History(const char* pair, const char* code, const char* marks) {
        store.SetString(std::string(pair) + ":" + code + ":Ans", marks);
    }
    MemoryStore store;
};

TEST_F(PairProgressTest, APairNeverPlayedHasNoShareAndNoBest) {
    History("Structure:Name", "Ala", "1:1:");  // another pair's history
    const PairProgress progress = ReadPairProgress(store, kNameStructure);
    EXPECT_FALSE(progress.played());
    // -1 stands for no answers at all, since 0 is a real share: that of a pair with only wrong
    // answers.
    EXPECT_EQ(progress.meanFraction, -1.0f);
    EXPECT_EQ(progress.answersKept, 0);
    EXPECT_EQ(progress.mastered, 0);
    EXPECT_EQ(progress.best, (HighScore{}));
}

TEST_F(PairProgressTest, TheShareIsTheMeanOfTheAnsweredAminoAcidsShares) {
    History("Name:Structure", "Ala", "1:1:1:1:1:1:1:1:1:1:");  // 1.0, mastered
    History("Name:Structure", "Arg", "0:1:1:1:1:1:1:1:1:1:");  // 0.9, mastered
    History("Name:Structure", "Val", "0:0:1:1:");              // 0.5
    History("Name:Structure", "Gly", "");                      // stored, but no answer: not counted
    store.SetString("Name:Structure:HighScore", "12:3:95");
    const PairProgress progress = ReadPairProgress(store, kNameStructure);
    EXPECT_TRUE(progress.played());
    // The mean is taken over amino acids, not over answers: (1.0 + 0.9 + 0.5) / 3 is 0.8, while
    // pooling the marks would give 21 of 24, or 0.875. Gly must stay out of the divisor, or the
    // result would drop to 0.6.
    EXPECT_FLOAT_EQ(progress.meanFraction, (1.0f + 0.9f + 0.5f) / 3.0f);
    EXPECT_EQ(progress.answersKept, 24);
    EXPECT_EQ(progress.mastered, 2);
    EXPECT_EQ(progress.best, (HighScore{12, 3, 95}));
}

TEST_F(PairProgressTest, OnlyWrongAnswersAreAShareOfZeroNotANeverPlayedPair) {
    History("Name:Structure", "Trp", "0:0:");
    const PairProgress progress = ReadPairProgress(store, kNameStructure);
    EXPECT_TRUE(progress.played());
    EXPECT_EQ(progress.meanFraction, 0.0f);
}

TEST_F(PairProgressTest, TotalsAddUpEveryPair) {
    History("Name:Structure", "Ala", "1:1:1:1:1:1:1:1:1:1:");
    History("Structure:Name", "Ala", "1:1:1:1:1:1:1:1:1:");  // nine of nine: not yet mastered
    History("Structure:Name", "Gly", "1:1:1:0:1:1:1:1:1:1:");
    History("Polarity:Codon", "Cys", "1:0:");
    const std::vector<PairProgress> all = ReadAllPairProgress(store);
    ASSERT_EQ(all.size(), 30u);
    const ProgressTotals totals = SumProgress(all);
    // 10 + 9 + 10 + 2 answers. Only Ala of the first pair and Gly of the second are mastered; the
    // nine right answers in between are one short of ten.
    EXPECT_EQ(totals.answersKept, 31);
    EXPECT_EQ(totals.mastered, 2);
    // 30 pairs times 20 amino acids.
    EXPECT_EQ(ProgressTotals::kCombinations, 600);
}

TEST_F(PairProgressTest, ReadingTheProgressWritesNothing) {
    History("Name:Structure", "Ala", "1:0:");
    store.SetString("Name:Structure:HighScore", "1:1:4");
    // Taken after the set-up writes, so only writes made by the two readers could change the
    // count.
    const int sets = store.setCount();
    ReadAllPairProgress(store);
    ReadStoredProgress(store);
    EXPECT_EQ(store.setCount(), sets);
}

// The records are written in an order that differs from the expected one, so the list can't pass
// by simply following the order of insertion.
TEST_F(PairProgressTest, StoredRecordsAreListedPairByPairInCatalogueOrder) {
    History("Structure:Name", "Val", "1:");
    History("Name:Structure", "Trp", "0:1:1:");
    History("Name:Structure", "Ala", "1:1:1:1:1:1:1:1:1:1:");
    store.SetString("Structure:Name:HighScore", "1:0:7");
    store.SetString("Name:Structure:HighScore", "not a result");  // read as the app reads it: no result
    // Keys of no pair the app writes are not records of any pair.
    store.SetString("Name:Name:HighScore", "9:9:9");
    // Xyz is no amino acid code, and a SetActive record holds a selection rather than an answer,
    // so neither may add a history to the three below.
    store.SetString("Name:Structure:Xyz:Ans", "1:");
    store.SetInt("Name:Structure:Ala:SetActive", 0);

    const StoredProgress stored = ReadStoredProgress(store);
    ASSERT_EQ(stored.histories.size(), 3u);
    const StoredHistory& ala = stored.histories[0];
    EXPECT_EQ(ala.pair, kNameStructure);
    EXPECT_EQ(ala.code, "Ala");
    EXPECT_EQ(ala.rightAnswers, 10);
    EXPECT_EQ(ala.answersKept, 10);
    EXPECT_EQ(stored.histories[1].code, "Trp");
    EXPECT_EQ(stored.histories[1].rightAnswers, 2);
    EXPECT_EQ(stored.histories[1].answersKept, 3);
    EXPECT_EQ(stored.histories[2].pair, (QuestionAnswerPair{"Structure", "Name"}));
    EXPECT_EQ(stored.histories[2].code, "Val");

    ASSERT_EQ(stored.bestResults.size(), 2u);
    EXPECT_EQ(stored.bestResults[0].pair, kNameStructure);
    // A best result that can't be parsed is still listed, with the default HighScore, because its
    // key exists. The Name:Name result is left out altogether, which keeps the count at two.
    EXPECT_EQ(stored.bestResults[0].best, (HighScore{}));
    EXPECT_EQ(stored.bestResults[1].pair, (QuestionAnswerPair{"Structure", "Name"}));
    EXPECT_EQ(stored.bestResults[1].best, (HighScore{1, 0, 7}));
}

}  // namespace
}  // namespace residue::testing
