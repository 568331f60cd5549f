#pragma once

// What the store tells of the learner's progress over the 30 question/answer
// pairs: for each pair the mean share of right answers of its amino acids,
// the answers kept, the amino acids mastered and the best result; and the
// same records one by one, as the progress export lists them.
//
// Everything is read key by key through the store's ordinary look-ups, over
// the six type names and the twenty codes, which are all the pair-scoped keys
// the app ever writes: the store is never asked to list its keys.

#include <span>
#include <string_view>
#include <vector>

#include "core/AminoAcidTable.h"
#include "records/HighScore.h"

namespace residue {

class KeyValueStore;

struct QuestionAnswerPair {
    std::string_view questionType;
    std::string_view answerType;
    friend constexpr bool operator==(QuestionAnswerPair, QuestionAnswerPair) = default;
};

inline constexpr int kPairCount = 30;

// The pairs of two different types, question type by question type, each in
// chooser page order ("Name"/"Structure" first, "Polarity"/"Codon" last).
std::span<const QuestionAnswerPair> AllQuestionAnswerPairs();

// A history counts as mastered once it holds ten answers (as many as it
// keeps) with at least this many of them right: nine right of nine answers is
// not yet mastered.
inline constexpr int kMasteredRightAnswers = 9;

int RightAnswers(std::span<const int> marks);
bool IsMastered(std::span<const int> marks);

struct PairProgress {
    QuestionAnswerPair pair;
    // Mean of the shares of right answers of the amino acids that have
    // answers for this pair; -1 when none has (the pair was never played).
    float meanFraction = -1.0f;
    int answersKept = 0;
    int mastered = 0;
    HighScore best;  // 0, 0, 0 when the pair has none

    bool played() const { return meanFraction >= 0.0f; }
};

PairProgress ReadPairProgress(const KeyValueStore& store, QuestionAnswerPair pair);
std::vector<PairProgress> ReadAllPairProgress(const KeyValueStore& store);

struct ProgressTotals {
    int answersKept = 0;
    int mastered = 0;
    // Every amino acid under every pair: what "mastered" counts out of.
    static constexpr int kCombinations = kPairCount * static_cast<int>(kAminoAcidCount);
};

ProgressTotals SumProgress(std::span<const PairProgress> pairs);

// One stored answer history: right answers among its marks and how many it keeps.
struct StoredHistory {
    QuestionAnswerPair pair;
    std::string_view code;
    int rightAnswers = 0;
    int answersKept = 0;
};

struct StoredBestResult {
    QuestionAnswerPair pair;
    HighScore best;
};

struct StoredProgress {
    // Pair by pair, amino acids in catalogue order; then the properties round's, property by property.
    std::vector<StoredHistory> histories;
    std::vector<StoredBestResult> bestResults;  // pair by pair
};

// Every history and best result present in the store, read as the app reads them.
StoredProgress ReadStoredProgress(const KeyValueStore& store);

}  // namespace residue
