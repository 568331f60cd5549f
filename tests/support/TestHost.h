#pragma once

// An in-memory host for unit tests: a stepped clock with a fixed frame time,
// a map for the store, and audio, log, opener and screenshots that record
// what the app asked of them.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/FrameApp.h"
#include "platform/Platform.h"
#include "platform/SeededGenerator.h"
#include "SteppedClock.h"

namespace residue::testing {

class MemoryStore : public KeyValueStore {
public:
    using Value = std::variant<std::int32_t, std::string>;

    bool HasKey(std::string_view key) const override;
    std::string GetString(std::string_view key) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetString(std::string_view key, std::string_view value) override;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override;
    void SetInt(std::string_view key, std::int32_t value) override;
    void AppendAnswerEvent(const AnswerEvent& event) override;
    std::vector<AnswerEvent> AnswerEvents(std::int64_t fromUtcMs) const override;
    const std::vector<AnswerEvent>& events() const { return events_; }
    // One store, one connection: the change runs on the store itself, after
    // what SetWriteBeforeEachUpdate gave, as another instance's write that
    // was committed just before this change had the store to itself.
    void Update(Change change) override {
        ++updateCount_;
        if (writeBeforeUpdate_) writeBeforeUpdate_(*this);
        change(*this);
    }
    void SetWriteBeforeEachUpdate(std::function<void(MemoryStore&)> write) { writeBeforeUpdate_ = std::move(write); }

    const std::map<std::string, Value, std::less<>>& values() const { return values_; }
    int updateCount() const { return updateCount_; }
    int setCount() const { return setCount_; }
    // The keys of every set, in the order they were set.
    const std::vector<std::string>& setKeys() const { return setKeys_; }

private:
    std::map<std::string, Value, std::less<>> values_;
    std::vector<AnswerEvent> events_;  // in time order
    int setCount_ = 0;
    int updateCount_ = 0;
    std::function<void(MemoryStore&)> writeBeforeUpdate_;
    std::vector<std::string> setKeys_;
};

struct PlayRecord {
    std::string clip;
    float volume;
    std::uint64_t frame;
};

class RecordingAudio : public Audio {
public:
    explicit RecordingAudio(const FrameClock& clock);
    ~RecordingAudio() override;
    AudioSource& AddSource(SceneObject& owner) override;
    const std::vector<PlayRecord>& plays() const { return plays_; }
    int sourceCount() const { return static_cast<int>(sources_.size()); }
    // Forgets the plays so far but keeps the sources, which hold on to their clip and volume.
    void ClearPlays() { plays_.clear(); }

private:
    class Source;
    // Held by reference, so the clock has to outlive this object.
    const FrameClock& clock_;
    // Sources are held by pointer so that the references AddSource returns stay valid when the
    // vector grows.
    std::vector<std::unique_ptr<Source>> sources_;
    std::vector<PlayRecord> plays_;
};

class FakeDevice : public Device {
public:
    // The wall clock starts at utcMsAtStart and runs with the stepped clock, when given one.
    explicit FakeDevice(const FrameClock* clock = nullptr) : clock_(clock) {}

    int SystemMemoryMB() const override { return memoryMB; }
    int ScreenWidth() const override { return width; }
    int ScreenHeight() const override { return height; }
    std::string SystemLanguage() const override { return language; }
    bool HasBackKey() const override { return hasBackKey; }
    bool BackKeyDown() const override { return backKeyDown; }
    std::int64_t UtcMilliseconds() const override {
        return utcMsAtStart + (clock_ ? static_cast<std::int64_t>(clock_->RealTime() * 1000.0) : 0);
    }
    int UtcOffsetMinutes(std::int64_t) const override { return utcOffsetMinutes; }
    bool PrefersReducedMotion() const override { return prefersReducedMotion; }

    int memoryMB = 2048;
    int width = 1080;
    int height = 1920;
    std::string language = "English";
    bool hasBackKey = true;
    bool backKeyDown = false;
    std::int64_t utcMsAtStart = 1'799'992'800'000;  // 2027-01-15 06:00 UTC
    int utcOffsetMinutes = 60;
    bool prefersReducedMotion = false;

private:
    const FrameClock* clock_;
};

// Notes every address; with `failWith` set, no handler takes any and that is
// why; the addresses in `unopenable` alone are not taken either.
class RecordingOpener : public AddressOpener {
public:
    OpenOutcome Open(std::string_view address) override {
        opened.emplace_back(address);
        if (!failWith.empty()) return {false, failWith};
        if (unopenable.contains(std::string(address))) return {false, "no handler for it"};
        return {true, {}};
    }
    std::vector<std::string> opened;
    std::string failWith;
    std::set<std::string> unopenable;
};

// Notes the requested path and reports success without writing an image.
class RecordingCapture : public ScreenCapture {
public:
    bool Save(std::string_view relativePath) override {
        saved.emplace_back(relativePath);
        return true;
    }
    std::vector<std::string> saved;
};

enum class LogLevel { Debug, Warning, Error, Exception };

struct LogRecord {
    LogLevel level;
    std::string message;
};

class RecordingLog : public Log {
public:
    void Debug(std::string_view message) override { records.push_back({LogLevel::Debug, std::string(message)}); }
    void Warning(std::string_view message) override { records.push_back({LogLevel::Warning, std::string(message)}); }
    void Error(std::string_view message) override { records.push_back({LogLevel::Error, std::string(message)}); }
    void Exception(std::string_view message) override {
        records.push_back({LogLevel::Exception, std::string(message)});
    }
    bool Contains(std::string_view text) const;
    std::vector<LogRecord> records;
};

class SeededRandom : public RandomSource {
public:
    // The fixed default seed makes a test that passes none draw the same sequence on every run.
    explicit SeededRandom(std::uint64_t seed = 12345) : generator_(seed) {}
    int Range(int minInclusive, int maxExclusive) override;
    // Draws from the same generator as Range, so asking for a seed also shifts the values Range
    // gives afterwards.
    std::uint32_t FreshSeed() override { return generator_.Next32(); }
    void Reseed(std::uint64_t seed) { generator_ = SeededGenerator(seed); }

private:
    SeededGenerator generator_;
};

class IdentityShaper : public ArabicShaper {
public:
    // Returns the text unchanged whatever the options, so tests can compare labels with the
    // strings they put in.
    std::string Shape(std::string_view text, ShapeOptions) const override { return std::string(text); }
};

struct TestHost {
    Scene scene;
    SteppedClock clock;
    MemoryStore store;
    RecordingAudio audio{clock};
    FakeDevice device{&clock};
    RecordingOpener opener;
    RecordingCapture screenshots;
    RecordingLog log;
    SeededRandom random;
    IdentityShaper shaper;

    Platform platform() {
        return Platform{scene, clock, audio, store, device, opener, screenshots, log, random, shaper};
    }

    // Loads a scene file into `scene`; prints the loader's errors and returns false on failure.
    bool LoadScene(const std::filesystem::path& file = RESIDUE_SCENE_FILE);

    // Moves to the next frame and updates the app once.
    void Frame(FrameApp& app) {
        // The clock moves first, so the first update of a new host sees frame 1, not 0.
        clock.Step();
        app.Update();
    }
    void Frames(FrameApp& app, int count) {
        for (int i = 0; i < count; ++i) Frame(app);
    }
};

}  // namespace residue::testing
