// The schedule over answers and the rounds built from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>

#include "review/EventCards.h"
#include "review/ReviewRound.h"

namespace residue {
namespace {

constexpr double kNoon = 0.5;

CardAnswer AnswerOn(int card, bool right, std::int64_t day, double hour = kNoon) {
    return {card, right, static_cast<double>(day) + hour, day, -1, 6};
}

TEST(Card, NumbersRoundTripAndRefuseEqualTypes) {
    std::set<int> seen;
    for (int q = 0; q < kCardTypeCount; ++q)
        for (int a = 0; a < kCardTypeCount; ++a)
            for (int aa = 0; aa < kCardAminoAcidCount; ++aa) {
                const std::optional<int> index = CardIndex({q, a, aa});
                if (q == a) {
                    EXPECT_FALSE(index);
                    continue;
                }
                ASSERT_TRUE(index);
                EXPECT_EQ(CardAt(*index), (Card{q, a, aa}));
                seen.insert(*index);
            }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kPairCardCount));
    EXPECT_EQ(*seen.rbegin(), kPairCardCount - 1);
    EXPECT_FALSE(CardIndex({0, 1, 20}));
    EXPECT_FALSE(CardIndex({-1, 1, 0}));
}

TEST(Card, PropertyCardsFollowThePairCardsOnePerPropertyAndAminoAcidAsked) {
    std::set<int> seen;
    for (std::size_t kind = 0; kind < PropertyKinds().size(); ++kind) {
        const std::vector<std::size_t> subjects = SubjectsOf(PropertyKinds()[kind]);
        for (int aa = 0; aa < kCardAminoAcidCount; ++aa) {
            const std::optional<int> index = PropertyCardIndex(PropertyKinds()[kind].key, aa);
            const bool asked = std::find(subjects.begin(), subjects.end(), static_cast<std::size_t>(aa)) != subjects.end();
            ASSERT_EQ(index.has_value(), asked) << PropertyKinds()[kind].key << " " << aa;
            if (!index) continue;
            EXPECT_TRUE(IsPropertyCard(*index));
            EXPECT_GE(*index, kPairCardCount);
            EXPECT_LT(*index, kCardCount);
            EXPECT_EQ(PropertyCardAt(*index), (PropertyCard{kind, aa}));
            EXPECT_TRUE(seen.insert(*index).second);
            // Mixed apart from every pair and from the other properties.
            EXPECT_EQ(PairOfCard(*index), kCardPairCount + static_cast<int>(kind));
        }
    }
    EXPECT_GT(seen.size(), 80u);  // every charge, and the few of each group
    EXPECT_FALSE(IsPropertyCard(kPairCardCount - 1));
    EXPECT_FALSE(PropertyCardIndex("shiny", 0));
    EXPECT_FALSE(PropertyCardIndex("aromatic", 0));  // alanine is not aromatic
    EXPECT_FALSE(PropertyCardIndex("charge", -1));
}

TEST(GradeAnswer, WrongIsAgainRightIsGoodOrHardWhenSlow) {
    struct Case { bool right; int ms; std::optional<int> median; fsrs::Grade grade; };
    const Case cases[] = {
        {false, 500, 2000, fsrs::Grade::Again},   {true, 2000, std::nullopt, fsrs::Grade::Good},
        {true, 4000, 2000, fsrs::Grade::Good},    {true, 5000, 2000, fsrs::Grade::Good},
        {true, 5001, 2000, fsrs::Grade::Hard},    {true, -1, 2000, fsrs::Grade::Good},
        {false, 9000, 2000, fsrs::Grade::Again},
    };
    for (const Case& c : cases) EXPECT_EQ(GradeAnswer(c.right, c.ms, c.median), c.grade) << c.right << " " << c.ms;
    // A hint's help makes a right answer Hard however quick it was; a wrong one stays Again.
    EXPECT_EQ(GradeAnswer(true, 900, 2000, true), fsrs::Grade::Hard);
    EXPECT_EQ(GradeAnswer(true, -1, std::nullopt, true), fsrs::Grade::Hard);
    EXPECT_EQ(GradeAnswer(false, 900, 2000, true), fsrs::Grade::Again);
}

