/*
 * Exports stored progress as CSV and reports the outcome as a status and one line of text.
 * RunProgressExport resolves the store's location and calls ExportProgress, which opens the store
 * read-only, lets the given reader fill a StoredProgress, has ProgressCsv turn it into text and
 * writes that in one go. Failures travel back as text and become status 1. The store is read
 * before the CSV file is touched, so a store that cannot be opened leaves an existing CSV file as
 * it was.
 */
#include "host/runtime/ProgressExport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <system_error>

#include "host/runtime/CommandLine.h"
#include "host/services/Environment.h"
#include "host/services/SqliteStore.h"
#include "host/services/StderrLog.h"
#include "host/services/StoreLocation.h"
#include "platform/OneLine.h"

namespace residue {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeader[] = {"record",          "question_type", "answer_type", "amino_acid",
                                        "right_of_last_ten", "answers_kept",  "right",       "wrong",
                                        "seconds"};

// Callers pass nine fields, in the order of kHeader, with "" for the columns their kind of row
// does not use; a dropped field would shift the later ones under the wrong heading.
void AppendRow(std::string& csv, std::initializer_list<std::string> fields) {
    bool first = true;
    for (const std::string& field : fields) {
        if (!first) csv += ',';
        csv += CsvField(field);
        first = false;
    }
    csv += kLineEnd;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Writes the whole text; "" on success, otherwise why not. A file this call
// created is removed again when the text could not be written in full.
std::string WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) return "it is a folder";
    // Asked before fopen, because mode "wb" creates the file and the answer would then be true in
    // any case.
    const bool existed = std::filesystem::exists(file, error);
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!out) return std::strerror(errno);
    std::string reason;
    // The flush pushes buffered bytes out now, so a full disk is noticed here and not only at the
    // close.
    if (std::fwrite(text.data(), 1, text.size(), out.get()) != text.size() || std::fflush(out.get()) != 0)
        reason = std::strerror(errno);
    // release() gives up ownership first, so FileCloser does not close the file a second time. The
    // close runs even after a failed write, but the earlier reason is kept.
    if (std::fclose(out.release()) != 0 && reason.empty()) reason = std::strerror(errno);
    if (!reason.empty() && !existed) std::filesystem::remove(file, error);
    return reason;
}

// Count(1, "best result", "best results") gives "1 best result"; 0 and 2 take the plural.
std::string Count(std::size_t n, std::string_view one, std::string_view many) {
    return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

}  // namespace

std::string CsvField(std::string_view field) {
    // A field without special characters goes out unchanged, an empty one included. The field a,"b
    // becomes "a,""b" with its outer quotes.
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(field);
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string ProgressCsv(const StoredProgress& progress) {
    std::string csv;
    for (std::size_t i = 0; i < std::size(kHeader); ++i) {
        if (i > 0) csv += ',';
        csv += kHeader[i];
    }
    csv += kLineEnd;
    const auto text = [](std::string_view view) { return std::string(view); };
    for (const StoredHistory& history : progress.histories)
        AppendRow(csv, {"history", text(history.pair.questionType), text(history.pair.answerType), text(history.code),
                        std::to_string(history.rightAnswers), std::to_string(history.answersKept), "", "", ""});
    for (const StoredBestResult& result : progress.bestResults)
        AppendRow(csv, {"best", text(result.pair.questionType), text(result.pair.answerType), "", "", "",
                        std::to_string(result.best.correct), std::to_string(result.best.incorrect),
                        std::to_string(result.best.seconds)});
    return csv;
}

ProgressExportOutcome ExportProgress(const std::filesystem::path& storeFile, const std::filesystem::path& csvFile,
                                     const ProgressReader& read) {
    StoredProgress progress;
    std::error_code error;
    // A store that cannot even be looked at is reported by the opening, not taken as missing.
    const bool hasStore = std::filesystem::exists(storeFile, error) || error;
    // Without a store the reader is not called and progress stays empty, which makes ProgressCsv
    // return the header alone.
    if (hasStore) {
        SqliteStore::Opened opened = SqliteStore::OpenReadOnly(storeFile);
        if (!opened.store) return {1, "Cannot export the progress: " + opened.error};
        progress = read(*opened.store);
    }
    if (const std::string reason = WriteFile(csvFile, ProgressCsv(progress)); !reason.empty())
        return {1, OneLine("Cannot write the progress to " + csvFile.string() + ": " + reason)};
    if (!hasStore)
        return {0, OneLine("Nothing is stored at " + storeFile.string() + " yet: " + csvFile.string() +
                           " holds the header only.")};
    return {0, OneLine("Wrote " + Count(progress.histories.size(), "answer history", "answer histories") + " and " +
                       Count(progress.bestResults.size(), "best result", "best results") + " to " +
                       csvFile.string() + ".")};
}

int RunProgressExport(const CommandLine& options, const ProgressReader& read) {
    const StoreLocation location = StoreLocation::Resolve(
        options.dataDir ? options.dataDir->string() : std::string(), ProcessEnvironment());
    // The export path is dereferenced unchecked, so call this only when options.exportProgress is
    // set.
    const ProgressExportOutcome outcome = ExportProgress(location.file(), *options.exportProgress, read);
    if (outcome.status == 0)
        std::printf("%s\n", outcome.line.c_str());
    else
        HostLog().Error(outcome.line);
    return outcome.status;
}

}  // namespace residue
