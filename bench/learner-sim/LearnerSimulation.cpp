// The learner simulation: 200 simulated learners per memory setting study
// 600 cards for 30 days under three strategies with the same answers a day,
// driving the app's own scheduler and round building. Prints the mean recall
// on day 31 per strategy and setting, the answers a day each strategy needs
// for 80 % mean recall, and the scheduler's predicted recall against the
// model's by tenth of the prediction.
//
//   residue_learner_sim [--learners N] [--search-learners N] [--threads N] [--no-search] [--answer-times]
//                       [--first-learner N]
//
// --first-learner N simulates learners N, N+1, ... instead of 0, 1, ...: other
// people of the same settings, on whom nothing in the scheduler was tried.

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Strategies.h"

namespace residue::sim {
namespace {

struct Options {
    int learners = 200;
    int searchLearners = 50;  // the budget search runs many plans: a quarter of the learners each
    int threads = 0;  // 0: one per core
    bool search = true;
    bool answerTimes = false;
    double retention = kDefaultDesiredRetention;
    int newPlaces = 0;
    int newPerDay = kDefaultNewCardsPerDay;
    int firstLearner = 0;
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        const auto number = [&](int& out) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 1 || value > 100000) return false;
            out = static_cast<int>(value);
            return true;
        };
        if (flag == "--learners" && number(options.learners)) continue;
        if (flag == "--threads" && number(options.threads)) continue;
        if (flag == "--search-learners" && number(options.searchLearners)) continue;
        if (flag == "--retention" && i + 1 < argc) {
            options.retention = std::strtod(argv[++i], nullptr);
            if (options.retention >= kMinDesiredRetention && options.retention <= kMaxDesiredRetention) continue;
        }
        if (flag == "--new-places" && number(options.newPlaces)) continue;
        if (flag == "--new-per-day" && number(options.newPerDay)) continue;
        if (flag == "--first-learner" && number(options.firstLearner)) continue;
        if (flag == "--answer-times") {
            options.answerTimes = true;
            continue;
        }
        if (flag == "--no-search") {
            options.search = false;
            continue;
        }
        std::fprintf(stderr, "residue_learner_sim: unknown or incomplete option %s\n", flag.c_str());
        return std::nullopt;
    }
    if (options.threads == 0) options.threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return options;
}

struct Totals {
    double meanRecall = 0.0;
    double answersPerDay = 0.0;
    double cardsSeen = 0.0;
    Calibration calibration;
};

