// The FSRS-6 model against values worked out by hand from the published
// formulas and default parameters (in double precision, separately from this
// code), and its behaviour over answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "review/Dual.h"
#include "review/Fsrs.h"

namespace residue::fsrs {
namespace {

constexpr double kTolerance = 1e-9;

// factor = 0.9^(-1/0.1542) - 1 = 0.98034649441...
// R(10, 2.3065) = (1 + 0.98034649 * 10 / 2.3065)^-0.1542 = 0.77436691676...
// R(1, 0.212) = (1 + 0.98034649 / 0.212)^-0.1542 = 0.76619573022...
TEST(Fsrs, RetrievabilityWorkedValues) {
    struct Case { double t, s, r; };
    for (const Case c : {Case{0.0, 2.3065, 1.0}, Case{2.3065, 2.3065, 0.9}, Case{10.0, 2.3065, 0.7743669167614039},
                         Case{1.0, 0.212, 0.7661957302284143}})
        EXPECT_NEAR(Retrievability(c.t, c.s), c.r, kTolerance) << c.t << " days at S " << c.s;
}

// I(r, 5) = 5 / 0.98034649 * (r^(-1/0.1542) - 1): 0.8 gives 16.5797989...,
// 0.97 gives 1.11384220..., 0.9 gives S itself.
TEST(Fsrs, IntervalWorkedValues) {
    EXPECT_NEAR(IntervalDays(0.9, 5.0), 5.0, kTolerance);
    EXPECT_NEAR(IntervalDays(0.8, 5.0), 16.579798931154908, kTolerance);
    EXPECT_NEAR(IntervalDays(0.97, 5.0), 1.1138422037233244, kTolerance);
    // The interval is where recall meets the desired retention.
    EXPECT_NEAR(Retrievability(IntervalDays(0.85, 3.7), 3.7), 0.85, kTolerance);
}

// S0(G) = w[G-1]; D0(G) = w4 - e^(w5 (G-1)) + 1, clamped: D0(1) = 6.4133,
// D0(2) = 7.4133 - e^0.8334 = 5.11217070..., D0(3) = 7.4133 - e^1.6668 =
// 2.11810397..., D0(4) = 7.4133 - e^2.5002 < 1, so 1.
TEST(Fsrs, FirstAnswerWorkedValues) {
    struct Case { Grade grade; double s, d; };
    for (const Case c : {Case{Grade::Again, 0.212, 6.4133}, Case{Grade::Hard, 1.2931, 5.112170705601055},
                         Case{Grade::Good, 2.3065, 2.118103970459015}, Case{Grade::Easy, 8.2956, 1.0}}) {
        const Memory m = FirstMemory(c.grade);
        EXPECT_NEAR(m.stability, c.s, kTolerance) << static_cast<int>(c.grade);
        EXPECT_NEAR(m.difficulty, c.d, kTolerance) << static_cast<int>(c.grade);
    }
}

// Later answers after a first Good (S 2.3065, D 2.11810397) or a first Easy (S 8.2956, D 1):
// - Good 3 days on: R = 0.88094795...; S' = S (e^1.8722 (11 - D) S^-0.1666 (e^(0.796 (1 - R)) - 1) + 1)
//   = 13.8269036...; D' = 0.001 * 1 + 0.999 * D = 2.11698586...
// - Hard 2 days on: the same growth times w15 = 0.6014: S' = 7.51332036...; D' = D + 3.0194 (10 - D) / 9
//   reverted: 4.75863011...
// - Easy 5 days on: growth times w16 = 1.8729: S' = 32.0132228...; D' clamps to 1.
// - Again 10 days after a first Easy: R = 0.88665721...; S' = 1.4835 D^-0.0614 ((S + 1)^0.2629 - 1)
//   e^(1.6483 (1 - R)) = 1.42530962..., under the cap S / e^(0.5425 * 0.0912); D' = 0.001 + 0.999 * 7.0388 = 7.0327612.
// - Again a day after a first Again: S' = 0.10088578..., under the cap 0.2017663...; D' = 8.8120761
// - Same day after a first Good: Again gives S e^(0.5425 (-2 + 0.0912)) S^-0.0658 = 0.77508398...;
//   Good would give 0.94 S, held at S; Easy gives 3.94605406...
TEST(Fsrs, LaterAnswerWorkedValues) {
    const Memory good = FirstMemory(Grade::Good);
    const Memory easy = FirstMemory(Grade::Easy);
    const Memory again = FirstMemory(Grade::Again);
    struct Case { const char* what; Memory from; Grade grade; double days; bool sameDay; double s, d; };
    const Case cases[] = {
        {"good, good after 3 days", good, Grade::Good, 3.0, false, 13.826903694354572, 2.1169858664885557},
        {"good, hard after 2 days", good, Grade::Hard, 2.0, false, 7.513320366762571, 4.758630119235718},
        {"good, easy after 5 days", good, Grade::Easy, 5.0, false, 32.01322285526437, 1.0},
        {"easy, again after 10 days", easy, Grade::Again, 10.0, false, 1.4253096209625484, 7.0327612},
        {"again, again after a day", again, Grade::Again, 1.0, false, 0.10088578982099844, 8.812076099559999},
        {"good, again the same day", good, Grade::Again, 0.1, true, 0.7750839828558983, 7.40027437198288},
        {"good, good the same day", good, Grade::Good, 0.1, true, 2.3065, 2.1169858664885557},
        {"good, easy the same day", good, Grade::Easy, 0.1, true, 3.9460540679694778, 1.0},
    };
    for (const Case& c : cases) {
        const Memory m = NextMemory(c.from, c.grade, c.days, c.sameDay);
        EXPECT_NEAR(m.stability, c.s, 1e-9) << c.what;
        EXPECT_NEAR(m.difficulty, c.d, 1e-9) << c.what;
    }
}

TEST(Fsrs, IntervalsGrowAfterGoodAndShrinkAfterAgain) {
    Memory m = FirstMemory(Grade::Good);
    double interval = IntervalDays(0.9, m.stability);
    for (int review = 0; review < 8; ++review) {
        m = NextMemory(m, Grade::Good, interval, false);
        const double next = IntervalDays(0.9, m.stability);
        EXPECT_GT(next, interval) << "review " << review;
        interval = next;
    }
    const double beforeLapse = interval;
    m = NextMemory(m, Grade::Again, interval, false);
    EXPECT_LT(IntervalDays(0.9, m.stability), beforeLapse / 4.0);
    // A Hard answer grows it less than a Good one, an Easy one more.
    const Memory base = FirstMemory(Grade::Good);
    const double hard = NextMemory(base, Grade::Hard, 2.0, false).stability;
    const double goodS = NextMemory(base, Grade::Good, 2.0, false).stability;
    const double easyS = NextMemory(base, Grade::Easy, 2.0, false).stability;
    EXPECT_LT(base.stability, hard);
    EXPECT_LT(hard, goodS);
    EXPECT_LT(goodS, easyS);
}

TEST(Fsrs, HigherDesiredRetentionGivesShorterIntervals) {
    for (double s : {0.3, 2.3065, 40.0}) {
        double previous = IntervalDays(0.80, s);
        for (double r : {0.85, 0.90, 0.95, 0.97}) {
            const double interval = IntervalDays(r, s);
            EXPECT_LT(interval, previous) << "retention " << r << ", S " << s;
            previous = interval;
        }
    }
}

TEST(Fsrs, ALapseNeverRaisesStabilityAndStaysPositive) {
    for (double s : {0.01, 0.1, 1.0, 30.0, 400.0})
        for (double d : {1.0, 5.0, 10.0})
            for (double days : {0.0, 1.0, 100.0}) {
                const Memory m = NextMemory({s, d}, Grade::Again, days, false);
                EXPECT_LE(m.stability, s) << s << " " << d << " " << days;
                EXPECT_GT(m.stability, 0.0);
                EXPECT_GE(m.difficulty, kMinDifficulty);
                EXPECT_LE(m.difficulty, kMaxDifficulty);
            }
}

// Lapse after lapse, with a cap that halves stability each time, a card's
// stability rests at the floor: recall minutes after seeing an answer is
// never told as gone.
TEST(Fsrs, LapsesNeverTakeStabilityBelowTheFloor) {
    Weights w = kDefaultWeights;
    w[17] = 2.0;
    w[18] = 0.35;  // a cap of e^0.7, about 2
    const Model model(w);
    Memory m = model.FirstMemory(Grade::Again);
    for (int lapse = 0; lapse < 12; ++lapse) {
        m = model.NextMemory(m, Grade::Again, 1.0, false);
        EXPECT_GE(m.stability, kMinStability) << "lapse " << lapse;
    }
    EXPECT_EQ(m.stability, kMinStability);
    EXPECT_GT(model.Retrievability(5.0 / 1440.0, m.stability), 0.9);
}

// The derivatives that a dual number carries through the formulas are the
// formulas' own: against central differences of the plain model, for each
// weight moved, over a first answer and later ones of every kind.
TEST(Fsrs, DerivativesCarriedThroughTheFormulasMatchDifferences) {
    constexpr std::array<std::size_t, 6> moved{0, 4, 8, 11, 17, 20};
    using D = residue::Dual<moved.size()>;
    const auto run = [](const auto& model) {
        auto m = model.FirstMemory(Grade::Again);
        m = model.NextMemory(m, Grade::Good, 1.5, false);
        m = model.NextMemory(m, Grade::Hard, 0.01, true);
        m = model.NextMemory(m, Grade::Again, 6.0, false);
        m = model.NextMemory(m, Grade::Good, 2.0, false);
        return model.Retrievability(3.0, m.stability) + 0.01 * m.difficulty;
    };
    std::array<D, 21> w;
    for (std::size_t i = 0; i < w.size(); ++i) w[i] = D(kDefaultWeights[i]);
    for (std::size_t k = 0; k < moved.size(); ++k) w[moved[k]] = D::Input(kDefaultWeights[moved[k]], k);
    const D result = run(BasicModel<D>(w));
    EXPECT_NEAR(result.value, run(Model(kDefaultWeights)), 1e-12);
    for (std::size_t k = 0; k < moved.size(); ++k) {
        const double h = 1e-6;
        Weights up = kDefaultWeights;
        Weights down = kDefaultWeights;
        up[moved[k]] += h;
        down[moved[k]] -= h;
        const double difference = (run(Model(up)) - run(Model(down))) / (2 * h);
        EXPECT_NEAR(result.derivatives[k], difference, 1e-6 * std::max(1.0, std::abs(difference))) << "w" << moved[k];
    }
}

}  // namespace
}  // namespace residue::fsrs
