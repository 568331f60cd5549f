/*
 * Pure helpers that turn chooser pages into type names and the selection into catalogue numbers,
 * which are then shuffled into asking order.
 */
#include "quiz/QuizParameters.h"

#include <array>
#include <utility>

#include "core/AminoAcid.h"
#include "platform/Services.h"

namespace residue {

namespace {
// The index is the chooser page, so reordering the names changes what each page selects.
constexpr std::array<std::string_view, kTypeCount> kTypeNames{"Name", "Structure", "1Letter", "3Letter", "Codon", "Polarity"};
}

std::string_view PageNumToParamaterType(int pageNum) {
    if (pageNum < 0 || pageNum >= static_cast<int>(kTypeNames.size())) return {};
    return kTypeNames[static_cast<std::size_t>(pageNum)];
}

int ParamaterTypeToPageNum(std::string_view typeName, int otherwise) {
    for (std::size_t page = 0; page < kTypeNames.size(); ++page)
        if (kTypeNames[page] == typeName) return static_cast<int>(page);
    return otherwise;
}

// The quiz layout has arrangements for 4 and 6 only; another count would leave the options
// unplaced.
int NumOfMCOptionsFor(std::string_view answerType) {
    return answerType == "Structure" || answerType == "Polarity" ? 4 : 6;
}

std::vector<int> ShuffleNumbers(std::span<const int> nums, RandomSource& random) {
    std::vector<int> a(nums.begin(), nums.end());
    const int m = static_cast<int>(a.size());
    for (int i = 0; i < m; ++i) {
        // Drawing from i, not 0, leaves settled places alone and keeps every order equally likely.
        const int j = random.Range(i, m);
        std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
    }
    return a;
}

QuestionLists BuildQuestionLists(std::span<AminoAcid* const> aminoAcids) {
    QuestionLists lists;
    int number = 1;
    for (const AminoAcid* aa : aminoAcids) {
        (aa->isToBeTested ? lists.questionList : lists.notQuestionList).push_back(number);
        // Counts unselected ones too: with only the first and third selected, the lists are 1, 3
        // and 2.
        ++number;
    }
    return lists;
}

}  // namespace residue
