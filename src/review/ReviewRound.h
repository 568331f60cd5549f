#pragma once

// What a review round asks: up to 20 due cards, the most overdue first,
// mixed so that one pair (or one property) seldom follows itself, then new
// cards within the day's limit; and, with nothing to ask, when the next card
// falls due. Property cards are due like any card once answered; new cards
// are only pair cards, brought in by a curriculum of pairs (a property card
// is first met in a properties round, where the learner chose to meet them).

#include <cstdint>
#include <optional>
#include <vector>

#include "review/ReviewSchedule.h"

namespace residue {

inline constexpr int kReviewRoundSize = 20;
inline constexpr double kDefaultDesiredRetention = 0.90;
inline constexpr double kMinDesiredRetention = 0.80;
inline constexpr double kMaxDesiredRetention = 0.97;
inline constexpr int kDefaultNewCardsPerDay = 20;

struct ReviewSettings {
    double desiredRetention = kDefaultDesiredRetention;
    int newCardsPerDay = kDefaultNewCardsPerDay;
    // Places of every round kept for new cards (while the day's limit allows)
    // even when more cards are due.
    int newPlacesPerRound = 0;
};

struct ReviewClock {
    double nowDays = 0.0;
    std::int64_t today = 0;
};

struct ReviewRound {
    std::vector<int> cards;  // in asking order
    int dueCards = 0;        // of which due, the rest new
};

// Cards due now (recall at or below the desired retention).
int DueCount(const ReviewSchedule& schedule, const ReviewClock& clock, const ReviewSettings& settings);

// New cards the day's limit still allows, at most as many as were never answered.
int NewCardsLeftToday(const ReviewSchedule& schedule, const ReviewClock& clock, const ReviewSettings& settings);

// The round to ask now; empty when nothing is due and no new card is left today.
ReviewRound BuildReviewRound(const ReviewSchedule& schedule, const ReviewClock& clock,
                             const ReviewSettings& settings, int size = kReviewRoundSize);

// A round of answered cards asked before they fall due, the lowest predicted
// recall first: what is offered when nothing is due, for a learner who wants
// to go on. The review round's own choice with every answered card counted
// as due and no new card; empty when no card was ever answered.
ReviewRound BuildReviewAheadRound(const ReviewSchedule& schedule, const ReviewClock& clock,
                                  int size = kReviewRoundSize);

// A round of `count` cards never answered, beyond the day's limit: what is
// offered when nothing is due.
ReviewRound BuildNewCardRound(const ReviewSchedule& schedule, int count = kReviewRoundSize);

// When the next card that is not due yet falls due; none when no card was ever answered.
std::optional<double> NextDueDays(const ReviewSchedule& schedule, const ReviewClock& clock,
                                  const ReviewSettings& settings);

// Puts cards of one pair apart where it can, keeping their order otherwise:
// each place takes the earliest card left whose pair differs from the one before.
std::vector<int> MixPairs(const std::vector<int>& cards);

}  // namespace residue
