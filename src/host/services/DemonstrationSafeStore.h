#pragma once

// The store the app is given: the learner's store, until a demonstration
// plays. A demonstration seeds histories and selections and plays quizzes;
// on the learner's store that would overwrite their progress. So when one
// begins, every stored value is copied into a store in memory, and the
// demonstration reads and writes only the copy: the learner's file stays byte
// for byte as it was. When the demonstration is over the copy is dropped and
// the learner's store is used again.
//
// Whether a demonstration plays is asked on every access, so the copy is
// taken before the demonstration's first read or write, whoever started it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "host/services/SqliteStore.h"
#include "platform/Services.h"

namespace residue {

class DemonstrationSafeStore final : public KeyValueStore {
public:
    // Makes the copy: every value of the learner's store in a store in memory,
    // or null when they cannot be copied.
    using CopyMaker = std::function<std::unique_ptr<KeyValueStore>()>;

    // Over a store the caller keeps alive, copied by `copy`.
    DemonstrationSafeStore(KeyValueStore& learnerStore, CopyMaker copy, Log& log);
    // Over a SQLite store of its own.
    DemonstrationSafeStore(std::unique_ptr<SqliteStore> learnerStore, Log& log);

    // How the store learns whether a demonstration plays; until it is set, none does.
    void SetDemonstrationQuery(std::function<bool()> isDemonstrationPlaying);

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void AppendAnswerEvent(const AnswerEvent& event) override;
    std::vector<AnswerEvent> AnswerEvents(std::int64_t fromUtcMs) const override;
    void Update(Change change) override;

    // Whether reads and writes go to the demonstration's copy now.
    bool usingCopy() const { return copy_ != nullptr; }
    const KeyValueStore& learnerStore() const { return learner_; }

private:
    // The store for this access: the copy while a demonstration plays.
    KeyValueStore& Current() const;

    std::unique_ptr<SqliteStore> owned_;  // with the second constructor
    KeyValueStore& learner_;
    CopyMaker makeCopy_;
    Log& log_;
    std::function<bool()> isDemonstrationPlaying_;
    mutable std::unique_ptr<KeyValueStore> copy_;
};

}  // namespace residue
