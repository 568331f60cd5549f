#include "study/StudyDeckOrder.h"

namespace residue {

std::array<std::size_t, kAminoAcidCount> DeckCards(DeckOrder order) {
    std::array<std::size_t, kAminoAcidCount> cards{};
    std::size_t next = 0;
    if (order == DeckOrder::Catalogue) {
        for (std::size_t i = 0; i < kAminoAcidCount; ++i) cards[next++] = i;
        return cards;
    }
    for (std::string_view sideChainClass : kDeckClassOrder)
        for (std::size_t i = 0; i < kAminoAcidCount; ++i)
            if (kAminoAcidTable[i].sideChainClass == sideChainClass) cards[next++] = i;
    return cards;
}

std::size_t TurnedPlace(std::size_t place, int step) {
    const auto count = static_cast<long>(kAminoAcidCount);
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

}  // namespace residue
