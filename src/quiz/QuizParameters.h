#pragma once

// Question and answer types, the options count and the question order.

#include <span>
#include <string_view>
#include <vector>

namespace residue {

class RandomSource;
struct AminoAcid;

// Chooser pages 0 to 5 (the rows of kQuizTypes in order); any other page has no type ("").
std::string_view PageNumToParamaterType(int pageNum);
// The chooser page of a type name, or `otherwise` for a name that is none of the six.
int ParamaterTypeToPageNum(std::string_view typeName, int otherwise);

// The answer type's options (QuizTypes.h): four for pictures and side-chain
// classes, six for the others and for a type without a row.
int NumOfMCOptionsFor(std::string_view answerType);
inline constexpr int kDefaultOptionCount = 6;

// A uniformly shuffled copy (forward Fisher-Yates); nums is left as it was.
std::vector<int> ShuffleNumbers(std::span<const int> nums, RandomSource& random);

// Catalogue numbers (1-based) of the selected and the other amino acids, ascending.
struct QuestionLists {
    std::vector<int> questionList;
    std::vector<int> notQuestionList;
};
QuestionLists BuildQuestionLists(std::span<AminoAcid* const> aminoAcids);

}  // namespace residue
