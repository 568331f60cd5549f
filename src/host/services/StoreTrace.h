#pragma once

// A record of every store write, made just before the write, for crash tests:
// a run killed at any moment has traced each set it started, so the store it
// leaves must hold every traced set but the last, and the last one either
// made or not. Once a set or an Update has returned, a line says so: what the
// run was told is saved. Lines are appended with one write(2) each, which a
// killed process never leaves half done for a line this short:
//   u                          an Update begins (it may wait for the store)
//   i <key in hex> <integer>
//   s <key in hex> <value in hex>
//   e <event in hex> <fields in hex>  an answer event: "event:MS:Question:Answer:Code"
//                                     and "RIGHT,RESPONSE_MS,ROUND,OPTIONS" (TraceEventRecord)
//   c                          the set or Update has returned
// The sets of one Update are traced as its change makes them, inside its
// transaction, between its "u" and its "c".

#include <memory>
#include <string>
#include <utility>

#include "host/Result.h"
#include "platform/Services.h"

namespace residue {

// An answer event as the trace and the kill test write it: its identity and its other fields.
std::pair<std::string, std::string> TraceEventRecord(const AnswerEvent& event);

class TracedStore final : public KeyValueStore {
public:
    // Appends to `file` (made when absent), or says why it cannot be opened.
    static Result<std::unique_ptr<TracedStore>> Open(const std::string& file, KeyValueStore& inner);
    ~TracedStore() override;
    TracedStore(const TracedStore&) = delete;
    TracedStore& operator=(const TracedStore&) = delete;

    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    std::string GetString(std::string_view key) const override { return inner_.GetString(key); }
    std::string GetString(std::string_view key, std::string_view d) const override { return inner_.GetString(key, d); }
    void SetString(std::string_view key, std::string_view value) override;
    std::int32_t GetInt(std::string_view key, std::int32_t d) const override { return inner_.GetInt(key, d); }
    void SetInt(std::string_view key, std::int32_t value) override;
    void AppendAnswerEvent(const AnswerEvent& event) override;
    std::vector<AnswerEvent> AnswerEvents(std::int64_t from) const override { return inner_.AnswerEvents(from); }
    void Update(Change change) override;

private:
    class TracingView;
    TracedStore(int fd, KeyValueStore& inner) : fd_(fd), inner_(inner) {}
    void Append(const std::string& line);
    void TraceString(std::string_view key, std::string_view value);
    void TraceInt(std::string_view key, std::int32_t value);
    void TraceEvent(const AnswerEvent& event);

    int fd_;
    KeyValueStore& inner_;
};

// The hex form of bytes used in trace lines.
std::string TraceHex(std::string_view bytes);

}  // namespace residue
