/*
 * Wraps a store so that writes leave a line in a trace file before they reach the inner store,
 * while reads pass straight through. A lone set writes its record, calls the inner store, then
 * writes "c". Update hands its change a TracingView around the view the inner store supplies, so
 * sets inside it are recorded without a "c" of their own.
 */
#include "host/services/StoreTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace residue {

// Two digits per byte, high half first: "A:" gives "413a". Hex keeps spaces and line breaks in a
// key or value from breaking up a record.
std::string TraceHex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // A plain char may be negative, and shifting it would give a negative index.
        const auto byte = static_cast<unsigned char>(c);
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0x0F];
    }
    return out;
}

Result<std::unique_ptr<TracedStore>> TracedStore::Open(const std::string& file, KeyValueStore& inner) {
    const int fd = open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot write the store trace " + file + ": " + std::strerror(errno));
    // The new object owns the descriptor and closes it in its destructor; the inner store is only
    // borrowed and must outlive it.
    return std::unique_ptr<TracedStore>(new TracedStore(fd, inner));
}

TracedStore::~TracedStore() { close(fd_); }

void TracedStore::Append(const std::string& line) {
    // Counts the bytes already written, so a short write resumes where it stopped instead of
    // repeating the start of the line.
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t written = write(fd_, line.data() + done, line.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;  // a trace that cannot be written shows as a lost record in the test
        done += static_cast<std::size_t>(written);
    }
}

// The store's view inside a change, tracing each set on its way in.
class TracedStore::TracingView final : public KeyValueStore {
public:
    TracingView(TracedStore& trace, KeyValueStore& inner) : trace_(trace), inner_(inner) {}
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    std::string GetString(std::string_view key) const override { return inner_.GetString(key); }
    std::string GetString(std::string_view key, std::string_view d) const override { return inner_.GetString(key, d); }
    std::int32_t GetInt(std::string_view key, std::int32_t d) const override { return inner_.GetInt(key, d); }
    void SetString(std::string_view key, std::string_view value) override {
        trace_.TraceString(key, value);
        inner_.SetString(key, value);
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        trace_.TraceInt(key, value);
        inner_.SetInt(key, value);
    }
    void AppendAnswerEvent(const AnswerEvent& event) override {
        trace_.TraceEvent(event);
        inner_.AppendAnswerEvent(event);
    }
    std::vector<AnswerEvent> AnswerEvents(std::int64_t from) const override { return inner_.AnswerEvents(from); }
    // A nested Update runs directly on this view as part of the outer one, with no "u" or "c" of
    // its own.
    void Update(Change change) override { change(*this); }

private:
    TracedStore& trace_;
    KeyValueStore& inner_;
};

void TracedStore::TraceString(std::string_view key, std::string_view value) {
    Append("s " + TraceHex(key) + " " + TraceHex(value) + "\n");
}

// A right answer after 850 ms with 4 options gives the fields "1,850,ROUND,4", where ROUND is the
// round kind's name.
std::pair<std::string, std::string> TraceEventRecord(const AnswerEvent& event) {
    return {"event:" + std::to_string(event.utcMs) + ":" + event.questionType + ":" + event.answerType + ":" +
                event.aminoAcid,
            std::string(event.isCorrect ? "1" : "0") + "," + std::to_string(event.responseMs) + "," +
                std::string(RoundKindName(event.roundKind)) + "," + std::to_string(event.options)};
}

void TracedStore::TraceEvent(const AnswerEvent& event) {
    const auto [identity, fields] = TraceEventRecord(event);
    Append("e " + TraceHex(identity) + " " + TraceHex(fields) + "\n");
}

void TracedStore::AppendAnswerEvent(const AnswerEvent& event) {
    // The order matters: were the record written after the store, a run killed in between would
    // leave a saved event with no trace.
    TraceEvent(event);
    inner_.AppendAnswerEvent(event);
    Append("c\n");
}

void TracedStore::TraceInt(std::string_view key, std::int32_t value) {
    Append("i " + TraceHex(key) + " " + std::to_string(value) + "\n");
}

void TracedStore::SetString(std::string_view key, std::string_view value) {
    TraceString(key, value);
    inner_.SetString(key, value);
    Append("c\n");
}

void TracedStore::SetInt(std::string_view key, std::int32_t value) {
    TraceInt(key, value);
    inner_.SetInt(key, value);
    Append("c\n");
}

void TracedStore::Update(Change change) {
    Append("u\n");
    // The trace lives as long as the run's store, so a change kept and run
    // again later is traced again then.
    inner_.Update([this, change = std::move(change)](KeyValueStore& view) {
        // Wraps the view passed in, not inner_, so the change's sets stay within the inner store's
        // Update.
        TracingView tracing(*this, view);
        change(tracing);
    });
    Append("c\n");
}

}  // namespace residue
