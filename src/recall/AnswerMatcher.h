#pragma once

// Judging a typed answer: a name, a one- or three-letter code or a codon,
// typed by the learner, against the right answer in the current language.
// Plain code: the quiz screen asks, this answers.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace residue {

// The answer types that can be typed; the others (structures, side-chain
// classes) are chosen from options only.
enum class TypedAnswerType { Name, OneLetter, ThreeLetter, Codon };

// The typed answer type of an answer type name ("Name", "1Letter",
// "3Letter", "Codon"); false for one that cannot be typed.
bool TypedAnswerTypeOf(std::string_view answerType, TypedAnswerType& typed);

enum class TypedVerdict {
    Empty,  // nothing but spaces: not an answer yet
    Right,
    RightWithSlip,  // one typing slip in a long name; the right spelling is shown beside it
    Wrong,
};

// A name of at least this many letters forgives one typing slip.
inline constexpr std::size_t kLettersForASlip = 6;

// Whether two folded spellings differ by at most one insertion, deletion,
// substitution or swap of two neighbouring characters.
bool WithinOneSlip(std::u32string_view a, std::u32string_view b);

// A typed name against the right name and the names of the other amino
// acids in the same language. A typed text that is another amino acid's
// name, or one slip from another's as well, is wrong: a slip is forgiven
// only where it cannot stand for a different answer. Names written in
// syllables or ideographs (Chinese, Japanese, Korean) must match exactly,
// as each character there is a whole syllable or word.
TypedVerdict JudgeTypedName(std::string_view typed, std::string_view rightName,
                            std::span<const std::string> otherNames);

// A typed code (one or three letters): case and width folded, spaces left
// out, no slips.
TypedVerdict JudgeTypedCode(std::string_view typed, std::string_view rightCode);

// Typed codons: one or more codons, T read as U, case and separators
// (spaces, commas, hyphens, slashes...) left out; right when every codon
// typed is one of the amino acid's. Any other letter makes it wrong.
TypedVerdict JudgeTypedCodons(std::string_view typed, std::span<const std::string> rightCodons);

// The right answer of one question, in the current language, and the
// others' answers of the same type (names, for the slip rule).
struct TypedAnswerKey {
    TypedAnswerType type = TypedAnswerType::Name;
    std::string right;                // the name or code
    std::vector<std::string> codons;  // for codons
    std::vector<std::string> others;  // the other amino acids' names
};

TypedVerdict JudgeTypedAnswer(std::string_view typed, const TypedAnswerKey& key);

// Whether the verdict counts as a right answer.
constexpr bool IsRight(TypedVerdict verdict) {
    return verdict == TypedVerdict::Right || verdict == TypedVerdict::RightWithSlip;
}

}  // namespace residue
