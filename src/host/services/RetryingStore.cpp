/*
 * Serves a key-value store from memory until its file opens, then replays the run's writes into
 * the file. While file_ is null, Write and Update each put an entry in operations_, bring changes_
 * up to date for later reads, and call TryFile. Direct reads of keys not yet changed are noted in
 * readings_, which TryFile compares with the file to choose the sets it saves. Once file_ is set,
 * reads and writes are forwarded to it.
 */
#include "host/services/RetryingStore.h"

#include <utility>

namespace residue {

// The file is not tried here; the first attempt comes with the first write, so reads alone never
// open it.
RetryingStore::RetryingStore(Reopen reopen, Log& log, std::string fileName)
    : reopen_(std::move(reopen)), log_(log), fileName_(std::move(fileName)) {}

RetryingStore::~RetryingStore() = default;

// Reads are const but must be remembered, hence the mutable map. Noting stops at the key's first
// change, so the readings show only what the run knew before it wrote.
void RetryingStore::Note(std::string_view key, Reading reading) const {
    if (changes_.contains(key)) return;  // a read of this run's own change
    std::vector<Reading>& readings = readings_[std::string(key)];
    for (const Reading& earlier : readings)
        if (earlier.kind == reading.kind && earlier.defaultValue == reading.defaultValue) return;
    readings.push_back(std::move(reading));
}

bool RetryingStore::HasKey(std::string_view key) const {
    if (file_) return file_->HasKey(key);
    const bool present = changes_.contains(key);
    // A result that Note keeps is 0, since it skips keys in changes_: the key's sets are then
    // saved only if the file lacks it as well.
    Note(key, {Reading::Kind::Has, std::int32_t{0}, std::int32_t{present ? 1 : 0}});
    return present;
}

std::string RetryingStore::GetString(std::string_view key) const { return GetString(key, ""); }

std::string RetryingStore::GetString(std::string_view key, std::string_view defaultValue) const {
    if (file_) return file_->GetString(key, defaultValue);
    if (const auto found = changes_.find(key); found != changes_.end())
        if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
    Note(key, {Reading::Kind::Text, std::string(defaultValue), std::string(defaultValue)});
    return std::string(defaultValue);
}

std::int32_t RetryingStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    if (file_) return file_->GetInt(key, defaultValue);
    if (const auto found = changes_.find(key); found != changes_.end())
        if (const auto* number = std::get_if<std::int32_t>(&found->second)) return *number;
    Note(key, {Reading::Kind::Int, defaultValue, defaultValue});
    return defaultValue;
}

// The view an Update's change runs on while the file is out of reach: it reads
// what the run sees and writes into memory. Its reads are not noted: the
// change is run again on the file, where it reads what the file holds.
class RetryingStore::MemoryView final : public KeyValueStore {
public:
    explicit MemoryView(RetryingStore& store) : store_(store) {}
    bool HasKey(std::string_view key) const override { return store_.changes_.contains(key); }
    std::string GetString(std::string_view key) const override { return GetString(key, ""); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        if (const auto found = store_.changes_.find(key); found != store_.changes_.end())
            if (const auto* text = std::get_if<std::string>(&found->second)) return *text;
        return std::string(defaultValue);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override {
        if (const auto found = store_.changes_.find(key); found != store_.changes_.end())
            if (const auto* number = std::get_if<std::int32_t>(&found->second)) return *number;
        return defaultValue;
    }
    // Goes straight into changes_, not through Write: Update queues the whole change as one
    // operation, and a set queued besides would carry the value worked out in memory into the
    // file.
    void SetString(std::string_view key, std::string_view value) override {
        store_.changes_.insert_or_assign(std::string(key), Value(std::string(value)));
    }
    void SetInt(std::string_view key, std::int32_t value) override {
        store_.changes_.insert_or_assign(std::string(key), Value(value));
    }
    // Kept for reads; the event written again with its change is kept once, by its identity.
    void AppendAnswerEvent(const AnswerEvent& event) override { store_.events_.push_back(event); }
    std::vector<AnswerEvent> AnswerEvents(std::int64_t fromUtcMs) const override {
        return store_.AnswerEvents(fromUtcMs);
    }
    void Update(Change change) override { change(*this); }

private:
    RetryingStore& store_;
};

void RetryingStore::SetString(std::string_view key, std::string_view value) { Write(key, std::string(value)); }

void RetryingStore::SetInt(std::string_view key, std::int32_t value) { Write(key, value); }

void RetryingStore::AppendAnswerEvent(const AnswerEvent& event) {
    if (file_) {
        file_->AppendAnswerEvent(event);
        return;
    }
    events_.push_back(event);
    TryFile();
}

std::vector<AnswerEvent> RetryingStore::AnswerEvents(std::int64_t fromUtcMs) const {
    if (file_) return file_->AnswerEvents(fromUtcMs);
    std::vector<AnswerEvent> events;
    for (const AnswerEvent& event : events_)
        if (event.utcMs >= fromUtcMs) events.push_back(event);
    return events;
}

void RetryingStore::Write(std::string_view key, Value value) {
    if (file_) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) file_->SetInt(key, *number);
        else file_->SetString(key, std::get<std::string>(value));
        return;
    }
    // Queued before TryFile, so that the set which finds the file usable again is itself replayed.
    // The value is copied because the next step moves it.
    operations_.push_back({std::string(key), value, {}});
    changes_.insert_or_assign(std::string(key), std::move(value));
    TryFile();
}

