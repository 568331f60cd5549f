/*
 * Reads a progress export back and merges it into a store. ParseProgressCsv splits the text,
 * checks the header and then passes each row to ReadRow, and one bad row rejects the whole text
 * before anything is written. MergeProgress adds the events first, then rebuilds the affected
 * histories from the merged events, and last takes the best results that beat the stored ones.
 * ProgressImporter offers the check and the merge as two separate steps, each of which parses the
 * text itself.
 */
#include "records/ProgressImport.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <map>
#include <set>
#include <tuple>

#include "core/AminoAcidTable.h"
#include "facts/PropertyQuestions.h"
#include "platform/Services.h"
#include "quiz/QuizTypes.h"
#include "records/AnswerHistory.h"
#include "records/StoreKeys.h"

namespace residue {

namespace {

// The export's header, and that of an export made before hints were kept,
// which lacks the last column.
constexpr std::string_view kImportHeader =
    "record,question_type,answer_type,amino_acid,right_of_last_ten,answers_kept,right,wrong,seconds,utc_ms,correct,"
    "response_ms,round_kind,options,hinted";
constexpr std::string_view kImportHeaderWithoutHints =
    "record,question_type,answer_type,amino_acid,right_of_last_ten,answers_kept,right,wrong,seconds,utc_ms,correct,"
    "response_ms,round_kind,options";
constexpr std::size_t kFields = 15;
constexpr std::size_t kFieldsWithoutHints = 14;
// The index of the last column, counted from 0, so it exists only in rows of kFields fields; a row
// of the older header must not be read at this index.
constexpr std::size_t kHintedColumn = 14;

using Row = std::vector<std::string>;

// Splits CSV text into rows as RFC 4180 reads it (CR LF or LF line ends);
// false at an unclosed quote or a quote inside an unquoted field.
bool SplitCsv(std::string_view text, std::vector<Row>& rows, std::size_t& badRow) {
    Row row;
    std::string field;
    bool quoted = false;
    // Remembers that the current field's quotes have closed. After that only a comma or a line end
    // may follow, so "ab"c is refused.
    bool wasQuoted = false;
    const auto endRow = [&] {
        row.push_back(std::move(field));
        // A moved-from string has no promised content, so it is cleared before the next field is
        // built in it.
        field.clear();
        rows.push_back(std::move(row));
        row.clear();
        wasQuoted = false;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"') {
                field += c;
            } else if (i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                quoted = false;
                wasQuoted = true;
            }
        } else if (c == '"') {
            if (!field.empty() || wasQuoted) {
                // Counts records from 1 with the header as the first, not lines of text: a quoted
                // field may hold line breaks of its own.
                badRow = rows.size() + 1;
                return false;
            }
            quoted = true;
        } else if (c == ',') {
            row.push_back(std::move(field));
            field.clear();
            // A CR without an LF after it does not end a row; it falls through to the last branch
            // and is kept as text.
            wasQuoted = false;
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            endRow();
        } else if (c == '\n') {
            endRow();
        } else {
            if (wasQuoted) {
                badRow = rows.size() + 1;
                return false;
            }
            field += c;
        }
    }
    if (quoted) {
        badRow = rows.size() + 1;
        return false;
    }
    // Takes in a last row that has no line end. After a final line end both are empty, so no extra
    // row appears.
    if (!field.empty() || !row.empty()) endRow();
    return true;
}

// True only when the whole text is one integer within low and high. Empty text, spaces, a leading
// "+", trailing characters and numbers too large for Int all fail. `out` may be written even when
// the result is false, so callers use it only after true.
template <typename Int>
bool Whole(const std::string& text, Int low, Int high, Int& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && ptr == end && out >= low && out <= high;
}

bool IsType(std::string_view name) { return FindQuizType(name) != nullptr; }

// An answer of the properties round: its question type and a property's key.
bool IsPropertyCard(std::string_view questionType, std::string_view answerType) {
    return questionType == kPropertiesQuestionType && FindPropertyKind(answerType) != nullptr;
}

bool IsCode(std::string_view code) {
    return std::any_of(kAminoAcidTable.begin(), kAminoAcidTable.end(), [&](const AminoAcidRow& r) { return r.threeLetter == code; });
}

