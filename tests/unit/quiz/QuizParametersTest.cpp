// Type names, options count, question lists and the shuffle.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>

#include "core/AminoAcidCatalogue.h"
#include "quiz/QuizParameters.h"
#include "support/TestHost.h"

namespace residue {
namespace {

// Checks the quiz helpers that need no running quiz: the lookup from chooser page to type name,
// the options count per answer type, the split of amino acids into asked and not asked, and the
// shuffle. The lookups run from tables of input and expected output, with unknown values beside
// the known ones. The split is read through pointers to catalogue records, so changing a flag on a
// record changes the next split. The shuffle is judged twice, by its contents and by a statistic
// over many runs with fixed seeds, which keeps the outcome repeatable.
TEST(QuizParametersTest, PageNumbersToTypeNames) {
    const std::vector<std::pair<int, std::string_view>> cases = {
        {0, "Name"}, {1, "Structure"}, {2, "1Letter"}, {3, "3Letter"}, {4, "Codon"}, {5, "Polarity"},
        {6, ""}, {-1, ""}, {100, ""},
    };
    for (const auto& [page, name] : cases) EXPECT_EQ(PageNumToParamaterType(page), name) << page;
}

// Names are matched exactly and anything unrecognised falls back to 6: the lower-case "structure"
// gives 6, while "Structure" gives 4.
TEST(QuizParametersTest, OptionsCount) {
    const std::vector<std::pair<std::string_view, int>> cases = {
        {"Structure", 4}, {"Polarity", 4}, {"Name", 6}, {"1Letter", 6}, {"3Letter", 6}, {"Codon", 6},
        {"", 6}, {"structure", 6},
    };
    for (const auto& [type, count] : cases) EXPECT_EQ(NumOfMCOptionsFor(type), count) << type;
}

TEST(QuizParametersTest, QuestionListsFollowTheSelection) {
    Scene scene;
    AminoAcidCatalogue catalogue;
    catalogue.Build(scene);
    std::vector<AminoAcid*> list;
    // The list holds addresses of the catalogue's own records, so the flags changed below are seen
    // without building it again.
    for (AminoAcid& aa : catalogue.records()) list.push_back(&aa);

    QuestionLists all = BuildQuestionLists(list);
    std::vector<int> oneToTwenty(20);
    std::iota(oneToTwenty.begin(), oneToTwenty.end(), 1);
    EXPECT_EQ(all.questionList, oneToTwenty);
    EXPECT_TRUE(all.notQuestionList.empty());

    for (AminoAcid& aa : catalogue.records()) aa.isToBeTested = false;
    // Index 4 is question number 5, since the lists count from 1. The other nineteen numbers, from
    // 1 to 20, must land in the second list.
    catalogue[4].isToBeTested = true;
    QuestionLists one = BuildQuestionLists(list);
    EXPECT_EQ(one.questionList, std::vector<int>{5});
    EXPECT_EQ(one.notQuestionList.size(), 19u);
    EXPECT_EQ(one.notQuestionList.front(), 1);
    EXPECT_EQ(one.notQuestionList.back(), 20);
}

TEST(ShuffleNumbersTest, LeavesItsInputAloneAndKeepsTheNumbers) {
    testing::SeededRandom random(7);
    // The 1 appears twice on purpose: comparing sorted copies then also catches a shuffle that
    // drops or adds a duplicate.
    const std::vector<int> input = {3, 1, 4, 1, 5, 9, 2, 6};
    const std::vector<int> copy = input;
    std::vector<int> shuffled = ShuffleNumbers(input, random);
    EXPECT_EQ(input, copy);
    std::sort(shuffled.begin(), shuffled.end());
    std::vector<int> sorted = input;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shuffled, sorted);

    EXPECT_TRUE(ShuffleNumbers(std::vector<int>{}, random).empty());
    EXPECT_EQ(ShuffleNumbers(std::vector<int>{42}, random), std::vector<int>{42});
}

// Chi-square statistic of how often each of m numbers landed in each position.
using Shuffle = std::function<std::vector<int>(const std::vector<int>&, RandomSource&)>;
// Shuffles 0 to m-1 again and again and sums (observed - expected)² / expected over all m × m
// cells. A larger result means a less even spread.
double PositionChiSquare(const Shuffle& shuffle, int m, int trials, std::uint64_t seed) {
    testing::SeededRandom random(seed);
    std::vector<int> input(static_cast<std::size_t>(m));
    std::iota(input.begin(), input.end(), 0);
    std::vector<std::vector<int>> counts(input.size(), std::vector<int>(input.size(), 0));
    for (int t = 0; t < trials; ++t) {
        const std::vector<int> out = shuffle(input, random);
        // Rows are numbers and columns are positions. The output value is used as a row index, so
        // a shuffle passed in must return values from 0 to m-1.
        for (std::size_t pos = 0; pos < out.size(); ++pos) ++counts[static_cast<std::size_t>(out[pos])][pos];
    }
    // With 20000 trials and m = 7 each cell expects about 2857 landings.
    const double expected = static_cast<double>(trials) / m;
    double chi = 0.0;
    for (const auto& row : counts) {
        for (int observed : row) chi += (observed - expected) * (observed - expected) / expected;
    }
    return chi;
}

// The bound sits far above what a uniform shuffle reaches with these seeds
// ((m-1)^2 = 36 degrees of freedom; mean 36, 99.9th percentile about 67) and
// far below what a biased one gives (several hundred).
constexpr int kM = 7;
constexpr int kTrials = 20000;
constexpr double kChiSquareBound = 80.0;

TEST(ShuffleNumbersTest, EveryNumberLandsEverywhereEquallyOften) {
    const Shuffle real = [](const std::vector<int>& v, RandomSource& r) { return ShuffleNumbers(v, r); };
    for (std::uint64_t seed : {1u, 2u, 3u}) EXPECT_LT(PositionChiSquare(real, kM, kTrials, seed), kChiSquareBound);
}

// Proves that the statistic can fail. Seven draws from seven places give 7^7 = 823543 sequences,
// which cannot divide evenly among the 7! = 5040 orders.
TEST(ShuffleNumbersTest, TheBoundCatchesABiasedShuffle) {
    // j drawn from the whole array: a classic fault that favours some orders.
    const Shuffle biased = [](const std::vector<int>& v, RandomSource& r) {
        std::vector<int> a = v;
        const int m = static_cast<int>(a.size());
        for (int i = 0; i < m; ++i) std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(r.Range(0, m))]);
        return a;
    };
    EXPECT_GT(PositionChiSquare(biased, kM, kTrials, 1), kChiSquareBound);
}

}  // namespace
}  // namespace residue
