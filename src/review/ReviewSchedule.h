#pragma once

// The review schedule of the 600 cards: every answer given to a card (in a
// quiz, a practice round or a review) graded and folded into the card's
// FSRS-6 memory, and from it when each card is due and how likely it is
// recalled now. Plain data in, plain data out: the caller reads the answers
// from wherever they are kept and says what time and day it is.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>

#include "review/Card.h"
#include "review/Fsrs.h"
#include "review/RecallCalibration.h"

namespace residue {

// Times are days since 1970-01-01 00:00 UTC, with fractions; a learner's day
// is the number of their calendar day (local midnight to midnight).
struct CardAnswer {
    int card = 0;            // 0 .. 599
    bool isCorrect = false;
    double atDays = 0.0;
    std::int64_t localDay = 0;
    int responseMs = -1;     // from the options being ready to the tap; -1 unknown
    int options = 6;         // options to choose from; 0 for an answer typed, never right by chance
    bool hinted = false;     // given with a hint's help
};

struct CardState {
    bool seen = false;  // answered at least once
    fsrs::Memory memory;
    double lastAnswerDays = 0.0;
    std::int64_t lastLocalDay = 0;
    std::int64_t firstLocalDay = 0;
    int answers = 0;
    int lapses = 0;  // wrong answers after the first
};

// A right answer is Good, or Hard when it took more than kSlowFactor times the
// learner's median time for right answers (known once kMinTimedAnswers are in)
// or when a hint helped (the times of hinted answers are not the learner's
// own), or when a lucky guess among its options was at least as likely as a
// recall by the scheduler's own prediction: a right tap then shows less than
// a right recall, and how much it shows is what the fitted Hard factor (w15)
// learns. The first answer to a multiple-choice card, never answered and so
// predicted at 0, is always such a right answer; a typed one is never right
// by chance.
inline constexpr double kSlowFactor = 2.5;
inline constexpr std::size_t kMinTimedAnswers = 20;
inline constexpr std::size_t kTimedAnswersKept = 101;

// Whether a right answer with this predicted recall R and these options (0:
// typed) was as likely a guess, (1 - R) / options, as a recall, R.
bool GuessAsLikelyAsRecall(double predictedRecall, int options);

fsrs::Grade GradeAnswer(bool isCorrect, int responseMs, std::optional<int> medianRightMs, bool hinted = false,
                        double predictedRecall = 1.0, int options = 0);

// A card's memory after one more answer: its first, or one `elapsedDays` after the last.
template <class Real>
fsrs::BasicMemory<Real> MemoryAfterAnswer(const fsrs::BasicModel<Real>& model, bool seen,
                                          const fsrs::BasicMemory<Real>& memory, fsrs::Grade grade,
                                          double elapsedDays, bool sameDay) {
    if (!seen) return model.FirstMemory(grade);
    return model.NextMemory(memory, grade, elapsedDays > 0.0 ? elapsedDays : 0.0, sameDay);
}

// The times of the learner's recent right answers.
class ResponseTimes {
public:
    void Add(const CardAnswer& answer);
    std::optional<int> MedianRightMs() const;

private:
    std::deque<int> rightTimesMs_;  // newest last
};

// A card's state after one more answer with the given grade.
CardState AdvanceCard(const CardState& card, const CardAnswer& answer, fsrs::Grade grade, const fsrs::Model& model);

class ReviewSchedule {
public:
    explicit ReviewSchedule(const fsrs::Weights& weights = fsrs::kDefaultWeights,
                            const RecallCalibration& calibration = {})
        : model_(weights), calibration_(calibration) {}

    // Folds one answer in; answers come in time order. Returns the grade given.
    fsrs::Grade Record(const CardAnswer& answer);

    const CardState& State(int card) const { return cards_[static_cast<std::size_t>(card)]; }
    const fsrs::Weights& weights() const { return model_.weights(); }
    const RecallCalibration& calibration() const { return calibration_; }

    // When the card's recall falls to the desired retention; none for a card never answered.
    std::optional<double> DueDays(int card, double desiredRetention) const;
    // The card's recall at that time, as the learner's calibration makes the
    // memory model's: 0 for a card never answered.
    double PredictedRecall(int card, double atDays) const;
    // The memory model's own recall, before the calibration: it grades the answers.
    double ModelRecall(int card, double atDays) const;
    // How many cards had their first answer on that day.
    int CardsFirstSeenOn(std::int64_t localDay) const;
    // The median time of the learner's recent right answers, once enough are known.
    std::optional<int> MedianRightMs() const { return times_.MedianRightMs(); }

private:
    std::array<CardState, kCardCount> cards_{};
    fsrs::Model model_;
    RecallCalibration calibration_;
    ResponseTimes times_;
};

}  // namespace residue
