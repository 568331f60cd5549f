#include "quiz/OptionChoice.h"

#include <algorithm>
#include <vector>

#include "core/AminoAcid.h"
#include "quiz/QuizParameters.h"
#include "quiz/QuizTypes.h"

namespace residue {

namespace {

// The catalogue number (1-based) of a record of the catalogue; 0 when it is not one.
int CatalogueNumber(std::span<AminoAcid* const> aminoAcids, const AminoAcid* aa) {
    const auto found = std::find(aminoAcids.begin(), aminoAcids.end(), aa);
    return found == aminoAcids.end() ? 0 : static_cast<int>(found - aminoAcids.begin()) + 1;
}

AminoAcid* ByNumber(std::span<AminoAcid* const> aminoAcids, int number) {
    if (number < 1 || number > static_cast<int>(aminoAcids.size())) return nullptr;
    return aminoAcids[static_cast<std::size_t>(number - 1)];
}

void EraseFirst(std::vector<int>& list, int number) {
    if (const auto at = std::find(list.begin(), list.end(), number); at != list.end()) list.erase(at);
}

bool Holds(const std::vector<int>& list, int number) { return std::find(list.begin(), list.end(), number) != list.end(); }

}  // namespace

AminoAcid& GetAminoAcidForMCpolarity(std::span<AminoAcid* const> aminoAcids, AminoAcid& thisAnswerAA,
                                     std::string_view thisPolarity) {
    if (thisAnswerAA.sideChainPolarity == thisPolarity) return thisAnswerAA;
    for (AminoAcid* aa : aminoAcids)
        if (aa->sideChainPolarity == thisPolarity) return *aa;
    return aminoAcids.empty() ? thisAnswerAA : *aminoAcids.front();
}

OptionChoice AssignMultipleChoiceOptions(const OptionChoiceInput& input, RandomSource& random) {
    OptionChoice choice;
    const int n = input.numOfMCOptions;
    if (n != 4 && n != 6) return choice;
    const int index = input.currentQuestionNum - 1;
    if (index < 0 || index >= static_cast<int>(input.questionListShuffled.size())) return choice;

    // 1, 2: the asked amino acid and the two whose names are most easily confused with it.
    const int c = input.questionListShuffled[static_cast<std::size_t>(index)];
    AminoAcid* q = ByNumber(input.aminoAcids, c);
    if (!q) return choice;
    choice.question = q;

    const int s1 = CatalogueNumber(input.aminoAcids, q->similarNames[0]);
    const int s2 = CatalogueNumber(input.aminoAcids, q->similarNames[1]);

    // 3-5: c, s1, s2, then the rest of the selection in a fresh random order.
    std::vector<int> candidates = ShuffleNumbers(input.questionList, random);
    for (const int number : {c, s1, s2}) EraseFirst(candidates, number);
    candidates.insert(candidates.begin(), {c, s1, s2});

    // 6: a side-chain question admits only options of another class: any
    // other option of the asked class would read as right and be judged wrong.
    const QuizType* questionType = FindQuizType(input.currentQuestionType);
    const bool classQuestion = questionType && questionType->optionsFromOtherClasses;
    const auto sharesTheClass = [&](int number) {
        const AminoAcid* aa = ByNumber(input.aminoAcids, number);
        return !aa || aa->sideChainPolarity == q->sideChainPolarity;
    };
    if (classQuestion) std::erase_if(candidates, [&](int number) { return number != c && sharesTheClass(number); });

    // 7: too few, so unselected amino acids are drawn, neither s1 nor s2 nor
    // one already standing among the candidates (no option may appear twice),
    // and for a side-chain question none of the asked class either; the
    // largest class has 9 of 20, so enough always remain.
    const int missing = n - static_cast<int>(candidates.size());
    if (missing > 0) {
        std::vector<int> reserve = ShuffleNumbers(input.notQuestionList, random);
        EraseFirst(reserve, s1);
        EraseFirst(reserve, s2);
        std::erase_if(reserve, [&](int number) { return Holds(candidates, number); });
        if (classQuestion) std::erase_if(reserve, sharesTheClass);
        const std::size_t take = std::min(reserve.size(), static_cast<std::size_t>(missing));
        candidates.insert(candidates.end(), reserve.begin(), reserve.begin() + static_cast<std::ptrdiff_t>(take));
    }

    // 8: a side-chain answer set is the four classes in their fixed order, the
    // right one in its class's slot; any other set is the first N, shuffled.
    const QuizType* answerType = FindQuizType(input.currentAnswerType);
    if (n == 4 && answerType && answerType->optionsAreTheClasses) {
        for (std::size_t slot = 0; slot < kSideChainClassOrder.size(); ++slot)
            choice.options[slot] = &GetAminoAcidForMCpolarity(input.aminoAcids, *q, kSideChainClassOrder[slot]);
        choice.count = 4;
        return choice;
    }
    if (static_cast<int>(candidates.size()) < n) return OptionChoice{};
    const std::vector<int> placed =
        ShuffleNumbers(std::span<const int>(candidates).first(static_cast<std::size_t>(n)), random);
    for (int slot = 0; slot < n; ++slot)
        choice.options[static_cast<std::size_t>(slot)] = ByNumber(input.aminoAcids, placed[static_cast<std::size_t>(slot)]);
    choice.count = n;
    return choice;
}

}  // namespace residue
