#pragma once

// The six question and answer types, one row each, with everything that sets
// one type apart: its name (as the records store it, in the chooser's page
// order), the text that names it, how an amino acid is shown as it, the
// largest letters it may take in the question box and in the options, how
// many options it has as the answer type, and how those options are chosen.
// Code that treats a type its own way reads the type's row here instead of
// comparing the type's name. Type names stay strings wherever they are kept.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "i18n/LanguageFields.h"

namespace residue {

class GameController;
class TextLabel;
struct AminoAcid;

struct QuizType {
    // As stored in the records and named in scripts; the row's place is its chooser page.
    std::string_view name;
    // The current language's name for the type.
    std::string LanguageFields<std::string>::*title;
    // The text that shows an amino acid as this type in a label (the label
    // it is shown in: a codon list is broken for its box); null for the type
    // that shows the structure drawing instead.
    std::string (*text)(GameController&, const AminoAcid&, const TextLabel& shownIn);
    // The largest letters of the question box for this question type; none
    // leaves the limit as it was.
    std::optional<float> questionFontSizeMax;
    // The largest letters of the option labels for this answer type.
    float optionFontSizeMax;
    // How many options a question has with this answer type.
    int options;
    // As the question type: the options come from the other side-chain
    // classes only, since an option of the asked class would read as right.
    bool optionsFromOtherClasses;
    // As a four-option answer type: the options are the four side-chain
    // classes in their fixed order, the right one in its class's slot.
    bool optionsAreTheClasses;

    bool ShowsPicture() const { return text == nullptr; }
};

inline constexpr int kTypeCount = 6;
extern const std::array<QuizType, kTypeCount> kQuizTypes;

// The row of a type name; null for a name that is none of the six (a
// module's own question, such as the properties round's).
const QuizType* FindQuizType(std::string_view name);

// Whether the type shows the structure drawing; false for a name without a row.
bool ShowsPicture(std::string_view name);

// The option labels' largest letters for an answer type that has no row.
inline constexpr float kOtherOptionFontSizeMax = 112;

}  // namespace residue
