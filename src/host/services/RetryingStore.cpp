#include "host/services/RetryingStore.h"

#include <utility>

namespace residue {

RetryingStore::RetryingStore(Reopen reopen, Log& log, std::string fileName)
    : reopen_(std::move(reopen)), log_(log), fileName_(std::move(fileName)) {}

RetryingStore::~RetryingStore() = default;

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
    changes_.insert_or_assign(std::string(key), std::move(value));
    TryFile();
}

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
    int saved = 0, kept = 0;
    for (const auto& [key, value] : changes_) {
        if (!StillReadsAsSeen(key)) {
            ++kept;
            continue;
        }
        if (const auto* number = std::get_if<std::int32_t>(&value)) file_->SetInt(key, *number);
        else file_->SetString(key, std::get<std::string>(value));
        ++saved;
    }
    std::string line = "The store " + fileName_ + " can be used again: " + std::to_string(saved) +
                       (saved == 1 ? " change" : " changes") + " of this run saved";
    if (kept > 0)
        line += ", " + std::to_string(kept) + " left as stored, which had changed since this run read " +
                (kept == 1 ? "it" : "them");
    // Events are kept by their identity: writing one the store has already changes nothing.
    for (const AnswerEvent& event : events_) file_->AppendAnswerEvent(event);
    log_.Warning(line);
    changes_.clear();
    readings_.clear();
    events_.clear();
}

}  // namespace residue
