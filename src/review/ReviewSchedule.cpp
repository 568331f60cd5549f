/*
 * Turns answers into grades and grades into card memories, from which due times and recall are
 * worked out. Record grades an answer against the state before it, advances that card through
 * AdvanceCard, and only then lets the answer's time into the running median. Grading uses the
 * memory model's raw recall, while DueDays and PredictedRecall go through the calibration. Answers
 * must arrive in time order, since each step builds on the one before.
 */
#include "review/ReviewSchedule.h"

#include <algorithm>
#include <vector>

namespace residue {

bool GuessAsLikelyAsRecall(double predictedRecall, int options) {
    // This is R <= (1 - R) / options multiplied out, so nothing is divided; with six options it
    // holds up to R = 1/7, about 0.14.
    return options > 0 && predictedRecall * options <= 1.0 - predictedRecall;
}

fsrs::Grade GradeAnswer(bool isCorrect, int responseMs, std::optional<int> medianRightMs, bool hinted,
                        double predictedRecall, int options) {
    if (!isCorrect) return fsrs::Grade::Again;
    if (hinted) return fsrs::Grade::Hard;
    if (medianRightMs && responseMs >= 0 && responseMs > kSlowFactor * *medianRightMs) return fsrs::Grade::Hard;
    if (GuessAsLikelyAsRecall(predictedRecall, options)) return fsrs::Grade::Hard;
    return fsrs::Grade::Good;
}

void ResponseTimes::Add(const CardAnswer& answer) {
    if (!answer.isCorrect || answer.hinted || answer.responseMs < 0) return;
    rightTimesMs_.push_back(answer.responseMs);
    if (rightTimesMs_.size() > kTimedAnswersKept) rightTimesMs_.pop_front();
}

std::optional<int> ResponseTimes::MedianRightMs() const {
    if (rightTimesMs_.size() < kMinTimedAnswers) return std::nullopt;
    std::vector<int> times(rightTimesMs_.begin(), rightTimesMs_.end());
    // With an even count this takes the upper of the two middle times: of 20, the eleventh
    // smallest.
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

CardState AdvanceCard(const CardState& card, const CardAnswer& answer, fsrs::Grade grade,
                      const fsrs::Model& model) {
    CardState next = card;
    next.memory = MemoryAfterAnswer(model, card.seen, card.memory, grade, answer.atDays - card.lastAnswerDays,
                                    answer.localDay == card.lastLocalDay);
    if (!card.seen) {
        next.seen = true;
        next.firstLocalDay = answer.localDay;
    } else if (!answer.isCorrect) {
        ++next.lapses;
    }
    // An answer stamped earlier than the last one cannot move the card's time back;
    // MemoryAfterAnswer counts its elapsed time as zero.
    next.lastAnswerDays = std::max(card.lastAnswerDays, answer.atDays);
    next.lastLocalDay = answer.localDay;
    ++next.answers;
    return next;
}

fsrs::Grade ReviewSchedule::Record(const CardAnswer& answer) {
    if (answer.card < 0 || answer.card >= kCardCount) return fsrs::Grade::Again;
    const fsrs::Grade grade = GradeAnswer(answer.isCorrect, answer.responseMs, MedianRightMs(), answer.hinted,
                                          ModelRecall(answer.card, answer.atDays), answer.options);
    CardState& card = cards_[static_cast<std::size_t>(answer.card)];
    card = AdvanceCard(card, answer, grade, model_);
    times_.Add(answer);
    return grade;
}

std::optional<double> ReviewSchedule::DueDays(int card, double desiredRetention) const {
    const CardState& state = State(card);
    if (!state.seen) return std::nullopt;
    // Invert turns the wanted retention into the model's own scale, so that the interval ends
    // where PredictedRecall, not ModelRecall, comes down to the target.
    return state.lastAnswerDays + model_.IntervalDays(calibration_.Invert(desiredRetention), state.memory.stability);
}

double ReviewSchedule::PredictedRecall(int card, double atDays) const {
    return calibration_.Apply(ModelRecall(card, atDays));
}

double ReviewSchedule::ModelRecall(int card, double atDays) const {
    const CardState& state = State(card);
    if (!state.seen) return 0.0;
    return model_.Retrievability(atDays - state.lastAnswerDays, state.memory.stability);
}

int ReviewSchedule::CardsFirstSeenOn(std::int64_t localDay) const {
    return static_cast<int>(std::count_if(cards_.begin(), cards_.end(), [localDay](const CardState& c) {
        return c.seen && c.firstLocalDay == localDay;
    }));
}

}  // namespace residue
