/*
 * Keeps settings and answer events in memory, records audio plays, searches the log, draws seeded
 * numbers and loads scenes. Both setters feed one count and one key list, so tests see the writes
 * as well as the final values. Sources add to their recorder's single play list, stamped with the
 * shared clock's frame.
 */
#include "TestHost.h"

#include <algorithm>

#include <iostream>

#include "host/scene/SceneLoader.h"
#include "platform/Scene.h"

namespace residue::testing {

bool MemoryStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

std::string MemoryStore::GetString(std::string_view key) const { return GetString(key, ""); }

std::string MemoryStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    // A key held as an integer gives the default, with no conversion, though HasKey is true for
    // it.
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::string(defaultValue);
}

void MemoryStore::SetString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    ++setCount_;
    setKeys_.emplace_back(key);
}

std::int32_t MemoryStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const auto* number = std::get_if<std::int32_t>(&it->second)) return *number;
    return defaultValue;
}

void MemoryStore::SetInt(std::string_view key, std::int32_t value) {
    values_.insert_or_assign(std::string(key), Value(value));
    ++setCount_;
    setKeys_.emplace_back(key);
}

void MemoryStore::AppendAnswerEvent(const AnswerEvent& event) {
    // Inserting at the lower bound keeps time order. Only the event at that place is compared, so
    // EventComesBefore must agree with Identity; a repeat is dropped and the first kept.
    const auto place = std::lower_bound(events_.begin(), events_.end(), event, EventComesBefore);
    if (place != events_.end() && place->Identity() == event.Identity()) return;
    events_.insert(place, event);
}

std::vector<AnswerEvent> MemoryStore::AnswerEvents(std::int64_t fromUtcMs) const {
    std::vector<AnswerEvent> events;
    for (const AnswerEvent& event : events_)
        if (event.utcMs >= fromUtcMs) events.push_back(event);
    return events;
}

class RecordingAudio::Source : public AudioSource {
public:
    explicit Source(RecordingAudio& audio) : audio_(audio) {}
    void SetClip(std::string_view clipName) override { clip_ = clipName; }
    void SetVolume(float volume) override { volume_ = volume; }
    // Clip and volume are copied, so later changes leave earlier records alone.
    void Play() override { audio_.plays_.push_back({clip_, volume_, audio_.clock_.FrameCount()}); }

private:
    RecordingAudio& audio_;
    std::string clip_;
    float volume_ = 1.0f;
};

RecordingAudio::RecordingAudio(const FrameClock& clock) : clock_(clock) {}
// Defaulted here because deleting the sources needs the complete Source type.
RecordingAudio::~RecordingAudio() = default;

AudioSource& RecordingAudio::AddSource(SceneObject&) {
    sources_.push_back(std::make_unique<Source>(*this));
    return *sources_.back();
}

bool RecordingLog::Contains(std::string_view text) const {
    for (const auto& record : records) {
        if (record.message.find(text) != std::string::npos) return true;
    }
    return false;
}

int SeededRandom::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range uses up no draw, and span below is never zero.
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
    // Rejection sampling keeps every value equally likely.
    const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
    // For Range(5, 15), span is 10 and limit 4294967290, so the top six draws are repeated; a draw
    // of 23 gives 5 + 3 = 8.
    std::uint32_t draw;
    do {
        draw = generator_.Next32();
    } while (draw >= limit);
    return minInclusive + static_cast<int>(draw % span);
}

bool TestHost::LoadScene(const std::filesystem::path& file) {
    // Unqualified, the name would find this member instead.
    const SceneLoadResult result = residue::LoadScene(file, scene);
    if (!result.ok) std::cerr << result.Summary() << "\n";
    return result.ok;
}

}  // namespace residue::testing
