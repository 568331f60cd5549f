#pragma once

// One answer given in a quiz, a practice round or a review, as the store's
// table of answer events keeps it (its format: records/AnswerEvents.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace residue {

enum class RoundKind { Quiz, Practice, Review };

// "quiz", "practice", "review", as the table and the export spell them.
constexpr std::string_view RoundKindName(RoundKind kind) {
    switch (kind) {
        case RoundKind::Quiz: return "quiz";
        case RoundKind::Practice: return "practice";
        case RoundKind::Review: return "review";
    }
    return "quiz";
}

constexpr std::optional<RoundKind> RoundKindNamed(std::string_view name) {
    for (RoundKind kind : {RoundKind::Quiz, RoundKind::Practice, RoundKind::Review})
        if (RoundKindName(kind) == name) return kind;
    return std::nullopt;
}

struct AnswerEvent {
    std::int64_t utcMs = 0;
    std::string questionType;
    std::string answerType;
    std::string aminoAcid;  // three-letter code, "Ala"
    bool isCorrect = false;
    std::int32_t responseMs = -1;
    RoundKind roundKind = RoundKind::Quiz;
    std::int32_t options = 0;
    // The learner asked for a hint before answering: right, but not unaided.
    bool hinted = false;

    // What tells two events apart.
    auto Identity() const { return std::tie(utcMs, questionType, answerType, aminoAcid); }
    friend bool operator==(const AnswerEvent&, const AnswerEvent&) = default;
};

// Time order, then identity: the order in which events are replayed.
inline bool EventComesBefore(const AnswerEvent& a, const AnswerEvent& b) { return a.Identity() < b.Identity(); }

}  // namespace residue
