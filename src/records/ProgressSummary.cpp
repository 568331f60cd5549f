/*
 * Reads the learner's answer marks and best results out of the key-value store, in two shapes.
 * Both walk the same fixed list of pairs and the amino acid table and build each key from them.
 * One path condenses a pair's histories into a mean, counts and a best result, which can then be
 * added up into totals. The other hands back the stored records one by one and also takes in the
 * properties round, which the means and totals leave out.
 */
#include "records/ProgressSummary.h"

#include <algorithm>
#include <array>

#include "core/AminoAcidTable.h"
#include "facts/PropertyQuestions.h"
#include "platform/Services.h"
#include "quiz/QuizParameters.h"
#include "quiz/QuizTypes.h"
#include "records/AnswerHistory.h"
#include "records/StoreKeys.h"

namespace residue {

namespace {

// The loops yield kTypeCount * (kTypeCount - 1) pairs, which must equal kPairCount: 6 * 5 = 30 for
// six types. A further type without a larger kPairCount would push next past the end of the array.
std::array<QuestionAnswerPair, kPairCount> MakePairs() {
    std::array<QuestionAnswerPair, kPairCount> pairs{};
    std::size_t next = 0;
    for (int question = 0; question < kTypeCount; ++question)
        for (int answer = 0; answer < kTypeCount; ++answer)
            if (question != answer)
                pairs[next++] = {PageNumToParamaterType(question), PageNumToParamaterType(answer)};
    return pairs;
}

}  // namespace

std::span<const QuestionAnswerPair> AllQuestionAnswerPairs() {
    // Built on the first call and kept until the program ends, so the span handed out stays valid.
    static const std::array<QuestionAnswerPair, kPairCount> pairs = MakePairs();
    return pairs;
}

int RightAnswers(std::span<const int> marks) { return static_cast<int>(std::count(marks.begin(), marks.end(), 1)); }

bool IsMastered(std::span<const int> marks) {
    // The newest ten only, should a stored history hold more.
    if (marks.size() < static_cast<std::size_t>(kHistoryLength)) return false;
    // first() needs at least that many marks, which the size check above ensures. 9 right of the
    // newest 10 is mastered, 8 of 10 is not.
    return RightAnswers(marks.first(static_cast<std::size_t>(kHistoryLength))) >= kMasteredRightAnswers;
}

PairProgress ReadPairProgress(const KeyValueStore& store, QuestionAnswerPair pair) {
    PairProgress progress;
    progress.pair = pair;
    double fractionSum = 0.0;
    int answered = 0;
    for (const AminoAcidRow& row : kAminoAcidTable) {
        const std::string history = store.GetString(PreviousAnsKey(pair.questionType, pair.answerType, row.threeLetter));
        const std::vector<int> marks = HistoryMarks(history);
        // An amino acid without marks is left out of the mean instead of counting as 0: shares of
        // 1.0 and 0.5 with the rest unanswered give 0.75.
        if (marks.empty()) continue;
        // The same share the selection screen shows for this amino acid.
        fractionSum += ConvertPreviousAnsStrToDecimal(history);
        ++answered;
        progress.answersKept += static_cast<int>(marks.size());
        if (IsMastered(marks)) ++progress.mastered;
    }
    // With nothing answered the mean keeps its -1, which played() reads as never played, and no
    // division by zero takes place.
    if (answered > 0) progress.meanFraction = static_cast<float>(fractionSum / answered);
    progress.best = ParseHighScoreString(GetHighScoreString(store, HighScoreKey(pair.questionType, pair.answerType)));
    return progress;
}

std::vector<PairProgress> ReadAllPairProgress(const KeyValueStore& store) {
    std::vector<PairProgress> all;
    for (const QuestionAnswerPair& pair : AllQuestionAnswerPairs()) all.push_back(ReadPairProgress(store, pair));
    return all;
}

ProgressTotals SumProgress(std::span<const PairProgress> pairs) {
    ProgressTotals totals;
    for (const PairProgress& pair : pairs) {
        totals.answersKept += pair.answersKept;
        totals.mastered += pair.mastered;
    }
    return totals;
}

StoredProgress ReadStoredProgress(const KeyValueStore& store) {
    StoredProgress stored;
    // Shared by both kinds of round: for the properties round the property's key stands in the
    // answer type's place.
    const auto readHistories = [&](QuestionAnswerPair pair) {
        for (const AminoAcidRow& row : kAminoAcidTable) {
            const std::string key = PreviousAnsKey(pair.questionType, pair.answerType, row.threeLetter);
            // Presence of the key decides, not its content, so a stored history without marks is
            // still listed, as 0 right of 0.
            if (!store.HasKey(key)) continue;
            const std::vector<int> marks = HistoryMarks(store.GetString(key));
            stored.histories.push_back({pair, row.threeLetter, RightAnswers(marks), static_cast<int>(marks.size())});
        }
    };
    for (const QuestionAnswerPair& pair : AllQuestionAnswerPairs()) {
        readHistories(pair);
        const std::string bestKey = HighScoreKey(pair.questionType, pair.answerType);
        if (store.HasKey(bestKey))
            stored.bestResults.push_back({pair, ParseHighScoreString(GetHighScoreString(store, bestKey))});
    }
    // The properties round's, one per property and amino acid; it keeps no best result.
    for (const PropertyKind& kind : PropertyKinds()) readHistories({kPropertiesQuestionType, kind.key});
    return stored;
}

}  // namespace residue
