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

}  // namespace residue