TEST(ResponseTimes, AHintedAnswerIsNotTheLearnersOwnTime) {
    ResponseTimes times;
    for (int i = 0; i < static_cast<int>(kMinTimedAnswers); ++i) times.Add({0, true, 0.0, 0, 1000, 4});
    for (int i = 0; i < 30; ++i) times.Add({0, true, 0.0, 0, 60000, 2, true});
    EXPECT_EQ(times.MedianRightMs(), 1000);
}

// A right tap is as likely a guess as a recall when R <= (1 - R) / options:
// it is then graded Hard; a typed answer is never a guess.
TEST(GradeAnswer, ARightAnswerThatMayWellBeAGuessIsHard) {
    struct Case { double recall; int options; fsrs::Grade grade; };
    const Case cases[] = {
        {0.0, 6, fsrs::Grade::Hard},   {1.0 / 7.0, 6, fsrs::Grade::Hard}, {0.15, 6, fsrs::Grade::Good},
        {0.2, 4, fsrs::Grade::Hard},   {0.21, 4, fsrs::Grade::Good},      {0.9, 4, fsrs::Grade::Good},
        {0.0, 0, fsrs::Grade::Good},   {0.05, 0, fsrs::Grade::Good},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GradeAnswer(true, -1, std::nullopt, false, c.recall, c.options), c.grade) << c.recall << " " << c.options;
        EXPECT_EQ(GradeAnswer(false, -1, std::nullopt, false, c.recall, c.options), fsrs::Grade::Again);
    }
    // The first answer to a multiple-choice card (recall 0) is Hard, to a typed one Good.
    ReviewSchedule schedule;
    EXPECT_EQ(schedule.Record(AnswerOn(3, true, 1)), fsrs::Grade::Hard);
    EXPECT_EQ(schedule.Record({4, true, 1.5, 1, -1, 0}), fsrs::Grade::Good);
}

// With a calibration, a card falls due when its calibrated recall meets the desired retention.
TEST(ReviewSchedule, ACalibratedScheduleIsDueWhereItsPredictionMeetsTheRetention) {
    for (const RecallCalibration calibration : {RecallCalibration{}, RecallCalibration{-0.6, 1.3},
                                                RecallCalibration{0.8, 0.7}}) {
        ReviewSchedule schedule(fsrs::kDefaultWeights, calibration);
        schedule.Record(AnswerOn(9, false, 1));
        schedule.Record(AnswerOn(9, true, 2));
        for (double retention : {0.8, 0.9, 0.97}) {
            const double due = *schedule.DueDays(9, retention);
            EXPECT_NEAR(schedule.PredictedRecall(9, due), retention, 1e-9) << calibration.offset << " " << retention;
        }
    }
}

TEST(ReviewSchedule, MedianOfRightAnswerTimesOnceEnoughAreKnown) {
    ReviewSchedule schedule;
    for (int i = 0; i < static_cast<int>(kMinTimedAnswers) - 1; ++i)
        schedule.Record({i, true, 1.0, 1, 1000 + 10 * i, 6});
    EXPECT_FALSE(schedule.MedianRightMs());
    schedule.Record({100, false, 1.0, 1, 99999, 6});  // wrong answers do not count
    EXPECT_FALSE(schedule.MedianRightMs());
    schedule.Record({101, true, 1.0, 1, 1000, 6});
    ASSERT_TRUE(schedule.MedianRightMs());
    EXPECT_EQ(*schedule.MedianRightMs(), 1090);
}

TEST(ReviewSchedule, NoCardIsDueBeforeItWasFirstSeen) {
    ReviewSchedule schedule;
    const ReviewSettings settings;
    for (double day : {0.0, 10.0, 1000.0}) {
        EXPECT_EQ(DueCount(schedule, {day, static_cast<std::int64_t>(day)}, settings), 0);
        EXPECT_EQ(schedule.PredictedRecall(5, day), 0.0);
    }
    EXPECT_FALSE(schedule.DueDays(5, 0.9));
    EXPECT_FALSE(NextDueDays(schedule, {1.0, 1}, settings));
    schedule.Record(AnswerOn(5, true, 3));
    ASSERT_TRUE(schedule.DueDays(5, 0.9));
    EXPECT_GT(*schedule.DueDays(5, 0.9), 3.5);
    EXPECT_EQ(DueCount(schedule, {3.6, 3}, settings), 0);
    EXPECT_EQ(DueCount(schedule, {*schedule.DueDays(5, 0.9) + 0.001, 9}, settings), 1);
    EXPECT_NEAR(*NextDueDays(schedule, {3.6, 3}, settings), *schedule.DueDays(5, 0.9), 1e-12);
}

