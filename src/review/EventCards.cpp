/*
 * Turns answer events into card answers: CardOf finds the card by amino acid code and question
 * type, CardAnswerOf adds the time in days and the local day, and CardAnswersOf drops events that
 * are no card. NewEvents works apart from this: a reader starts at ReadFromUtcMs and passes events
 * through Take in ascending time, since one older than the newest taken is turned away.
 */
#include "review/EventCards.h"

#include <algorithm>
#include <limits>

#include "core/AminoAcidTable.h"
#include "quiz/QuizParameters.h"

namespace residue {

double DaysOf(std::int64_t utcMs) { return static_cast<double>(utcMs) / static_cast<double>(kMsPerDay); }

std::int64_t LocalDayOf(std::int64_t utcMs, int offsetMinutes) {
    // Integer division truncates towards zero, so a negative time has its magnitude rounded up
    // first: -1 ms gives -((1 + 86399999) / 86400000) = -1, not day 0.
    const std::int64_t local = utcMs + static_cast<std::int64_t>(offsetMinutes) * 60'000;
    // Floor, also before 1970.
    return local >= 0 ? local / kMsPerDay : -((-local + kMsPerDay - 1) / kMsPerDay);
}

std::optional<int> CardOf(const AnswerEvent& event) {
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i) {
        if (kAminoAcidTable[i].threeLetter != event.aminoAcid) continue;
        // The properties round's: its answer type is the property.
        if (event.questionType == kPropertiesQuestionType)
            return PropertyCardIndex(event.answerType, static_cast<int>(i));
        return CardIndex({ParamaterTypeToPageNum(event.questionType, -1), ParamaterTypeToPageNum(event.answerType, -1),
                          static_cast<int>(i)});
    }
    return std::nullopt;
}

std::optional<CardAnswer> CardAnswerOf(const AnswerEvent& event, const UtcOffsetAt& offset) {
    const std::optional<int> card = CardOf(event);
    if (!card) return std::nullopt;
    return CardAnswer{*card, event.isCorrect, DaysOf(event.utcMs), LocalDayOf(event.utcMs, offset(event.utcMs)),
                      event.responseMs, event.options, event.hinted};
}

std::vector<CardAnswer> CardAnswersOf(std::span<const AnswerEvent> events, const UtcOffsetAt& offset) {
    std::vector<CardAnswer> answers;
    answers.reserve(events.size());
    for (const AnswerEvent& event : events)
        if (std::optional<CardAnswer> answer = CardAnswerOf(event, offset)) answers.push_back(*answer);
    return answers;
}

// Before anything is taken this is the smallest 64-bit value, so the first read leaves no event
// out.
std::int64_t NewEvents::ReadFromUtcMs() const {
    return newestUtcMs_ ? *newestUtcMs_ : std::numeric_limits<std::int64_t>::min();
}

bool NewEvents::Take(const AnswerEvent& event) {
    if (newestUtcMs_ && event.utcMs < *newestUtcMs_) return false;
    // The next read starts at this same millisecond and meets its events again, so only their
    // identity tells a repeat from a newcomer.
    if (newestUtcMs_ && event.utcMs == *newestUtcMs_) {
        const auto same = [&event](const AnswerEvent& read) { return read.Identity() == event.Identity(); };
        if (std::any_of(readAtNewest_.begin(), readAtNewest_.end(), same)) return false;
    } else {
        // Once time moves on, the events kept for the old millisecond are needless: the time check
        // alone now rejects them.
        newestUtcMs_ = event.utcMs;
        readAtNewest_.clear();
    }
    readAtNewest_.push_back(event);
    return true;
}

}  // namespace residue
