#include "review/ReviewRound.h"

#include <algorithm>
#include <array>
#include <utility>

namespace residue {

namespace {

// The order in which pairs bring in their new cards: names and codes both
// ways first, then side-chain classes and structures, codons, and last the
// questions that show a class (each of which several amino acids answer).
// Chooser pages: 0 name, 1 structure, 2 one-letter, 3 three-letter, 4 codon, 5 class.
constexpr std::array<std::pair<int, int>, kCardPairCount> kNewCardPairOrder{{
    {0, 3}, {3, 0}, {0, 2}, {2, 0}, {3, 2}, {2, 3}, {0, 5}, {1, 0}, {0, 1}, {1, 5},
    {1, 2}, {2, 1}, {1, 3}, {3, 1}, {3, 5}, {2, 5}, {4, 0}, {0, 4}, {4, 2}, {2, 4},
    {4, 3}, {3, 4}, {4, 1}, {1, 4}, {4, 5}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4},
}};

// Cards never answered, in the order they come in, at most `count`.
std::vector<int> NewCards(const ReviewSchedule& schedule, int count) {
    std::vector<int> cards;
    for (const auto& [question, answer] : kNewCardPairOrder) {
        for (int aminoAcid = 0; aminoAcid < kCardAminoAcidCount; ++aminoAcid) {
            if (static_cast<int>(cards.size()) >= count) return cards;
            const int card = *CardIndex({question, answer, aminoAcid});
            if (!schedule.State(card).seen) cards.push_back(card);
        }
    }
    return cards;
}

struct DueCard {
    int card;
    double recall;
};

// Due cards, lowest recall (the most overdue for its interval) first.
std::vector<DueCard> DueCards(const ReviewSchedule& schedule, const ReviewClock& clock, const ReviewSettings& settings) {
    std::vector<DueCard> due;
    for (int card = 0; card < kCardCount; ++card) {
        if (!schedule.State(card).seen) continue;
        const double recall = schedule.PredictedRecall(card, clock.nowDays);
        if (recall <= settings.desiredRetention) due.push_back({card, recall});
    }
    std::stable_sort(due.begin(), due.end(), [](const DueCard& a, const DueCard& b) { return a.recall < b.recall; });
    return due;
}

}  // namespace

int DueCount(const ReviewSchedule& schedule, const ReviewClock& clock, const ReviewSettings& settings) {
    int count = 0;
    for (int card = 0; card < kCardCount; ++card)
        if (schedule.State(card).seen && schedule.PredictedRecall(card, clock.nowDays) <= settings.desiredRetention)
            ++count;
    return count;
}

int NewCardsLeftToday(const ReviewSchedule& schedule, const ReviewClock& clock, const ReviewSettings& settings) {
    // New cards are pair cards; a property card comes in with its first answer in a properties round.
    int unseen = 0;
    for (int card = 0; card < kPairCardCount; ++card)
        if (!schedule.State(card).seen) ++unseen;
    const int allowance = std::max(settings.newCardsPerDay - schedule.CardsFirstSeenOn(clock.today), 0);
    return std::min(allowance, unseen);
}

ReviewRound BuildReviewRound(const ReviewSchedule& schedule, const ReviewClock& clock, const ReviewSettings& settings,
                             int size) {
    ReviewRound round;
    const int newLeft = NewCardsLeftToday(schedule, clock, settings);
    const int kept = std::min({settings.newPlacesPerRound, newLeft, size});
    for (const DueCard& due : DueCards(schedule, clock, settings)) {
        if (static_cast<int>(round.cards.size()) >= size - kept) break;
        round.cards.push_back(due.card);
    }
    round.dueCards = static_cast<int>(round.cards.size());
    const int room = size - round.dueCards;
    for (int card : NewCards(schedule, std::min(room, newLeft))) round.cards.push_back(card);
    round.cards = MixPairs(round.cards);
    return round;
}

ReviewRound BuildReviewAheadRound(const ReviewSchedule& schedule, const ReviewClock& clock, int size) {
    // A recall can never exceed 1, so at that retention every answered card is due.
    ReviewSettings ahead;
    ahead.desiredRetention = 1.0;
    ahead.newCardsPerDay = 0;
    ahead.newPlacesPerRound = 0;
    return BuildReviewRound(schedule, clock, ahead, size);
}

ReviewRound BuildNewCardRound(const ReviewSchedule& schedule, int count) {
    ReviewRound round;
    round.cards = MixPairs(NewCards(schedule, count));
    return round;
}

std::optional<double> NextDueDays(const ReviewSchedule& schedule, const ReviewClock& clock,
                                  const ReviewSettings& settings) {
    std::optional<double> next;
    for (int card = 0; card < kCardCount; ++card) {
        const std::optional<double> due = schedule.DueDays(card, settings.desiredRetention);
        if (due && *due > clock.nowDays && (!next || *due < *next)) next = due;
    }
    return next;
}

std::vector<int> MixPairs(const std::vector<int>& cards) {
    std::vector<int> left = cards;
    std::vector<int> mixed;
    mixed.reserve(cards.size());
    while (!left.empty()) {
        auto pick = left.begin();
        if (!mixed.empty()) {
            const int previousPair = PairOfCard(mixed.back());
            pick = std::find_if(left.begin(), left.end(), [&](int card) { return PairOfCard(card) != previousPair; });
            if (pick == left.end()) pick = left.begin();
        }
        mixed.push_back(*pick);
        left.erase(pick);
    }
    return mixed;
}

}  // namespace residue