void RetryingStore::Update(Change change) {
    if (file_) {
        file_->Update(std::move(change));
        return;
    }
    MemoryView view(*this);
    // Run now so that later reads see its effect, and again by TryFile on the file, perhaps within
    // this same call; a change must therefore bear running twice.
    change(view);
    operations_.push_back({"", std::int32_t{0}, std::move(change)});
    TryFile();
}

std::size_t RetryingStore::PendingCount() const {
    // With the file in use the count is the file store's own, or 0 if it does not implement
    // PendingWrites.
    if (!file_) return operations_.size();
    const auto* pending = dynamic_cast<const PendingWrites*>(file_.get());
    return pending ? pending->PendingCount() : 0;
}

Result<> RetryingStore::SavePending(int waitMs) {
    // waitMs plays no part in reopening; it goes only to the file store's own SavePending, which
    // follows at once if the reopening works.
    if (!file_ && !operations_.empty()) TryFile();
    if (!file_) {
        if (operations_.empty()) return {};
        return Failure("it cannot be opened");
    }
    auto* pending = dynamic_cast<PendingWrites*>(file_.get());
    return pending ? pending->SavePending(waitMs) : Result<>();
}

// Repeats each noted read on the file with its original default and compares the results. If the
// run read GetInt(key, 0) as 0 and then set 1, a file without the key reads 0 and takes the set,
// while one holding 7 reads 7 and keeps it.
bool RetryingStore::StillReadsAsSeen(const std::string& key) const {
    const auto found = readings_.find(key);
    // A change made without reading first does not build on the old value.
    if (found == readings_.end()) return true;
    for (const Reading& reading : found->second) {
        Value now;
        switch (reading.kind) {
            case Reading::Kind::Has: now = std::int32_t{file_->HasKey(key) ? 1 : 0}; break;
            case Reading::Kind::Int: now = file_->GetInt(key, std::get<std::int32_t>(reading.defaultValue)); break;
            case Reading::Kind::Text:
                now = file_->GetString(key, std::get<std::string>(reading.defaultValue));
                break;
        }
        if (now != reading.result) return false;
    }
    return true;
}

void RetryingStore::TryFile() {
    file_ = reopen_();
    if (!file_) return;
    // Which sets may be saved is decided on the file as it is found, before
    // anything of this run is written into it.
    std::map<std::string, bool, std::less<>> setSaved;
    // One verdict per key, shared by all its sets and counted once: setting a key to 1, 2 and 3
    // writes three times but reports 1 change.
    for (const Operation& operation : operations_)
        if (!operation.change) setSaved.try_emplace(operation.key, StillReadsAsSeen(operation.key));
    int saved = 0, kept = 0;
    for (const auto& [key, save] : setSaved) ++(save ? saved : kept);
    // Replayed in the order made, so an Update's change sees the saved sets that came before it.
    for (Operation& operation : operations_) {
        if (operation.change) {
            file_->Update(std::move(operation.change));
            ++saved;
        } else if (setSaved[operation.key]) {
            if (const auto* number = std::get_if<std::int32_t>(&operation.value)) file_->SetInt(operation.key, *number);
            else file_->SetString(operation.key, std::get<std::string>(operation.value));
        }
    }
    operations_.clear();
    std::string line = "The store " + fileName_ + " can be used again: " + std::to_string(saved) +
                       (saved == 1 ? " change" : " changes") + " of this run saved";
    if (kept > 0)
        line += ", " + std::to_string(kept) + " left as stored, which had changed since this run read " +
                (kept == 1 ? "it" : "them");
    // Events are kept by their identity: writing one the store has already changes nothing.
    for (const AnswerEvent& event : events_) file_->AppendAnswerEvent(event);
    log_.Warning(line);
    // Reads go to the file from now on, so the memory copies are dropped.
    changes_.clear();
    readings_.clear();
    events_.clear();
}

}  // namespace residue
