#pragma once

// From the store's answer events to the scheduler's card answers: which card
// an event is, and its time as days with the learner's calendar day.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "records/AnswerEvents.h"
#include "review/ReviewSchedule.h"

namespace residue {

inline constexpr std::int64_t kMsPerDay = 86'400'000;

double DaysOf(std::int64_t utcMs);
// The number of the calendar day an instant falls on, east of UTC by `offsetMinutes`.
std::int64_t LocalDayOf(std::int64_t utcMs, int offsetMinutes);

// The card of an event: a pair card, or a property card for an answer of the
// properties round; none for types, a property or a code that is no card.
std::optional<int> CardOf(const AnswerEvent& event);

// The minutes east of UTC of the learner's clock at an instant.
using UtcOffsetAt = std::function<int(std::int64_t utcMs)>;

std::optional<CardAnswer> CardAnswerOf(const AnswerEvent& event, const UtcOffsetAt& offset);
// Every event that is a card, in the order given (the store gives time order).
std::vector<CardAnswer> CardAnswersOf(std::span<const AnswerEvent> events, const UtcOffsetAt& offset);

// Which of the events a store gives, read again and again from the newest
// millisecond read, are new. Two answers may share a millisecond, and the one
// written later may come first in the store's order; it is new all the same.
class NewEvents {
public:
    // Where the next read starts: the newest millisecond read so far.
    std::int64_t ReadFromUtcMs() const;
    // Whether the event was not read before; from now on it has been.
    bool Take(const AnswerEvent& event);

private:
    std::optional<std::int64_t> newestUtcMs_;
    std::vector<AnswerEvent> readAtNewest_;
};

}  // namespace residue
