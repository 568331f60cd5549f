/*
 * Sends each read and write to whichever store Current() picks at that moment. The first access
 * that finds a demonstration playing makes the copy, and the first that finds none drops it, so
 * usingCopy() tells the state as of the last access, not of now. A reference from Current() is
 * used for one call and not kept, since a later call may destroy the copy.
 */
#include "host/services/DemonstrationSafeStore.h"

#include <stdexcept>
#include <utility>

namespace residue {

namespace {

// Called from the initialiser list, where learner_ has to be bound: a null pointer throws before a
// reference is made from it.
SqliteStore& Required(const std::unique_ptr<SqliteStore>& store) {
    if (!store) throw std::invalid_argument("DemonstrationSafeStore needs a store");
    return *store;
}

}  // namespace

DemonstrationSafeStore::DemonstrationSafeStore(KeyValueStore& learnerStore, CopyMaker copy, Log& log)
    : learner_(learnerStore), makeCopy_(std::move(copy)), log_(log) {}

// owned_ is declared before learner_ and so is initialised first; Required must read owned_,
// because the parameter has already been moved from.
DemonstrationSafeStore::DemonstrationSafeStore(std::unique_ptr<SqliteStore> learnerStore, Log& log)
    : owned_(std::move(learnerStore)), learner_(Required(owned_)), log_(log) {
    makeCopy_ = [store = owned_.get()]() -> std::unique_ptr<KeyValueStore> { return store->CopyInMemory(); };
}

void DemonstrationSafeStore::SetDemonstrationQuery(std::function<bool()> isDemonstrationPlaying) {
    isDemonstrationPlaying_ = std::move(isDemonstrationPlaying);
}

KeyValueStore& DemonstrationSafeStore::Current() const {
    const bool playing = isDemonstrationPlaying_ && isDemonstrationPlaying_();
    if (!playing) {
        // What the demonstration wrote goes with the copy, and the next one starts from a fresh
        // copy of the learner's store.
        copy_.reset();
        return learner_;
    }
    if (!copy_) {
        // An empty makeCopy_ is skipped, as calling it would throw, and ends in the same fallback
        // as a null result.
        if (makeCopy_) copy_ = makeCopy_();
        if (!copy_) {
            // Never the learner's file: without a copy the demonstration starts from nothing.
            log_.Error("The store could not be copied for the demonstration; it plays on an empty store instead.");
            copy_ = SqliteStore::OpenInMemory(&log_);
            if (!copy_) throw std::runtime_error("cannot create a store in memory");
        }
    }
    return *copy_;
}

bool DemonstrationSafeStore::HasKey(std::string_view key) const { return Current().HasKey(key); }

std::string DemonstrationSafeStore::GetString(std::string_view key) const { return Current().GetString(key); }

std::string DemonstrationSafeStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Current().GetString(key, defaultValue);
}

void DemonstrationSafeStore::SetString(std::string_view key, std::string_view value) {
    Current().SetString(key, value);
}

std::int32_t DemonstrationSafeStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Current().GetInt(key, defaultValue);
}

void DemonstrationSafeStore::SetInt(std::string_view key, std::int32_t value) { Current().SetInt(key, value); }

void DemonstrationSafeStore::AppendAnswerEvent(const AnswerEvent& event) { Current().AppendAnswerEvent(event); }

std::vector<AnswerEvent> DemonstrationSafeStore::AnswerEvents(std::int64_t fromUtcMs) const {
    return Current().AnswerEvents(fromUtcMs);
}
void DemonstrationSafeStore::Update(Change change) { Current().Update(std::move(change)); }

}  // namespace residue
