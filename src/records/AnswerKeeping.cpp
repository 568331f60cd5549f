/*
 * Writes an answer's history mark and its event through one store update, and names the kind of
 * round it came from.
 */
#include "records/AnswerKeeping.h"

#include <utility>

#include "platform/Services.h"
#include "records/AnswerHistory.h"

namespace residue {

void KeepAnswer(KeyValueStore& store, std::string historyKey, bool isCorrect, AnswerEvent event) {
    // The change owns its key and event because the store may run it later, after this call's
    // arguments are gone. It reads the history through `inside`, so the mark is added to what the
    // store holds at that moment.
    store.Update([key = std::move(historyKey), isCorrect, event = std::move(event)](KeyValueStore& inside) {
        inside.SetString(key, AppendAnswerMark(inside.GetString(key), isCorrect));
        inside.AppendAnswerEvent(event);
    });
}

RoundKind RoundKindOf(bool isCardRound, RoundKind cardRoundKind, bool isPracticeRound) {
    if (isCardRound) return cardRoundKind;
    return isPracticeRound ? RoundKind::Practice : RoundKind::Quiz;
}

}  // namespace residue