TEST(ReviewSchedule, DesiredRetentionMovesDueTimes) {
    ReviewSchedule schedule;
    schedule.Record(AnswerOn(0, true, 1));
    schedule.Record(AnswerOn(0, true, 4));
    double previous = 0.0;
    for (double retention : {0.97, 0.93, 0.90, 0.85, 0.80}) {
        const double due = *schedule.DueDays(0, retention);
        EXPECT_GT(due, previous) << retention;
        previous = due;
    }
}

TEST(ReviewSchedule, WrongAnswersBringACardBackSooner) {
    ReviewSchedule right;
    ReviewSchedule wrong;
    for (ReviewSchedule* s : {&right, &wrong}) s->Record(AnswerOn(7, true, 1));
    right.Record(AnswerOn(7, true, 4));
    wrong.Record(AnswerOn(7, false, 4));
    EXPECT_LT(*wrong.DueDays(7, 0.9), *right.DueDays(7, 0.9));
    EXPECT_EQ(wrong.State(7).lapses, 1);
    EXPECT_EQ(wrong.State(7).answers, 2);
}

// Forty cards answered wrong on day 1 at different hours: all due on day 5,
// the longest-waiting (lowest recall) first.
ReviewSchedule FortyDueCards() {
    ReviewSchedule schedule;
    for (int i = 0; i < 40; ++i) schedule.Record(AnswerOn(i * 15, false, 1, 0.01 * i));
    return schedule;
}

TEST(ReviewRound, AsksTheTwentyMostOverdueCardsMixingPairs) {
    const ReviewSchedule schedule = FortyDueCards();
    const ReviewClock clock{5.5, 5};
    const ReviewSettings settings;
    EXPECT_EQ(DueCount(schedule, clock, settings), 40);
    const ReviewRound round = BuildReviewRound(schedule, clock, settings);
    ASSERT_EQ(round.cards.size(), 20u);
    EXPECT_EQ(round.dueCards, 20);
    // The cards answered earliest have waited longest.
    std::vector<int> expected;
    for (int i = 0; i < 20; ++i) expected.push_back(i * 15);
    std::vector<int> asked = round.cards;
    std::sort(asked.begin(), asked.end());
    EXPECT_EQ(asked, expected);
    for (std::size_t i = 1; i < round.cards.size(); ++i)
        EXPECT_NE(PairOfCard(round.cards[i]), PairOfCard(round.cards[i - 1])) << "place " << i;
}

// Nothing due, new cards still allowed: a round ahead takes the answered cards
// of lowest recall and never one that was never answered.
TEST(ReviewRound, ARoundAheadTakesTheAnsweredCardsOfLowestRecall) {
    ReviewSchedule schedule;
    const ReviewClock clock{1.9, 1};
    ReviewSettings settings;
    settings.newCardsPerDay = 50;
    EXPECT_TRUE(BuildReviewAheadRound(schedule, clock).cards.empty());
    // Thirty cards spread over the pairs, answered right at different times of day one;
    // every third one twice, which holds it better.
    std::vector<int> answered;
    for (int i = 0; i < 30; ++i) answered.push_back(i * 19 % kCardCount);
    for (std::size_t i = 0; i < answered.size(); ++i) {
        const double hour = 0.3 + 0.01 * static_cast<double>(i);
        schedule.Record(AnswerOn(answered[i], true, 1, hour));
        if (i % 3 == 0) schedule.Record(AnswerOn(answered[i], true, 1, hour + 0.2));
    }
    ASSERT_EQ(DueCount(schedule, clock, settings), 0);
    ASSERT_GT(NewCardsLeftToday(schedule, clock, settings), 0);
    std::vector<int> byRecall = answered;
    std::sort(byRecall.begin(), byRecall.end(), [&](int a, int b) {
        return schedule.PredictedRecall(a, clock.nowDays) < schedule.PredictedRecall(b, clock.nowDays);
    });
    ASSERT_LT(schedule.PredictedRecall(byRecall[19], clock.nowDays), schedule.PredictedRecall(byRecall[20], clock.nowDays));
    const ReviewRound round = BuildReviewAheadRound(schedule, clock);
    ASSERT_EQ(round.cards.size(), 20u);
    EXPECT_EQ(round.dueCards, 20);
    std::vector<int> asked = round.cards, lowest(byRecall.begin(), byRecall.begin() + 20);
    std::sort(asked.begin(), asked.end());
    std::sort(lowest.begin(), lowest.end());
    EXPECT_EQ(asked, lowest);
    // Fewer answered cards than places: only those, no new card fills the rest.
    ReviewSchedule few;
    for (int card : {7, 250, 431}) few.Record(AnswerOn(card, true, 1, 0.4));
    std::vector<int> small = BuildReviewAheadRound(few, clock).cards;
    std::sort(small.begin(), small.end());
    EXPECT_EQ(small, (std::vector<int>{7, 250, 431}));
    EXPECT_EQ(BuildReviewAheadRound(schedule, clock, 5).cards.size(), 5u);
}