// "" when the row is good (and taken into `progress`), otherwise what is wrong
// with it. `fields` is the header's count: with hints or without.
std::string ReadRow(const Row& row, std::size_t fields, ImportedProgress& progress) {
    // This comes first because the checks below index the row by column without testing its size.
    if (row.size() != fields) return "it has " + std::to_string(row.size()) + " fields, not " + std::to_string(fields);
    const std::string& kind = row[0];
    // The unknown name is cut to 40 characters so that a long field does not flood the message.
    if (kind != "history" && kind != "best" && kind != "event") return "unknown record \"" + kind.substr(0, 40) + "\"";
    const bool isPair = IsType(row[1]) && IsType(row[2]) && row[1] != row[2];
    // The properties round keeps histories and events, never a best result.
    if (!isPair && (kind == "best" || !IsPropertyCard(row[1], row[2]))) return "no question/answer pair of this app";
    // The last column can be looked at only when the header has it; the count check above has
    // already made the row's size equal to `fields`.
    const bool hasHints = fields == kFields;
    // Tells whether the listed columns are empty, and the hinted column too where there is one. It
    // serves the history and best rows, which never fill that column.
    const auto emptyFrom = [&](std::initializer_list<std::size_t> columns) {
        return std::all_of(columns.begin(), columns.end(), [&](std::size_t c) { return row[c].empty(); }) &&
               (!hasHints || row[kHintedColumn].empty());
    };
    constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();
    if (kind == "history") {
        std::int32_t right = 0, kept = 0;
        if (!IsCode(row[3])) return "unknown amino acid code";
        if (!Whole(row[4], 0, kHistoryLength, right) || !Whole(row[5], 0, kHistoryLength, kept) || right > kept)
            return "right answers and answers kept are not 0 to 10";
        if (!emptyFrom({6, 7, 8, 9, 10, 11, 12, 13})) return "a history row has other fields filled";
        // A history row is checked and counted, but its numbers are not kept: they give a share
        // without the order of the marks. MergeProgress rebuilds histories from the events
        // instead.
        ++progress.histories;
        return "";
    }
    if (kind == "best") {
        HighScore best;
        if (!emptyFrom({3, 4, 5, 9, 10, 11, 12, 13})) return "a best row has other fields filled";
        if (!Whole(row[6], 0, kMaxInt, best.correct) || !Whole(row[7], 0, kMaxInt, best.incorrect) ||
            !Whole(row[8], 0, kMaxInt, best.seconds))
            return "right, wrong and seconds are not whole numbers";
        progress.bestResults.push_back({row[1], row[2], best});
        return "";
    }
    AnswerEvent event;
    event.questionType = row[1];
    event.answerType = row[2];
    event.aminoAcid = row[3];
    if (!IsCode(row[3])) return "unknown amino acid code";
    // Columns 4 to 8 belong to the history and best rows; the end of the range, 9, is the time and
    // is not included.
    if (!std::all_of(row.begin() + 4, row.begin() + 9, [](const std::string& field) { return field.empty(); }))
        return "an event row has other fields filled";
    std::int32_t correct = 0;
    if (!Whole<std::int64_t>(row[9], 0, std::numeric_limits<std::int64_t>::max(), event.utcMs))
        return "the time is not milliseconds since 1970";
    if (!Whole(row[10], 0, 1, correct)) return "right or wrong is not 1 or 0";
    event.isCorrect = correct == 1;
    // -1 is allowed here because it stands for an answer time that is not known.
    if (!Whole(row[11], -1, kMaxInt, event.responseMs)) return "the answer time is not a number of milliseconds";
    const std::optional<RoundKind> round = RoundKindNamed(row[12]);
    if (!round) return "unknown round kind";
    event.roundKind = *round;
    if (!Whole(row[13], 0, 6, event.options)) return "the number of options is not 0 to 6";
    // Without the column, event.hinted keeps the value a new AnswerEvent starts with.
    if (hasHints) {
        std::int32_t hinted = 0;
        if (!Whole(row[kHintedColumn], 0, 1, hinted)) return "hinted is not 1 or 0";
        event.hinted = hinted == 1;
    }
    progress.events.push_back(std::move(event));
    return "";
}

std::string Plural(int n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

ProgressParse ParseProgressCsv(std::string_view text) {
    ProgressParse parse;
    std::vector<Row> rows;
    std::size_t badRow = 0;
    if (!SplitCsv(text, rows, badRow)) {
        parse.error = "row " + std::to_string(badRow) + ": a quoted field is not closed or is followed by text";
        return parse;
    }
    std::string header;
    // The fields are joined again after splitting, so a header whose names are quoted is accepted
    // like a plain one.
    if (!rows.empty())
        for (std::size_t i = 0; i < rows[0].size(); ++i) header += (i ? "," : "") + rows[0][i];
    if (rows.empty() || (header != kImportHeader && header != kImportHeaderWithoutHints)) {
        parse.error = "row 1: not the header of a progress export of this app";
        return parse;
    }
    const std::size_t fields = header == kImportHeader ? kFields : kFieldsWithoutHints;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // An empty problem means that the row was good and has already been added to
        // parse.progress.
        if (const std::string problem = ReadRow(rows[i], fields, parse.progress); !problem.empty()) {
            parse.error = "row " + std::to_string(i + 1) + ": " + problem;
            // Rows before the bad one were already taken in, so they are dropped: a result with an
            // error carries no progress.
            parse.progress = {};
            return parse;
        }
    }
    return parse;
}

