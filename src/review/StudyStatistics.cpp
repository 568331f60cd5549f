/*
 * Makes the statistics in one pass over the answers, then a walk over the days studied and a last
 * loop over the cards for the forecast. The pass fills the daily and weekly counts and collects
 * the set of days from which both runs are read. It needs the answers in time order, because a
 * card's first day is learnt along the way.
 */
#include "review/StudyStatistics.h"

#include <algorithm>
#include <set>
#include <utility>

namespace residue {

StudyStatistics MakeStudyStatistics(std::span<const CardAnswer> answers, const ReviewSchedule& schedule,
                                    const ReviewClock& clock, const ReviewSettings& settings,
                                    const std::function<std::int64_t(double days)>& localDayOf) {
    StudyStatistics stats;
    stats.answers = static_cast<int>(answers.size());
    const std::int64_t firstShownDay = clock.today - (kStatisticsDays - 1);
    // The last week ends today: with today as day 100, the weeks start on days 73, 80, 87 and 94.
    const std::int64_t firstWeekDay = clock.today - 7 * kStatisticsWeeks + 1;
    std::set<std::int64_t> daysStudied;
    std::array<std::int64_t, kCardCount> firstDay{};
    firstDay.fill(INT64_MAX);
    std::set<std::pair<int, std::int64_t>> answeredOnDay;
    for (const CardAnswer& answer : answers) {
        if (answer.card < 0 || answer.card >= kCardCount) continue;
        const std::int64_t day = answer.localDay;
        daysStudied.insert(day);
        if (day >= firstShownDay && day <= clock.today) {
            DayAnswers& shown = stats.days[static_cast<std::size_t>(day - firstShownDay)];
            (answer.isCorrect ? shown.right : shown.wrong) += 1;
        }
        std::int64_t& first = firstDay[static_cast<std::size_t>(answer.card)];
        // Lowered before the test below, so that on a card's very first day first equals day and
        // the answer does not count as a review.
        first = std::min(first, day);
        // The first answer of the day to a card first seen on an earlier day.
        if (answeredOnDay.insert({answer.card, day}).second && first < day && day >= firstWeekDay &&
            day <= clock.today) {
            WeekRetention& week = stats.weeks[static_cast<std::size_t>((day - firstWeekDay) / 7)];
            ++week.reviews;
            week.right += answer.isCorrect ? 1 : 0;
        }
    }

    // Runs of days in a row.
    int run = 0;
    std::int64_t previous = 0;
    for (const std::int64_t day : daysStudied) {
        run = run > 0 && day == previous + 1 ? run + 1 : 1;
        stats.longestRun = std::max(stats.longestRun, run);
        previous = day;
    }
    const bool studiedToday = daysStudied.contains(clock.today);
    // A day without answers yet does not break the run: counting then starts from yesterday.
    for (std::int64_t day = studiedToday ? clock.today : clock.today - 1; daysStudied.contains(day); --day)
        ++stats.currentRun;

    for (int card = 0; card < kCardCount; ++card) {
        const std::optional<double> due = schedule.DueDays(card, settings.desiredRetention);
        if (!due) continue;
        // Overdue cards have a due day before today and are counted under today.
        const std::int64_t ahead = std::max<std::int64_t>(localDayOf(*due) - clock.today, 0);
        if (ahead < kForecastDays) ++stats.due[static_cast<std::size_t>(ahead)];
    }
    return stats;
}

}  // namespace residue
