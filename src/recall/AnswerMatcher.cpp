/*
 * Judges a typed answer by folding it and the right answer to one common spelling and comparing
 * the results. JudgeTypedAnswer picks the judge from the key's type: names may forgive one slip,
 * codes must match exactly, and codons are cut into triplets that are looked up one by one. Each
 * of these judges first returns Empty when folding leaves nothing of the typed text, so blank
 * input is not counted as Wrong. Nothing is kept between calls.
 */
#include "recall/AnswerMatcher.h"

#include <algorithm>
#include <array>

#include "recall/TextFolding.h"

namespace residue {

namespace {

struct TypedAnswerTypeName {
    std::string_view name;
    TypedAnswerType type;
};
constexpr std::array kTypedAnswerTypes{
    TypedAnswerTypeName{"Name", TypedAnswerType::Name},
    TypedAnswerTypeName{"1Letter", TypedAnswerType::OneLetter},
    TypedAnswerTypeName{"3Letter", TypedAnswerType::ThreeLetter},
    TypedAnswerTypeName{"Codon", TypedAnswerType::Codon},
};

// Takes the folded right name, so the length counts neither spaces nor hyphens: "Valine" with 6
// letters qualifies, a name of 5 does not.
bool AllowsSlips(std::u32string_view folded) {
    if (folded.size() < kLettersForASlip) return false;
    return std::none_of(folded.begin(), folded.end(), IsSyllabicOrIdeographic);
}

// Typed codon text as bases in upper case with T read as U; false when it
// holds a letter or digit that is no base (separators are left out).
bool CodonBases(std::string_view typed, std::string& bases) {
    // Folding has already dropped spaces and hyphens and made the letters small. Other ASCII
    // punctuation matches neither branch and is skipped, so "GCU, gct" gives "GCUGCU".
    for (char32_t c : FoldForMatching(typed)) {
        if (c == U't') c = U'u';
        if (c == U'a' || c == U'c' || c == U'g' || c == U'u') {
            bases += static_cast<char>(c - U'a' + 'A');
        } else if ((c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9') || c > 0x7F) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool TypedAnswerTypeOf(std::string_view answerType, TypedAnswerType& typed) {
    for (const TypedAnswerTypeName& entry : kTypedAnswerTypes) {
        if (entry.name == answerType) {
            // Written only on a match; the caller's value stays as it was when the result is
            // false.
            typed = entry.type;
            return true;
        }
    }
    return false;
}

bool WithinOneSlip(std::u32string_view a, std::u32string_view b) {
    // With a as the shorter one, the size difference below cannot wrap around, and a deletion
    // becomes an insertion seen from the other side.
    if (a.size() > b.size()) std::swap(a, b);
    if (b.size() - a.size() > 1) return false;
    std::size_t start = 0;
    while (start < a.size() && a[start] == b[start]) ++start;
    if (start == a.size()) return true;  // equal, or one character added at the end
    if (a.size() == b.size()) {
        // A substitution, or a swap of this character and the next.
        if (a.substr(start + 1) == b.substr(start + 1)) return true;
        // "lysnie" against "lysine" first differs at index 3: n and i are crossed there and the
        // rest, "e", agrees. The bounds test comes first because it guards both the indexing and
        // substr(start + 2).
        return start + 1 < a.size() && a[start] == b[start + 1] && a[start + 1] == b[start] &&
               a.substr(start + 2) == b.substr(start + 2);
    }
    // "alanne" against "alanine" stops at index 4; skipping the extra i leaves "ne" on both sides.
    return a.substr(start) == b.substr(start + 1);  // one character inserted
}

TypedVerdict JudgeTypedName(std::string_view typed, std::string_view rightName,
                            std::span<const std::string> otherNames) {
    const std::u32string answer = FoldForMatching(typed);
    if (answer.empty()) return TypedVerdict::Empty;
    const std::u32string right = FoldForMatching(rightName);
    if (answer == right) return TypedVerdict::Right;
    if (!AllowsSlips(right) || !WithinOneSlip(answer, right)) return TypedVerdict::Wrong;
    for (const std::string& other : otherNames) {
        const std::u32string folded = FoldForMatching(other);
        // A name that folds to the same text as the right one would otherwise turn every forgiven
        // slip into Wrong.
        if (folded == right) continue;
        // With "Glutamin" right and "Glutamat" among the others, "Glutamit" is one slip from both
        // and so Wrong.
        if (answer == folded || WithinOneSlip(answer, folded)) return TypedVerdict::Wrong;
    }
    return TypedVerdict::RightWithSlip;
}

TypedVerdict JudgeTypedCode(std::string_view typed, std::string_view rightCode) {
    const std::u32string answer = FoldForMatching(typed);
    if (answer.empty()) return TypedVerdict::Empty;
    return answer == FoldForMatching(rightCode) ? TypedVerdict::Right : TypedVerdict::Wrong;
}

TypedVerdict JudgeTypedCodons(std::string_view typed, std::span<const std::string> rightCodons) {
    if (FoldForMatching(typed).empty()) return TypedVerdict::Empty;
    std::string bases;
    // CodonBases must run first, as it fills the bases that the other two tests measure. A lone
    // comma gets past the Empty test but yields no bases, and "GCUGC" leaves an incomplete
    // triplet; both are Wrong.
    if (!CodonBases(typed, bases) || bases.empty() || bases.size() % 3 != 0) return TypedVerdict::Wrong;
    for (std::size_t i = 0; i < bases.size(); i += 3) {
        // Triplets are counted from the start wherever separators were typed: "GC UGCA" reads as
        // GCU and GCA. The comparison is exact, so rightCodons must be in upper case with U.
        const std::string_view codon = std::string_view(bases).substr(i, 3);
        if (std::find(rightCodons.begin(), rightCodons.end(), codon) == rightCodons.end()) return TypedVerdict::Wrong;
    }
    return TypedVerdict::Right;
}

TypedVerdict JudgeTypedAnswer(std::string_view typed, const TypedAnswerKey& key) {
    switch (key.type) {
        case TypedAnswerType::Name: return JudgeTypedName(typed, key.right, key.others);
        case TypedAnswerType::OneLetter:
        case TypedAnswerType::ThreeLetter: return JudgeTypedCode(typed, key.right);
        case TypedAnswerType::Codon: return JudgeTypedCodons(typed, key.codons);
    }
    return TypedVerdict::Wrong;
}

}  // namespace residue
