#pragma once

// The study deck's order and its covered fact, as plain functions: the twenty
// cards in catalogue order or grouped by side-chain class, turning from card
// to card around the deck, and the facts a card can hide.

#include <array>
#include <cstddef>
#include <string_view>

#include "core/AminoAcidTable.h"

namespace residue {

enum class DeckOrder { Catalogue, SideChainClass };

// The side-chain classes in the order the deck groups them (as the quick
// selection lists them): nonpolar, polar, acidic, basic.
inline constexpr std::array<std::string_view, 4> kDeckClassOrder{"nonpolar", "polar", "acidic polar", "basic polar"};

// Catalogue indices (0-based) in the deck's order; within a class, catalogue order.
std::array<std::size_t, kAminoAcidCount> DeckCards(DeckOrder order);

// The place `step` cards on from `place`, around the deck (the last card's next is the first).
std::size_t TurnedPlace(std::size_t place, int step);

// Where a card stands in the other order, so that switching keeps the card shown.
std::size_t PlaceOfCard(DeckOrder order, std::size_t catalogueIndex);

// The fact a card can hide until it is tapped, in the order the cover button steps through them.
enum class CoveredFact { None, Structure, Name, Codes, SideChainClass, Codons };
inline constexpr std::size_t kCoveredFactCount = 6;
CoveredFact NextCoveredFact(CoveredFact fact);

// The names the store keeps the two choices under (records/StoreKeys.h):
// "catalogue" or "sideChainClass"; "none", "structure", "name", "codes",
// "sideChainClass" or "codons". A name outside these reads as the first.
std::string_view DeckOrderName(DeckOrder order);
DeckOrder DeckOrderNamed(std::string_view name);
std::string_view CoveredFactName(CoveredFact fact);
CoveredFact CoveredFactNamed(std::string_view name);

}  // namespace residue
