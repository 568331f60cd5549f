#pragma once

// What the statistics screen shows, made from the answer events and the
// review schedule: answers per day over the last 30 days (right and wrong),
// the current and the longest run of days studied, retention per week (the
// share right of the first answer a card had on a day, for cards answered on
// an earlier day before) and how many cards fall due on each of the next 14
// days (today counting every card overdue).

#include <array>
#include <cstdint>
#include <functional>
#include <span>

#include "review/ReviewRound.h"

namespace residue {

inline constexpr int kStatisticsDays = 30;
inline constexpr int kStatisticsWeeks = 4;
inline constexpr int kForecastDays = 14;

struct DayAnswers {
    int right = 0;
    int wrong = 0;
};

struct WeekRetention {
    int reviews = 0;  // first answers of a day to cards seen on an earlier day
    int right = 0;
    // 0 to 1; none without reviews.
    double Share() const { return reviews > 0 ? static_cast<double>(right) / reviews : -1.0; }
};

struct StudyStatistics {
    std::array<DayAnswers, kStatisticsDays> days{};    // oldest first; the last is today
    int currentRun = 0;  // days in a row up to today (or up to yesterday, before today's first answer)
    int longestRun = 0;
    std::array<WeekRetention, kStatisticsWeeks> weeks{};  // oldest first; the last ends today
    std::array<int, kForecastDays> due{};                 // today first
    int answers = 0;  // every answer ever given

    bool empty() const { return answers == 0; }
};

// `answers` in time order, as the review model keeps them.
StudyStatistics MakeStudyStatistics(std::span<const CardAnswer> answers, const ReviewSchedule& schedule,
                                    const ReviewClock& clock, const ReviewSettings& settings,
                                    const std::function<std::int64_t(double days)>& localDayOf);

}  // namespace residue