// Every learner of the setting under one plan, spread over threads; learner i
// is the same simulated person (seeded by setting and i) under every plan.
Totals RunLearners(const Options& options, std::size_t settingIndex, const StudyPlan& plan) {
    std::vector<StudyResult> results(static_cast<std::size_t>(options.learners));
    // Each thread takes the next learner left: some learners take far longer than others.
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < std::min(options.threads, options.learners); ++t) {
        workers.emplace_back([&] {
            for (int i = next++; i < options.learners; i = next++) {
                const std::uint64_t seed = 0x5eed0000ULL + settingIndex * 1000003ULL +
                                           static_cast<std::uint64_t>(options.firstLearner + i);
                results[static_cast<std::size_t>(i)] = Study(kSettings[settingIndex], seed, plan);
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    Totals totals;
    for (const StudyResult& result : results) {
        totals.meanRecall += result.meanRecall / options.learners;
        totals.answersPerDay += static_cast<double>(result.answers) / plan.days / options.learners;
        totals.cardsSeen += static_cast<double>(result.cardsSeen) / options.learners;
        totals.calibration.Merge(result.calibration);
    }
    return totals;
}

// The fewest answers a day (to kBudgetStep) whose mean recall on day 31
// reaches 80 %, or none up to kMostAnswersSearched. Mean recall grows with the
// budget: doubling from 20 brackets the answer, one run at the bracket's
// geometric middle halves it, then each run is placed where the line between
// the bracket's ends meets 80 % (and an end kept twice in a
// row counts half as far from 80 %, so that a bent curve cannot hold the
// search at one end): a few runs where halving the gap takes seven. A strategy
// whose doublings gain less and less, and which would fall short of 80 % at
// kMostAnswersSearched even if every doubling left gained as much as its last,
// stops there: its recall curve has bent over, and it cannot reach 80 %.
constexpr double kTargetRecall = 0.8;
constexpr int kFirstBudget = 20;
constexpr int kMostAnswersSearched = 2560;
constexpr int kBudgetStep = 10;

struct Search {
    std::optional<int> answers;  // none: not reached up to kMostAnswersSearched
    int stoppedAt = 0;           // the budget after which a search that cannot reach 80 % stopped early
    int runs = 0;
};

Search AnswersFor80(const Options& options, std::size_t settingIndex, Strategy strategy) {
    Search search;
    const auto recallAt = [&](int budget) {
        StudyPlan plan;
        plan.strategy = strategy;
        plan.answersPerDay = budget;
        Options fewer = options;
        fewer.learners = std::min(options.learners, options.searchLearners);
        ++search.runs;
        return RunLearners(fewer, settingIndex, plan).meanRecall;
    };
    int low = 0;  // known not to reach 80 %
    double lowRecall = 0.0;
    std::optional<double> lastGain;  // of the doubling that reached `low`
    int high = kFirstBudget;
    double highRecall = recallAt(high);
    while (highRecall < kTargetRecall) {
        const bool doubled = low > 0;
        const double gain = highRecall - lowRecall;
        if (doubled && lastGain && gain < *lastGain) {
            int doublingsLeft = 0;
            for (int budget = high; budget < kMostAnswersSearched; budget *= 2) ++doublingsLeft;
            if (doublingsLeft > 0 && highRecall + doublingsLeft * gain < kTargetRecall) {
                search.stoppedAt = high;
                return search;
            }
        }
        if (high * 2 > kMostAnswersSearched) return search;
        if (doubled) lastGain = gain;
        low = high;
        lowRecall = highRecall;
        high *= 2;
        highRecall = recallAt(high);
    }
    // The doubling's bracket is wide and the curve bends over it: after its
    // geometric middle the line between the ends is near the curve.
    if (low > 0 && high - low > kBudgetStep) {
        const int budget = std::clamp(static_cast<int>(std::lround(std::sqrt(1.0 * low * high) / kBudgetStep)) *
                                          kBudgetStep,
                                      low + kBudgetStep, high - kBudgetStep);
        const double recall = recallAt(budget);
        (recall >= kTargetRecall ? high : low) = budget;
        (recall >= kTargetRecall ? highRecall : lowRecall) = recall;
    }
    double lowWeight = 1.0;
    double highWeight = 1.0;
    int keptLast = 0;  // -1: low was kept by the last run, +1: high
    while (high - low > kBudgetStep) {
        const double below = (kTargetRecall - lowRecall) * lowWeight;
        const double above = (highRecall - kTargetRecall) * highWeight;
        const double at = low + (high - low) * below / std::max(below + above, 1e-12);
        const int budget = std::clamp(static_cast<int>(std::lround(at / kBudgetStep)) * kBudgetStep,
                                      low + kBudgetStep, high - kBudgetStep);
        const double recall = recallAt(budget);
        if (recall >= kTargetRecall) {
            high = budget;
            highRecall = recall;
            highWeight = 1.0;
            lowWeight = keptLast == -1 ? lowWeight * 0.5 : 1.0;
            keptLast = -1;
        } else {
            low = budget;
            lowRecall = recall;
            lowWeight = 1.0;
            highWeight = keptLast == 1 ? highWeight * 0.5 : 1.0;
            keptLast = 1;
        }
    }
    search.answers = high;
    return search;
}

int Run(const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    std::printf("Learner simulation: %d learners, 600 cards, 30 days, %d threads\n\n", options.learners,
                options.threads);
    std::printf("Mean recall on day 31 (percent)\n");
    std::printf("%-8s %7s %8s %8s %8s %14s %12s %12s\n", "setting", "answers", "random", "weakest", "review",
                "review/random", "review used", "cards seen");
    std::array<Calibration, kSettings.size()> calibrations{};
    bool targetMet = true;
    bool reviewBeatsRandom = true;
    for (int budget : {60, 120}) {
        for (std::size_t s = 0; s < kSettings.size(); ++s) {
            std::array<Totals, 3> totals;
            for (std::size_t k = 0; k < 3; ++k) {
                StudyPlan plan;
                plan.strategy = static_cast<Strategy>(k);
                plan.answersPerDay = budget;
                plan.answerTimes = options.answerTimes;
                plan.review.desiredRetention = options.retention;
                plan.review.newPlacesPerRound = options.newPlaces;
                plan.review.newCardsPerDay = options.newPerDay;
                totals[k] = RunLearners(options, s, plan);
            }
            const double ratio = totals[2].meanRecall / totals[0].meanRecall;
            reviewBeatsRandom = reviewBeatsRandom && ratio > 1.2;
            if (budget == 60) {
                calibrations[s] = totals[2].calibration;
                targetMet = targetMet && ratio >= 1.6;
            }
            std::printf("%-8s %7d %8.1f %8.1f %8.1f %13.2fx %12.1f %5.0f/%3.0f/%3.0f\n",
                        std::string(kSettings[s].name).c_str(), budget, 100 * totals[0].meanRecall,
                        100 * totals[1].meanRecall, 100 * totals[2].meanRecall, ratio, totals[2].answersPerDay,
                        totals[0].cardsSeen, totals[1].cardsSeen, totals[2].cardsSeen);
        }
    }

    std::printf("\nScheduler's predicted recall against the model's, reviews at 60 answers a day\n");
    std::printf("%-9s", "predicted");
    for (const MemorySetting& setting : kSettings) std::printf(" %24s", std::string(setting.name).c_str());
    std::printf("\n");
    bool calibrated = true;
    for (std::size_t bin = 0; bin < 10; ++bin) {
        std::printf("%3zu-%3zu %%", bin * 10, bin * 10 + 10);
        for (const Calibration& c : calibrations) {
            if (c.answers[bin] == 0) {
                std::printf(" %24s", "no answers");
                continue;
            }
            const double predicted = 100 * c.predicted[bin] / c.answers[bin];
            const double simulated = 100 * c.simulated[bin] / c.answers[bin];
            if (std::abs(predicted - simulated) > 5.0) calibrated = false;
            std::printf("  %5.1f vs %5.1f (%7ld)", predicted, simulated, c.answers[bin]);
        }
        std::printf("\n");
    }

    if (options.search) {
        const auto searchStarted = std::chrono::steady_clock::now();
        std::printf("\nAnswers a day needed for 80 %% mean recall on day 31 (%d learners)\n",
                    std::min(options.learners, options.searchLearners));
        std::printf("%-8s %8s %8s %8s %6s\n", "setting", "random", "weakest", "review", "runs");
        const std::string beyond = ">" + std::to_string(kMostAnswersSearched);
        std::vector<int> stops;
        // The nine searches run side by side (as many at once as there are
        // threads), each with every thread: the quick ones end soon and leave
        // the cores to the review searches.
        std::array<Search, kSettings.size() * 3> searches{};
        std::atomic<std::size_t> nextSearch{0};
        std::vector<std::thread> running;
        for (std::size_t r = 0; r < std::min<std::size_t>(searches.size(), options.threads); ++r) {
            running.emplace_back([&] {
                for (std::size_t i = nextSearch++; i < searches.size(); i = nextSearch++)
                    searches[i] = AnswersFor80(options, i / 3, static_cast<Strategy>(i % 3));
            });
        }
        for (std::thread& runner : running) runner.join();
        for (std::size_t s = 0; s < kSettings.size(); ++s) {
            std::printf("%-8s", std::string(kSettings[s].name).c_str());
            int runs = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                const Search& search = searches[s * 3 + k];
                runs += search.runs;
                if (search.answers) {
                    std::printf(" %8d", *search.answers);
                } else if (search.stoppedAt > 0) {
                    std::printf(" %8s", (beyond + "*").c_str());
                    stops.push_back(search.stoppedAt);
                } else {
                    std::printf(" %8s", beyond.c_str());
                }
            }
            std::printf(" %6d\n", runs);
        }
        if (!stops.empty()) {
            std::printf("* more than %d: stopped after %d", kMostAnswersSearched, stops[0]);
            for (std::size_t i = 1; i < stops.size(); ++i) std::printf(", %d", stops[i]);
            std::printf(" a day, where doubling gained less than the doubling before\n"
                        "  and even as much again each time would not reach 80 %% by %d\n",
                        kMostAnswersSearched);
        }
        std::printf("search took %.1f s\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - searchStarted).count());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("\nreview >= 1.2x random in every setting and budget: %s\n", reviewBeatsRandom ? "yes" : "NO");
    std::printf("review >= 1.6x random in every setting at 60 a day: %s\n", targetMet ? "yes" : "NO");
    std::printf("predicted recall within 5 points in every tenth with answers: %s\n", calibrated ? "yes" : "NO");
    std::printf("took %.1f s\n", seconds);
    return 0;
}

}  // namespace
}  // namespace residue::sim

int main(int argc, char** argv) {
    const std::optional<residue::sim::Options> options = residue::sim::ParseOptions(argc, argv);
    if (!options) return 2;
    return residue::sim::Run(*options);
}
