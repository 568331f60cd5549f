#pragma once

// A card is one question type, one answer type and one amino acid: the 30
// pairs of different types (chooser pages 0 to 5) times the twenty amino
// acids make 600 cards, numbered pair by pair in page order, amino acids in
// catalogue order within a pair.

#include <cstddef>
#include <optional>

#include "core/AminoAcidTable.h"

namespace residue {

inline constexpr int kCardTypeCount = 6;
inline constexpr int kCardAminoAcidCount = static_cast<int>(kAminoAcidCount);
inline constexpr int kCardPairCount = kCardTypeCount * (kCardTypeCount - 1);
inline constexpr int kCardCount = kCardPairCount * kCardAminoAcidCount;

struct Card {
    int questionPage = 0;  // 0 .. 5, as the chooser's pages
    int answerPage = 1;    // 0 .. 5, never the question's
    int aminoAcid = 0;     // 0-based catalogue position

    friend bool operator==(const Card&, const Card&) = default;
};

// The pair's number, 0 .. 29; none for equal or unknown pages.
std::optional<int> PairIndex(int questionPage, int answerPage);
// The pages of pair 0 .. 29.
Card PairAt(int pairIndex);
// The card's number, 0 .. 599; none for a card outside the 600.
std::optional<int> CardIndex(const Card& card);
Card CardAt(int index);
inline int PairOfCard(int index) { return index / kCardAminoAcidCount; }

}  // namespace residue
