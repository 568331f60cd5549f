/*
 * Works out which card stands at which place of the deck, and turns the order and the covered fact
 * into names and back. DeckCards lists catalogue indices by place, and PlaceOfCard searches that
 * list for the reverse. Nothing is kept between calls.
 */
#include "study/StudyDeckOrder.h"

namespace residue {

std::array<std::size_t, kAminoAcidCount> DeckCards(DeckOrder order) {
    std::array<std::size_t, kAminoAcidCount> cards{};
    std::size_t next = 0;
    if (order == DeckOrder::Catalogue) {
        for (std::size_t i = 0; i < kAminoAcidCount; ++i) cards[next++] = i;
        return cards;
    }
    // Within a class the cards keep their catalogue order. Each class in the table must occur
    // exactly once in kDeckClassOrder, so that every card gets one place.
    for (std::string_view sideChainClass : kDeckClassOrder)
        for (std::size_t i = 0; i < kAminoAcidCount; ++i)
            if (kAminoAcidTable[i].sideChainClass == sideChainClass) cards[next++] = i;
    return cards;
}

std::size_t TurnedPlace(std::size_t place, int step) {
    const auto count = static_cast<long>(kAminoAcidCount);
    // The remainder of a negative step is negative, so the count is added before the last
    // remainder: from place 0, step -1 gives (0 - 1 + 20) % 20 = 19.
    const long turned = (static_cast<long>(place % kAminoAcidCount) + step % count + count) % count;
    return static_cast<std::size_t>(turned);
}

std::size_t PlaceOfCard(DeckOrder order, std::size_t catalogueIndex) {
    const std::array<std::size_t, kAminoAcidCount> cards = DeckCards(order);
    for (std::size_t place = 0; place < cards.size(); ++place)
        if (cards[place] == catalogueIndex) return place;
    return 0;
}

CoveredFact NextCoveredFact(CoveredFact fact) {
    const auto next = (static_cast<std::size_t>(fact) + 1) % kCoveredFactCount;
    return static_cast<CoveredFact>(next);
}

namespace {
// Indexed by the enumerators' values, so both lists must follow their order. The deck stores these
// names: after a renaming, a stored old name falls back to the default.
constexpr std::array<std::string_view, 2> kOrderNames{"catalogue", "sideChainClass"};
constexpr std::array<std::string_view, kCoveredFactCount> kFactNames{"none",  "structure",      "name",
                                                                     "codes", "sideChainClass", "codons"};
}  // namespace

std::string_view DeckOrderName(DeckOrder order) { return kOrderNames[static_cast<std::size_t>(order)]; }

DeckOrder DeckOrderNamed(std::string_view name) {
    for (std::size_t i = 0; i < kOrderNames.size(); ++i)
        if (kOrderNames[i] == name) return static_cast<DeckOrder>(i);
    return DeckOrder::Catalogue;
}

std::string_view CoveredFactName(CoveredFact fact) { return kFactNames[static_cast<std::size_t>(fact)]; }

CoveredFact CoveredFactNamed(std::string_view name) {
    for (std::size_t i = 0; i < kFactNames.size(); ++i)
        if (kFactNames[i] == name) return static_cast<CoveredFact>(i);
    return CoveredFact::None;
}

}  // namespace residue
