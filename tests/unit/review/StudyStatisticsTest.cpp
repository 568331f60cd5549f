// The statistics screen's numbers from a small history worked out by hand.

#include <gtest/gtest.h>

#include <cmath>

#include "review/StudyStatistics.h"

namespace residue {
namespace {

constexpr std::int64_t kToday = 20000;

CardAnswer On(std::int64_t day, int card, bool right, double hour = 0.5) {
    return {card, right, static_cast<double>(day) + hour, day, -1, 6};
}

StudyStatistics Make(const std::vector<CardAnswer>& answers) {
    ReviewSchedule schedule;
    for (const CardAnswer& answer : answers) schedule.Record(answer);
    return MakeStudyStatistics(answers, schedule, {static_cast<double>(kToday) + 0.9, kToday}, ReviewSettings{},
                               [](double days) { return static_cast<std::int64_t>(std::floor(days)); });
}

TEST(StudyStatistics, AFreshStoreIsEmpty) {
    const StudyStatistics stats = Make({});
    EXPECT_TRUE(stats.empty());
    EXPECT_EQ(stats.currentRun, 0);
    EXPECT_EQ(stats.longestRun, 0);
    for (int due : stats.due) EXPECT_EQ(due, 0);
    for (const WeekRetention& week : stats.weeks) EXPECT_LT(week.Share(), 0.0);
}

TEST(StudyStatistics, DaysRunsRetentionAndForecast) {
    const std::vector<CardAnswer> answers{
        // Forty days ago, three days in a row: the longest run.
        On(kToday - 40, 1, true), On(kToday - 39, 1, true), On(kToday - 38, 2, false),
        // The last three days but yesterday.
        On(kToday - 3, 5, false), On(kToday - 3, 5, true, 0.6), On(kToday - 2, 5, true),
        On(kToday, 5, false), On(kToday, 5, true, 0.7), On(kToday, 6, true),
    };
    const StudyStatistics stats = Make(answers);
    EXPECT_FALSE(stats.empty());
    EXPECT_EQ(stats.answers, 9);
    EXPECT_EQ(stats.longestRun, 3);
    EXPECT_EQ(stats.currentRun, 1);  // today; yesterday was missed
    const auto day = [&](std::int64_t d) { return stats.days[static_cast<std::size_t>(kStatisticsDays - 1 - (kToday - d))]; };
    EXPECT_EQ(day(kToday).right, 2);
    EXPECT_EQ(day(kToday).wrong, 1);
    EXPECT_EQ(day(kToday - 3).right, 1);
    EXPECT_EQ(day(kToday - 3).wrong, 1);
    EXPECT_EQ(day(kToday - 1).right + day(kToday - 1).wrong, 0);
    // Reviews in the last week: card 5's first answers on days -2 (right) and 0 (wrong); its day -3 was its first day.
    EXPECT_EQ(stats.weeks[kStatisticsWeeks - 1].reviews, 2);
    EXPECT_EQ(stats.weeks[kStatisticsWeeks - 1].right, 1);
    EXPECT_DOUBLE_EQ(stats.weeks[kStatisticsWeeks - 1].Share(), 0.5);
    // Cards 1 and 2, long overdue, count today; 5 and 6 fall due later.
    int forecast = 0;
    for (int due : stats.due) forecast += due;
    EXPECT_GE(stats.due[0], 2);
    EXPECT_LE(forecast, 4);
}

TEST(StudyStatistics, ARunStillCountsBeforeTodaysFirstAnswer) {
    const StudyStatistics stats = Make({On(kToday - 2, 0, true), On(kToday - 1, 0, true)});
    EXPECT_EQ(stats.currentRun, 2);
}

}  // namespace
}  // namespace residue
