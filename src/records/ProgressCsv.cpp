/*
 * Turns stored progress into CSV text. ExportProgressCsv reads the histories, best results and
 * events from the store, ProgressCsv lays them out under one shared header, and AppendRow quotes
 * and joins the fields of each row. The import compares the header text exactly and reads columns
 * by position, so the columns here and there must change together.
 */
#include "records/ProgressCsv.h"

#include <initializer_list>
#include <limits>

#include "platform/Services.h"

namespace residue {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeader[] = {"record",       "question_type",     "answer_type", "amino_acid",
                                        "right_of_last_ten", "answers_kept", "right",       "wrong",
                                        "seconds",      "utc_ms",            "correct",     "response_ms",
                                        "round_kind",   "options",           "hinted"};

// Writes the fields as given and does not check their number: each caller must pass one string per
// header column, with "" for the columns its kind of row does not use, or later values slide into
// the wrong column.
void AppendRow(std::string& csv, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) csv += ',';
        csv += CsvField(field);
        first = false;
    }
    csv += kLineEnd;
}

std::string Count(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

std::string CsvField(std::string_view field) {
    // Most fields need no quotes and are returned as they are. Otherwise the field is wrapped and
    // its quotes doubled: a"b becomes "a""b".
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string ProgressCsv(const StoredProgress& progress, std::span<const AnswerEvent> events) {
    std::string csv;
    for (std::size_t i = 0; i < std::size(kHeader); ++i) {
        if (i > 0) csv += ',';
        csv += kHeader[i];
    }
    csv += kLineEnd;
    // AppendRow takes std::string fields, and a string_view does not convert to one by itself.
    const auto text = [](std::string_view view) { return std::string(view); };
    for (const StoredHistory& history : progress.histories)
        AppendRow(csv, {"history", text(history.pair.questionType), text(history.pair.answerType), text(history.code),
                        std::to_string(history.rightAnswers), std::to_string(history.answersKept), "", "", "", "", "",
                        "", "", "", ""});
    for (const StoredBestResult& result : progress.bestResults)
        AppendRow(csv, {"best", text(result.pair.questionType), text(result.pair.answerType), "", "", "",
                        std::to_string(result.best.correct), std::to_string(result.best.incorrect),
                        std::to_string(result.best.seconds), "", "", "", "", "", ""});
    // Events are written in the order of the span, so time order is up to the caller. The nine
    // leading fields, five of them empty, put the time in the tenth column, utc_ms.
    for (const AnswerEvent& event : events)
        AppendRow(csv, {"event", event.questionType, event.answerType, event.aminoAcid, "", "", "", "", "",
                        std::to_string(event.utcMs), event.isCorrect ? "1" : "0", std::to_string(event.responseMs),
                        text(RoundKindName(event.roundKind)), std::to_string(event.options), event.hinted ? "1" : "0"});
    return csv;
}

ExportedText ExportProgressCsv(const KeyValueStore& store) {
    const StoredProgress progress = ReadStoredProgress(store);
    // The lowest possible time as the starting point asks for the events of all times, leaving
    // none out for its age.
    const std::vector<AnswerEvent> events = store.AnswerEvents(std::numeric_limits<std::int64_t>::min());
    return {ProgressCsv(progress, events), Count(progress.histories.size(), "answer history", "answer histories") +
                                               ", " + Count(progress.bestResults.size(), "best result", "best results") +
                                               " and " + Count(events.size(), "answer event", "answer events")};
}

}  // namespace residue