TEST(ReviewRound, MixPairsKeepsOrderWhereItCanAndEveryCard) {
    // Pairs: 0 0 0 1 2 -> 0 1 0 2 0
    const std::vector<int> cards{0, 1, 2, 20, 40};
    EXPECT_EQ(MixPairs(cards), (std::vector<int>{0, 20, 1, 40, 2}));
    EXPECT_EQ(MixPairs({3, 4}), (std::vector<int>{3, 4}));
    EXPECT_TRUE(MixPairs({}).empty());
}

TEST(ReviewRound, NewCardsComeWithinTheDaysLimit) {
    ReviewSchedule schedule;
    ReviewSettings settings;
    settings.newCardsPerDay = 8;
    const ReviewClock dayOne{1.5, 1};
    ReviewRound round = BuildReviewRound(schedule, dayOne, settings);
    EXPECT_EQ(round.cards.size(), 8u);
    EXPECT_EQ(round.dueCards, 0);
    for (int card : round.cards) EXPECT_FALSE(schedule.State(card).seen);
    // Five of them answered today: three more are allowed.
    for (int i = 0; i < 5; ++i) schedule.Record(AnswerOn(round.cards[static_cast<std::size_t>(i)], true, 1, 0.5));
    EXPECT_EQ(NewCardsLeftToday(schedule, dayOne, settings), 3);
    round = BuildReviewRound(schedule, dayOne, settings);
    EXPECT_EQ(round.cards.size(), 3u);
    for (int i = 0; i < 3; ++i) schedule.Record(AnswerOn(round.cards[static_cast<std::size_t>(i)], true, 1, 0.51));
    // Nothing due and the limit reached: no round, but the next due time and the offer of new cards.
    EXPECT_TRUE(BuildReviewRound(schedule, dayOne, settings).cards.empty());
    ASSERT_TRUE(NextDueDays(schedule, dayOne, settings));
    EXPECT_GT(*NextDueDays(schedule, dayOne, settings), 1.51);
    const ReviewRound offer = BuildNewCardRound(schedule);
    EXPECT_EQ(offer.cards.size(), 20u);
    for (int card : offer.cards) EXPECT_FALSE(schedule.State(card).seen);
    // The next day brings a fresh allowance.
    EXPECT_EQ(NewCardsLeftToday(schedule, {2.5, 2}, settings), 8);
}

TEST(ReviewRound, DueCardsComeBeforeNewOnesAndLeaveRoomForThem) {
    ReviewSchedule schedule;
    for (int i = 0; i < 5; ++i) schedule.Record(AnswerOn(100 + i, false, 1));
    const ReviewRound round = BuildReviewRound(schedule, {4.5, 4}, ReviewSettings{});
    EXPECT_EQ(round.dueCards, 5);
    ASSERT_EQ(round.cards.size(), 20u);
    int due = 0;
    for (int card : round.cards) due += schedule.State(card).seen ? 1 : 0;
    EXPECT_EQ(due, 5);
}

TEST(ReviewRound, NoNewCardsLeftOnceAllAreSeen) {
    ReviewSchedule schedule;
    for (int card = 0; card < kCardCount; ++card) schedule.Record(AnswerOn(card, true, 1));
    EXPECT_EQ(NewCardsLeftToday(schedule, {2.5, 2}, ReviewSettings{}), 0);
    EXPECT_TRUE(BuildNewCardRound(schedule).cards.empty());
}

}  // namespace
}  // namespace residue

