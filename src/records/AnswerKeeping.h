#pragma once

// Keeping one answer, as plain code over the store: the answer's mark added
// to the amino acid's history for the pair and the answer's event appended,
// in one transaction, so that an answer another instance gave meanwhile on
// the same store is kept rather than written over, and the history and the
// events never tell different stories.

#include <string>

#include "platform/AnswerEvent.h"

namespace residue {

class KeyValueStore;

void KeepAnswer(KeyValueStore& store, std::string historyKey, bool isCorrect, AnswerEvent event);

// The kind of round an answer belongs to: the card round's own kind, else a
// practice round or a quiz.
RoundKind RoundKindOf(bool isCardRound, RoundKind cardRoundKind, bool isPracticeRound);

}  // namespace residue
