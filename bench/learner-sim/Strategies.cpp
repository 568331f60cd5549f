#include "Strategies.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "records/AnswerHistory.h"
#include "records/QuickSelection.h"
#include "review/ReviewModel.h"

namespace residue::sim {

namespace {

// Answers of one session are ten seconds apart, sessions at noon.
constexpr double kAnswerSpacingDays = 10.0 / 86400.0;
constexpr double kSessionHour = 0.5;

struct Session {
    Learner& learner;
    std::int64_t day;
    int answers = 0;
    double Now() const { return static_cast<double>(day) + kSessionHour + answers * kAnswerSpacingDays; }
};

// The quizzes: the learner's ten-answer histories, as the app keeps them.
class QuizStudy {
public:
    explicit QuizStudy(Learner& learner) : learner_(learner) {}

    void Ask(Session& session, int card) {
        const Outcome outcome = learner_.Answer(card, OptionsOf(card), session.Now());
        std::string& history = histories_[static_cast<std::size_t>(card)];
        history = AppendAnswerMark(history, outcome.isCorrect);
        ++session.answers;
    }

    // A quiz of all twenty amino acids of a pair, in random order.
    void RandomQuiz(Session& session, int pair) {
        std::vector<int> order(kCardAminoAcidCount);
        std::iota(order.begin(), order.end(), 0);
        for (int i = kCardAminoAcidCount - 1; i > 0; --i)
            std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(learner_.draws().Below(i + 1))]);
        for (int aminoAcid : order) Ask(session, pair * kCardAminoAcidCount + aminoAcid);
    }

    // A quiz of the pair's weakest amino acids, picked as the selection screen's
    // "weakest" does; how many it asked (none when the pair's last answers were all right).
    int WeakestQuiz(Session& session, int pair, int questions) {
        const auto first = histories_.begin() + pair * kCardAminoAcidCount;
        const std::vector<std::size_t> weakest =
            WeakestAminoAcids(std::span<const std::string>(first, first + kCardAminoAcidCount),
                              static_cast<std::size_t>(questions));
        for (std::size_t aminoAcid : weakest) Ask(session, pair * kCardAminoAcidCount + static_cast<int>(aminoAcid));
        return static_cast<int>(weakest.size());
    }

    // Whether some pair's weakest selection would ask anything.
    bool AnyToAsk() const {
        for (int pair = 0; pair < kCardPairCount; ++pair) {
            const auto first = histories_.begin() + pair * kCardAminoAcidCount;
            if (!WeakestAminoAcids(std::span<const std::string>(first, first + kCardAminoAcidCount), 1).empty())
                return true;
        }
        return false;
    }

private:
    Learner& learner_;
    std::array<std::string, kPairCardCount> histories_{};
};

void StudyQuizzes(Learner& learner, const StudyPlan& plan, StudyResult& result) {
    QuizStudy quizzes(learner);
    for (int day = 1; day <= plan.days; ++day) {
        Session session{learner, day};
        while (session.answers < plan.answersPerDay) {
            const int pair = learner.draws().Below(kCardPairCount);
            const int left = plan.answersPerDay - session.answers;
            if (plan.strategy == Strategy::Random && left >= kCardAminoAcidCount) {
                quizzes.RandomQuiz(session, pair);
                continue;
            }
            // Once no pair has anything to ask (every card's last answers
            // right), the session ends instead of drawing pairs for ever.
            if (quizzes.WeakestQuiz(session, pair, std::min<int>(left, static_cast<int>(kWeakestCount))) == 0 &&
                !quizzes.AnyToAsk())
                break;
        }
        result.answers += session.answers;
    }
}

void StudyReviews(Learner& learner, const StudyPlan& plan, StudyResult& result) {
    ReviewModel model;
    for (int day = 1; day <= plan.days; ++day) {
        Session session{learner, day};
        const ReviewSchedule& schedule = model.schedule();
        while (session.answers < plan.answersPerDay) {
            const int room = std::min(kReviewRoundSize, plan.answersPerDay - session.answers);
            const ReviewClock clock{session.Now(), day};
            ReviewRound round = BuildReviewRound(schedule, clock, plan.review, room);
            // Nothing due and the day's new cards used: the learner takes the offer of new
            // cards, and once every card is seen, reviews ahead as the note offers.
            if (round.cards.empty()) round = BuildNewCardRound(schedule, room);
            if (round.cards.empty()) round = BuildReviewAheadRound(schedule, clock, room);
            if (round.cards.empty()) break;
            for (int card : round.cards) {
                const double now = session.Now();
                const bool seen = schedule.State(card).seen;
                const double predicted = schedule.PredictedRecall(card, now);
                const Outcome outcome = learner.Answer(card, OptionsOf(card), now);
                if (seen) result.calibration.Add(predicted, outcome.recallBefore);
                int responseMs = -1;
                if (plan.answerTimes) {
                    const double median = outcome.isCorrect && !outcome.guessed ? 2000.0 : 5000.0;
                    responseMs = static_cast<int>(median * std::exp(learner.draws().Normal(0.4)));
                }
                model.Add({card, outcome.isCorrect, now, day, responseMs, OptionsOf(card)});
                ++session.answers;
            }
        }
        result.answers += session.answers;
    }
}

}  // namespace

void Calibration::Add(double prediction, double truth) {
    const auto bin = static_cast<std::size_t>(std::clamp(static_cast<int>(prediction * 10.0), 0, 9));
    predicted[bin] += prediction;
    simulated[bin] += truth;
    ++answers[bin];
}

void Calibration::Merge(const Calibration& other) {
    for (std::size_t i = 0; i < answers.size(); ++i) {
        predicted[i] += other.predicted[i];
        simulated[i] += other.simulated[i];
        answers[i] += other.answers[i];
    }
}

StudyResult Study(const MemorySetting& setting, std::uint64_t learnerSeed, const StudyPlan& plan) {
    Learner learner(setting, learnerSeed);
    StudyResult result;
    if (plan.strategy == Strategy::Review)
        StudyReviews(learner, plan, result);
    else
        StudyQuizzes(learner, plan, result);
    result.meanRecall = learner.MeanRecall(static_cast<double>(plan.days + 1) + kSessionHour);
    result.cardsSeen = learner.CardsAnswered();
    return result;
}

}  // namespace residue::sim
