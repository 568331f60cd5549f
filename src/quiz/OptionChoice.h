#pragma once

// Which amino acids stand as the options of one question, and in which slot.
// A plain function over the catalogue, the quiz's lists and a random source,
// so that it can be checked over many seeded runs without a scene.

#include <array>
#include <span>
#include <string_view>

namespace residue {

class RandomSource;
struct AminoAcid;

// The four side-chain classes in the slot order of a class answer set.
inline constexpr std::array<std::string_view, 4> kSideChainClassOrder{"nonpolar", "polar", "acidic polar",
                                                                      "basic polar"};

struct OptionChoiceInput {
    std::span<AminoAcid* const> aminoAcids;     // the catalogue, in catalogue order
    std::span<const int> questionList;          // selected catalogue numbers
    std::span<const int> notQuestionList;       // the others
    std::span<const int> questionListShuffled;  // the asking order
    int currentQuestionNum = 0;                 // 1-based, the question being asked
    int numOfMCOptions = 0;
    std::string_view currentQuestionType;
    std::string_view currentAnswerType;
};

struct OptionChoice {
    AminoAcid* question = nullptr;          // the asked amino acid
    std::array<AminoAcid*, 6> options{};    // slot 1 first
    int count = 0;                          // slots filled; 0 when nothing was chosen
};

// The asked amino acid first, its two similar-name amino acids next, then the
// rest of the selection in random order, topped up from the unselected ones;
// a side-chain question keeps only options of another class; the first N are
// shuffled into the slots. A side-chain answer set is the four classes in
// their fixed order instead. Nothing is chosen for a question number outside
// the asking order or an options count other than 4 or 6.
OptionChoice AssignMultipleChoiceOptions(const OptionChoiceInput& input, RandomSource& random);

// The amino acid that stands for a side-chain class among the options: the
// answer itself when it is of that class, else the first of the class in
// catalogue order, else the first of the catalogue.
AminoAcid& GetAminoAcidForMCpolarity(std::span<AminoAcid* const> aminoAcids, AminoAcid& thisAnswerAA,
                                     std::string_view thisPolarity);

}  // namespace residue
