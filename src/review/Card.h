#pragma once

// A card is one thing the schedule follows the learner's memory of. The pair
// cards: one question type, one answer type and one amino acid, the 30 pairs
// of different types (chooser pages 0 to 5) times the twenty amino acids, 600
// cards numbered pair by pair in page order, amino acids in catalogue order
// within a pair. After them the property cards of the properties round: one
// property (its kind, in the order of PropertyKinds) and one amino acid it
// asks about, numbered kind by kind; a kind does not ask about every amino
// acid, so some of these numbers are never a card that is answered.

#include <cstddef>
#include <optional>
#include <string_view>

#include "core/AminoAcidTable.h"
#include "facts/PropertyQuestions.h"

namespace residue {

inline constexpr int kCardTypeCount = 6;
inline constexpr int kCardAminoAcidCount = static_cast<int>(kAminoAcidCount);
inline constexpr int kCardPairCount = kCardTypeCount * (kCardTypeCount - 1);
inline constexpr int kPairCardCount = kCardPairCount * kCardAminoAcidCount;
inline constexpr int kPropertyCardCount = static_cast<int>(kPropertyKindCount) * kCardAminoAcidCount;
// Every card number the schedule keeps: pair cards, then property cards.
inline constexpr int kCardCount = kPairCardCount + kPropertyCardCount;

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
// The pair card of a number below kPairCardCount.
Card CardAt(int index);

struct PropertyCard {
    std::size_t kind = 0;  // its place in PropertyKinds
    int aminoAcid = 0;     // 0-based catalogue position

    friend bool operator==(const PropertyCard&, const PropertyCard&) = default;
};

bool IsPropertyCard(int index);
// The number of the card of a property (its key) and an amino acid; none for
// an unknown key or an amino acid the property never asks about.
std::optional<int> PropertyCardIndex(std::string_view propertyKey, int aminoAcid);
// The property card of a number from kPairCardCount on.
PropertyCard PropertyCardAt(int index);

// What cards are mixed by in a round: a pair card's pair (0 .. 29), a
// property card's kind after them (30 ..).
int PairOfCard(int index);

}  // namespace residue