ImportSummary MergeProgress(KeyValueStore& store, const ImportedProgress& progress) {
    ImportSummary summary;
    using Key = std::tuple<std::string, std::string, std::string>;
    const auto keyOf = [](const AnswerEvent& e) { return Key{e.questionType, e.answerType, e.aminoAcid}; };
    const std::int64_t kAll = std::numeric_limits<std::int64_t>::min();

    // How many events each history had before, to tell its marks from before events from the rest.
    std::map<Key, int> eventsBefore;
    // Read before the first append, because both the count of added events and the split of the
    // old marks depend on the state before the import.
    const std::vector<AnswerEvent> before = store.AnswerEvents(kAll);
    for (const AnswerEvent& event : before) ++eventsBefore[keyOf(event)];
    std::set<Key> touched;
    for (const AnswerEvent& event : progress.events) {
        store.AppendAnswerEvent(event);
        touched.insert(keyOf(event));
    }
    const std::vector<AnswerEvent> merged = store.AnswerEvents(kAll);
    // Counted from the store's size rather than from the rows, since an event that the store
    // already had is kept once: 50 imported events of which 20 were known count as 30.
    summary.eventsAdded = static_cast<int>(merged.size() - before.size());

    // Walking the merged events backwards gives the marks newest first, which needs the store to
    // list them oldest first. Histories without an imported event are left out and stay as they
    // are.
    std::map<Key, std::vector<int>> newestFirst;
    for (auto event = merged.rbegin(); event != merged.rend(); ++event)
        if (touched.contains(keyOf(*event))) newestFirst[keyOf(*event)].push_back(event->isCorrect ? 1 : 0);
    for (const auto& [key, marks] : newestFirst) {
        const auto& [question, answer, code] = key;
        const std::string historyKey = PreviousAnsKey(question, answer, code);
        const std::string old = store.GetString(historyKey);
        const std::vector<int> oldMarks = HistoryMarks(old);
        std::vector<int> rebuilt(marks.begin(), marks.begin() + std::min<std::ptrdiff_t>(marks.size(), kHistoryLength));
        // The newest old marks are taken to be those of the events held before, which the merged
        // events already supply. Only older marks, from before events were kept, are carried over.
        // With old marks "1:0:1:", one event before and two new ones, the three event marks come
        // first, then the old marks at 1 and 2, five in all. A key without earlier events counts
        // 0, so its old marks all follow.
        const std::size_t fromEvents = std::min<std::size_t>(static_cast<std::size_t>(eventsBefore[key]), oldMarks.size());
        for (std::size_t i = fromEvents; i < oldMarks.size() && rebuilt.size() < kHistoryLength; ++i)
            rebuilt.push_back(oldMarks[i]);
        std::string text;
        for (int mark : rebuilt) text += mark == 1 ? "1:" : "0:";
        // An unchanged history is neither written nor counted, so importing the same text a second
        // time reports no rebuilt history.
        if (text != old) {
            store.SetString(historyKey, text);
            ++summary.historiesRebuilt;
        }
    }

    for (const ImportedBest& imported : progress.bestResults) {
        const std::string key = HighScoreKey(imported.questionType, imported.answerType);
        const HighScore stored = ParseHighScoreString(GetHighScoreString(store, key));
        // The same rule as at the end of a quiz: 12 right in 80 seconds replaces a stored 12 in
        // 95, while an equal result is passed over. This also makes a repeated import harmless to
        // the best results.
        if (!IsNewHighScore(stored, imported.best.correct, imported.best.seconds)) continue;
        store.SetString(key, FormatHighScore(imported.best));
        ++summary.bestResultsTaken;
    }
    return summary;
}

std::string DescribeImport(const ImportSummary& summary) {
    return Plural(summary.eventsAdded, "answer event", "answer events") + " added, " +
           Plural(summary.historiesRebuilt, "history", "histories") + " made again and " +
           Plural(summary.bestResultsTaken, "best result", "best results") + " taken";
}

TextImporter ProgressImporter() {
    // The first function only checks and returns the error, "" when the text is good. The second
    // parses again and merges; text with an error yields empty progress, so it would change
    // nothing.
    return {[](std::string_view text) { return ParseProgressCsv(text).error; },
            [](std::string_view text, KeyValueStore& store) {
                return DescribeImport(MergeProgress(store, ParseProgressCsv(text).progress));
            }};
}

}  // namespace residue
