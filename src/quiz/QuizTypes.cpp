/*
 * Keeps one constant table of the question and answer types and finds its rows by name. A row
 * joins plain settings to a small function that turns an amino acid into label text, so code
 * holding a row needs no further branching on the type. The rules between columns are checked
 * while compiling, and a lookup hands out a pointer into the table itself, valid for the whole
 * run.
 */
#include "quiz/QuizTypes.h"

#include "core/GameController.h"
#include "i18n/Language.h"

namespace residue {

namespace {

std::string NameText(GameController& c, const AminoAcid& aa, const TextLabel&) { return c.NameAsShown(aa); }
std::string OneLetterText(GameController&, const AminoAcid& aa, const TextLabel&) { return aa.oneLetterAbr; }
std::string ThreeLetterText(GameController&, const AminoAcid& aa, const TextLabel&) { return aa.threeLetterAbr; }
std::string CodonText(GameController& c, const AminoAcid& aa, const TextLabel& in) {
    return c.CreateCodonString(aa, in);
}
std::string ClassText(GameController& c, const AminoAcid& aa, const TextLabel&) { return c.GetLocalizedPolarity(aa); }

}  // namespace

// The header's extern declaration gives this constexpr table external linkage; without it the
// table would be private to this source file. A row left out would be value-initialised with 0
// options, which the check below refuses.
constexpr std::array<QuizType, kTypeCount> kQuizTypes{{
    // name       title                      text             question font  option font  options  other classes  the classes
    {"Name",      &Language::nameString,     NameText,        98.0f,         65,          6,       false,         false},
    {"Structure", &Language::structure,      nullptr,         std::nullopt,  112,         4,       false,         false},
    {"1Letter",   &Language::oneLetter,      OneLetterText,   130.0f,        112,         6,       false,         false},
    {"3Letter",   &Language::threeLetter,    ThreeLetterText, 125.0f,        100,         6,       false,         false},
    {"Codon",     &Language::codons,         CodonText,       98.0f,         68,          6,       false,         false},
    {"Polarity",  &Language::sideChainClass, ClassText,       98.0f,         85,          4,       true,          true},
}};

// Each name once (a record names its type by it), and the four classes as
// options only where a question has four options.
constexpr bool EveryRowIsConsistent() {
    for (std::size_t i = 0; i < kQuizTypes.size(); ++i) {
        // Starting at i + 1 compares each pair once and never a row with itself.
        for (std::size_t j = i + 1; j < kQuizTypes.size(); ++j)
            if (kQuizTypes[i].name == kQuizTypes[j].name) return false;
        if (kQuizTypes[i].optionsAreTheClasses && kQuizTypes[i].options != 4) return false;
        if (kQuizTypes[i].options != 4 && kQuizTypes[i].options != 6) return false;
    }
    return true;
}
static_assert(EveryRowIsConsistent());

// The match is exact, case included: "Codon" finds its row, "codon" gives null.
const QuizType* FindQuizType(std::string_view name) {
    for (const QuizType& type : kQuizTypes)
        if (type.name == name) return &type;
    return nullptr;
}

bool ShowsPicture(std::string_view name) {
    const QuizType* type = FindQuizType(name);
    return type && type->ShowsPicture();
}

}  // namespace residue
