#pragma once

// The simulated learner: a fixed half-life model of memory that is not the
// scheduler's own, so that a scheduler fitted to its own assumptions gains
// nothing from it. One learner has an ability, each of the 600 cards a
// difficulty; a card's half-life grows with true recalls, a little with lucky
// guesses, and falls with wrong answers.

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "platform/SeededGenerator.h"
#include "review/Card.h"

namespace residue::sim {

struct MemorySetting {
    std::string_view name;
    double h0;  // days
    double gain;
    double base;
};

inline constexpr std::array<MemorySetting, 3> kSettings{{
    {"harsh", 0.3, 2.0, 0.4},
    {"medium", 0.6, 2.5, 0.6},
    {"gentle", 1.5, 3.0, 1.0},
}};

// Uniform and normal draws from the app's seeded generator.
class Draws {
public:
    explicit Draws(std::uint64_t seed) : generator_(seed) {}
    double Uniform() { return (static_cast<double>(generator_.Next32()) + 0.5) / 4294967296.0; }
    double Normal(double sd);
    int Below(int n) { return static_cast<int>(Uniform() * n); }

private:
    SeededGenerator generator_;
    bool hasSpare_ = false;
    double spare_ = 0.0;
};

struct Outcome {
    bool isCorrect = false;
    bool guessed = false;       // right by chance
    double recallBefore = 0.0;  // the model's p at the moment of the answer
};

class Learner {
public:
    Learner(const MemorySetting& setting, std::uint64_t seed);

    // One multiple-choice answer with `options` options at time `atDays`; feedback follows.
    Outcome Answer(int card, int options, double atDays);
    // The model's recall of a card at a time (0 for a card never answered).
    double Recall(int card, double atDays) const;
    double MeanRecall(double atDays) const;
    int CardsAnswered() const;
    Draws& draws() { return draws_; }

private:
    struct CardMemory {
        bool answered = false;
        double k = 1.0;
        double halfLife = 0.0;
        double lastDays = 0.0;
    };
    MemorySetting setting_;
    Draws draws_;
    std::array<CardMemory, kPairCardCount> cards_{};  // the simulated learners answer pair cards
};

// Options of a card's answer type: four for structures and side-chain classes, six otherwise.
int OptionsOf(int card);

}  // namespace residue::sim
