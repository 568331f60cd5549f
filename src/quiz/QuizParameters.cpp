/*
 * Maps chooser pages to quiz types and back through kQuizTypes, and splits the catalogue into
 * numbered lists whose order ShuffleNumbers can then randomise.
 */
#include "quiz/QuizParameters.h"

#include <array>
#include <utility>

#include "core/AminoAcid.h"
#include "quiz/QuizTypes.h"
#include "platform/Services.h"

namespace residue {

std::string_view PageNumToParamaterType(int pageNum) {
    // Checked while still signed: -1 cast to size_t would index far past the table.
    if (pageNum < 0 || pageNum >= static_cast<int>(kQuizTypes.size())) return {};
    return kQuizTypes[static_cast<std::size_t>(pageNum)].name;
}

int ParamaterTypeToPageNum(std::string_view typeName, int otherwise) {
    for (std::size_t page = 0; page < kQuizTypes.size(); ++page)
        if (kQuizTypes[page].name == typeName) return static_cast<int>(page);
    return otherwise;
}

int NumOfMCOptionsFor(std::string_view answerType) {
    const QuizType* type = FindQuizType(answerType);
    return type ? type->options : kDefaultOptionCount;
}

std::vector<int> ShuffleNumbers(std::span<const int> nums, RandomSource& random) {
    std::vector<int> a(nums.begin(), nums.end());
    const int m = static_cast<int>(a.size());
    for (int i = 0; i < m; ++i) {
        // Drawing from i on leaves settled slots alone; m must stay excluded, as a[m] is past the
        // end.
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
        // Counts unselected entries too: flags true, false, true give {1, 3} and {2}.
        ++number;
    }
    return lists;
}

}  // namespace residue
