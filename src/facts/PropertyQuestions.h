#pragma once

// The questions of the properties round, made from the fact table: which of
// four amino acids is in a chemical group, favours or breaks a secondary
// structure, or is the most hydrophobic; and an amino acid's side-chain
// charge at pH 7.4 or pKa among four. Each question has exactly one right
// option: its wrong options are drawn only from the amino acids for which
// the fact is plainly false (never one that some books count in a group,
// never one that is neutral for a structure), and values shown as options
// are all different. Each question is a card of one amino acid and one
// property, recorded under the property's key.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "facts/AminoAcidFacts.h"
#include "platform/Services.h"

namespace residue {

// The question type the properties round's answers are recorded under; the
// answer type is the property's key.
inline constexpr std::string_view kPropertiesQuestionType = "Properties";

enum class PropertyAsked { Group, Charge, Pka, MostHydrophobic, Propensity };
// What the options show of their amino acids.
enum class OptionShows { Name, Charge, Pka };

struct PropertyKind {
    std::string_view key;  // the card's property, the answers' answer type
    PropertyAsked asked;
    ChemicalGroup group;             // for Group
    SecondaryStructure structure;    // for Propensity
    PropensityReading reading;       // for Propensity: the reading of the right option
};

inline constexpr std::size_t kPropertyOptionCount = 4;

struct PropertyQuestion {
    const PropertyKind* kind = nullptr;
    std::size_t subject = 0;  // catalogue index: the amino acid asked about, the right option
    std::array<std::size_t, kPropertyOptionCount> options{};  // catalogue indices in slot order
    OptionShows shows = OptionShows::Name;
};

// Every kind of question, in a fixed order.
inline constexpr std::size_t kPropertyKindCount = 16;
std::span<const PropertyKind> PropertyKinds();
const PropertyKind* FindPropertyKind(std::string_view key);

// The amino acids a kind may ask about (its right answers).
std::vector<std::size_t> SubjectsOf(const PropertyKind& kind);
// Whether the kind (its place in PropertyKinds) may ask about the amino acid
// (its catalogue index): a card that a question can be made of.
bool IsSubjectOf(std::size_t kindIndex, std::size_t aminoAcid);

// A question of this kind about this subject (one of SubjectsOf), its other
// options drawn at random.
PropertyQuestion MakePropertyQuestion(const PropertyKind& kind, std::size_t subject, RandomSource& random);

// A round of `count` questions, no card twice, kinds and subjects at random.
std::vector<PropertyQuestion> MakePropertyRound(int count, RandomSource& random);

// Whether an option is a right answer to the question, judged from the fact
// table alone (for checking that only the subject is).
bool IsRightOption(const PropertyQuestion& question, std::size_t option);
// Whether an option is one the question must never show (debated, neutral).
bool IsDoubtfulOption(const PropertyQuestion& question, std::size_t option);

}  // namespace residue
