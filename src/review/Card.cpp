/*
 * Converts between cards and the single numbers they are known by. A pair card's number is its
 * pair times the amino acid count plus the amino acid; property cards use the same layout by kind,
 * moved up behind the pair cards. Going from parts to a number checks the ranges and may give
 * none, while going back is plain arithmetic that relies on a number in range.
 */
#include "review/Card.h"

namespace residue {

// Question page 2 gives 2 * 5 + 1 = 11 with answer page 1, and 2 * 5 + 3 = 13 with answer page 4.
std::optional<int> PairIndex(int questionPage, int answerPage) {
    if (questionPage < 0 || questionPage >= kCardTypeCount || answerPage < 0 || answerPage >= kCardTypeCount ||
        questionPage == answerPage)
        return std::nullopt;
    // Within a question page the answer pages skip the question's own.
    return questionPage * (kCardTypeCount - 1) + (answerPage < questionPage ? answerPage : answerPage - 1);
}

// Undoes PairIndex: 13 is question 2, slot 3, and as slot 3 is not below 2 the answer page is 4.
Card PairAt(int pairIndex) {
    const int question = pairIndex / (kCardTypeCount - 1);
    const int slot = pairIndex % (kCardTypeCount - 1);
    return {question, slot < question ? slot : slot + 1, 0};
}

std::optional<int> CardIndex(const Card& card) {
    const std::optional<int> pair = PairIndex(card.questionPage, card.answerPage);
    if (!pair || card.aminoAcid < 0 || card.aminoAcid >= kCardAminoAcidCount) return std::nullopt;
    // Pair 13 with amino acid 7 is 13 * 20 + 7 = 267, which CardAt splits back into 13 and 7.
    return *pair * kCardAminoAcidCount + card.aminoAcid;
}

Card CardAt(int index) {
    Card card = PairAt(index / kCardAminoAcidCount);
    card.aminoAcid = index % kCardAminoAcidCount;
    return card;
}

bool IsPropertyCard(int index) { return index >= kPairCardCount && index < kCardCount; }

std::optional<int> PropertyCardIndex(std::string_view propertyKey, int aminoAcid) {
    const std::span<const PropertyKind> kinds = PropertyKinds();
    for (std::size_t kind = 0; kind < kinds.size(); ++kind) {
        if (kinds[kind].key != propertyKey) continue;
        // The sign is tested before the cast, which would turn a negative position into a huge
        // one.
        if (aminoAcid < 0 || !IsSubjectOf(kind, static_cast<std::size_t>(aminoAcid))) return std::nullopt;
        return kPairCardCount + static_cast<int>(kind) * kCardAminoAcidCount + aminoAcid;
    }
    return std::nullopt;
}

PropertyCard PropertyCardAt(int index) {
    const int offset = index - kPairCardCount;
    return {static_cast<std::size_t>(offset / kCardAminoAcidCount), offset % kCardAminoAcidCount};
}

int PairOfCard(int index) {
    // Card 624 is kind 1, amino acid 4, and so gives 30 + 1 = 31; pair card 267 gives 13 below.
    if (IsPropertyCard(index)) return kCardPairCount + static_cast<int>(PropertyCardAt(index).kind);
    return index / kCardAminoAcidCount;
}

}  // namespace residue
