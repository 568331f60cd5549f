#pragma once

// The study deck's state: the card shown, the order, the covered fact and
// whether it has been shown, and the swipe under way.

#include <cstddef>

#include "study/StudyDeckOrder.h"

namespace residue {

struct StudyDeckState {
    DeckOrder order = DeckOrder::Catalogue;
    std::size_t place = 0;  // the card's place in the order
    CoveredFact coveredFact = CoveredFact::None;
    bool isCoveredFactShown = false;
    // How far the card has followed the finger, in canvas units.
    float swipeOffset = 0.0f;
    bool isLeavingTitle = false;  // the title's deck button on its way out
};

}  // namespace residue