namespace residue {
namespace {

TEST(EventCards, AnEventIsItsCardAtItsTimeOnTheLearnersDay) {
    const AnswerEvent event{1'799'971'200'000 + 23 * 3'600'000, "3Letter", "Name", "Trp", true, 900, RoundKind::Review, 6};
    // 2027-01-15 23:00 UTC: one hour east it is the 16th, one hour west still the 15th.
    const std::int64_t the15th = 1'799'971'200'000 / kMsPerDay;
    const auto east = CardAnswerOf(event, [](std::int64_t) { return 60; });
    const auto west = CardAnswerOf(event, [](std::int64_t) { return -60; });
    ASSERT_TRUE(east && west);
    EXPECT_EQ(east->localDay, the15th + 1);
    EXPECT_EQ(west->localDay, the15th);
    EXPECT_EQ(east->card, *CardIndex({3, 0, 17}));
    EXPECT_NEAR(east->atDays, static_cast<double>(the15th) + 23.0 / 24.0, 1e-9);
    EXPECT_EQ(east->responseMs, 900);
    EXPECT_EQ(east->options, 6);
    EXPECT_EQ(LocalDayOf(-1, 0), -1);
    // The properties round's answers are their property's cards, hinted ones Hard.
    AnswerEvent aromatic = event;
    aromatic.questionType = "Properties";
    aromatic.answerType = "aromatic";
    aromatic.aminoAcid = "Phe";
    aromatic.hinted = true;
    const auto card = CardAnswerOf(aromatic, [](std::int64_t) { return 0; });
    ASSERT_TRUE(card);
    EXPECT_EQ(card->card, *PropertyCardIndex("aromatic", 13));
    EXPECT_TRUE(card->hinted);
    // Types, properties or codes outside the cards are no card.
    for (const auto& [q, a, code] : {std::tuple{"Name", "Name", "Ala"}, std::tuple{"Name", "Typed", "Ala"},
                                     std::tuple{"Name", "Structure", "Xyz"}, std::tuple{"Properties", "shiny", "Phe"},
                                     std::tuple{"Properties", "aromatic", "Ala"}, std::tuple{"Properties", "Name", "Phe"},
                                     std::tuple{"Name", "aromatic", "Phe"}}) {
        AnswerEvent other = event;
        other.questionType = q;
        other.answerType = a;
        other.aminoAcid = code;
        EXPECT_FALSE(CardOf(other)) << q << " " << a << " " << code;
    }
}

// The store is read again from the newest millisecond read: an answer written
// later in that millisecond is new even when the store's order puts it first,
// and nothing read before comes twice.
TEST(NewEvents, EveryEventOnceAlsoWithinOneMillisecond) {
    const auto at = [](std::int64_t ms, const char* q, const char* a) {
        return AnswerEvent{ms, q, a, "Gly", true, 900, RoundKind::Review, 6};
    };
    NewEvents read;
    EXPECT_EQ(read.ReadFromUtcMs(), std::numeric_limits<std::int64_t>::min());
    // First read: two events, the second at 902.
    EXPECT_TRUE(read.Take(at(901, "Name", "1Letter")));
    EXPECT_TRUE(read.Take(at(902, "Structure", "Name")));
    EXPECT_EQ(read.ReadFromUtcMs(), 902);
    // Next read from 902: a Codon answer written since at 902 sorts before the
    // Structure one read already; then one at 903.
    struct Case { AnswerEvent event; bool isNew; };
    const Case second[] = {
        {at(902, "Codon", "Polarity"), true},
        {at(902, "Structure", "Name"), false},
        {at(903, "Name", "3Letter"), true},
    };
    for (const Case& c : second) EXPECT_EQ(read.Take(c.event), c.isNew) << c.event.questionType << c.event.utcMs;
    // Read from 903 again: only what is new there counts.
    EXPECT_EQ(read.ReadFromUtcMs(), 903);
    EXPECT_FALSE(read.Take(at(903, "Name", "3Letter")));
    EXPECT_FALSE(read.Take(at(902, "Codon", "Polarity")));
    EXPECT_TRUE(read.Take(at(903, "Codon", "Name")));
}

}  // namespace
}  // namespace residue
