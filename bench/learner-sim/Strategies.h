#pragma once

// One simulated learner studying for 30 days under one strategy: random
// quizzes, quizzes of the weakest amino acids by the app's own rule, or the
// app's review rounds, all with the same number of answers a day.

#include <array>
#include <cstdint>
#include <string_view>

#include "LearnerModel.h"
#include "review/ReviewRound.h"

namespace residue::sim {

enum class Strategy { Random, Weakest, Review };

inline constexpr std::array<std::string_view, 3> kStrategyNames{"random", "weakest", "review"};

struct StudyPlan {
    Strategy strategy = Strategy::Random;
    int answersPerDay = 60;
    int days = 30;
    ReviewSettings review;
    // Answer times for the review strategy, so that slow right answers are
    // graded Hard: a recall takes about 2 s, a guess among the options about
    // 5 s (log-normal, spread 0.4). The memory model itself has no times.
    bool answerTimes = false;
};

// Predicted recall against the model's recall at each answer of a card
// already answered before, in tenths of the prediction.
struct Calibration {
    std::array<double, 10> predicted{};
    std::array<double, 10> simulated{};
    std::array<long, 10> answers{};
    void Add(double prediction, double truth);
    void Merge(const Calibration& other);
};

struct StudyResult {
    double meanRecall = 0.0;  // over the 600 cards, the day after the last session
    long answers = 0;         // given over the days (a strategy may run out of things to ask)
    int cardsSeen = 0;        // cards answered at least once
    Calibration calibration;
};

StudyResult Study(const MemorySetting& setting, std::uint64_t learnerSeed, const StudyPlan& plan);

}  // namespace residue::sim
