#pragma once

// The store of a run whose store file could not be used when the run began
// (another program held it locked, the disk was full). The run's values live
// in memory meanwhile; every set tries the file again, without waiting, and
// once it opens the run's changes go into it and the file serves from then on.
//
// A change made in memory was made on what the run could see then, the
// defaults, not on what the file holds. So a change is saved only where it
// cannot undo a stored record: for a key the file lacks, or one whose stored
// value still reads as this run read it before changing it. Otherwise the
// stored value stays (a longer answer history, a higher count) and the change
// of this run is dropped, said so in the one line that reports the reconnection.
// A change made through Update needs no such care: it is run again on the
// file, in order with the sets, and reads there what the file holds.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/services/PendingWrites.h"
#include "platform/Services.h"

namespace residue {

class RetryingStore final : public KeyValueStore, public PendingWrites {
public:
    // Opens the file again, or gives null; must not wait for a lock.
    using Reopen = std::function<std::unique_ptr<KeyValueStore>()>;

    RetryingStore(Reopen reopen, Log& log, std::string fileName);
    ~RetryingStore() override;

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    // Events given while the file is out of reach are kept and written with the changes.
    void AppendAnswerEvent(const AnswerEvent& event) override;
    std::vector<AnswerEvent> AnswerEvents(std::int64_t fromUtcMs) const override;
    void Update(Change change) override;

    std::size_t PendingCount() const override;
    Result<> SavePending(int waitMs) override;

    // Whether the file is in use now.
    bool persistent() const { return file_ != nullptr; }

private:
    using Value = std::variant<std::int32_t, std::string>;
    // One read this run made of a key before it first changed it: which read,
    // with which default, and what it gave.
    struct Reading {
        enum class Kind { Has, Int, Text } kind;
        Value defaultValue;
        Value result;
    };

    // One change of this run, in order: a set, or an Update's change.
    struct Operation {
        std::string key;
        Value value;
        Change change;  // empty for a set
    };
    class MemoryView;

    void Write(std::string_view key, Value value);
    void Note(std::string_view key, Reading reading) const;
    bool StillReadsAsSeen(const std::string& key) const;
    void TryFile();

    Reopen reopen_;
    Log& log_;
    std::string fileName_;
    std::unique_ptr<KeyValueStore> file_;
    std::vector<Operation> operations_;
    // The values this run wrote, as it reads them.
    std::map<std::string, Value, std::less<>> changes_;
    mutable std::map<std::string, std::vector<Reading>, std::less<>> readings_;
    std::vector<AnswerEvent> events_;  // given while the file was out of reach
};

}  // namespace residue
