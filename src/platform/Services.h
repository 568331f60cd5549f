#pragma once

// The host's services as the app sees them. No SDL and no I/O here: the real
// host and the test host each implement these.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnswerEvent.h"

namespace residue {

class SceneObject;

// Frame pacing: the time of the current frame and real time.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual void SetTargetFrameRate(int framesPerSecond) = 0;
    // Seconds since the previous frame.
    virtual float DeltaTime() const = 0;
    // Seconds since start-up, unaffected by any time scaling.
    virtual double RealTime() const = 0;
    // Number of the current frame, from 0.
    virtual std::uint64_t FrameCount() const = 0;
};

// One sound player attached to a scene object; one clip at a time.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    virtual void SetClip(std::string_view clipName) = 0;
    virtual void SetVolume(float volume) = 0;
    // Starts the clip; a source that is still playing starts its clip again.
    virtual void Play() = 0;
};

class Audio {
public:
    virtual ~Audio() = default;
    // A new source, not playing, owned by the audio system for the app's lifetime.
    virtual AudioSource& AddSource(SceneObject& owner) = 0;
};

// The persistent key-value store: 32-bit integers and strings under text keys.
// A key holds one value of one type; setting it with the other type replaces it.
//
// A value that is read, changed and written back (an answer history, a best
// result, a count) is changed through Update, never by a Get and a Set of its
// own: the store may be shared with another instance of the app on the same
// data folder, and between a plain Get and Set that one's write would be lost.
class KeyValueStore {
public:
    // A change that reads what it changes. It is run on a view of the store
    // (the argument) whose reads see the store as it is at that moment, with
    // every other writer held off until the change is done, and whose writes
    // are kept together or not at all. Should the store be out of reach (held
    // by another program for longer than a frame may wait, a full disk), the
    // run sees the change at once and the store runs it again later, on the
    // values it then holds: so a change captures the values it needs, never
    // references to state that may be gone, and decides afresh from what it reads.
    //
    // A record kept elsewhere than in the key-value pairs (another table of
    // the same store, such as the answer events) joins a change by being
    // written through the view inside the change: the answer event of an
    // answer is then in the same transaction as the history it updates, and
    // run again with it.
    using Change = std::function<void(KeyValueStore&)>;

    virtual ~KeyValueStore() = default;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(std::string_view key, std::int32_t value) = 0;

    // The table of answer events beside the keys (its format:
    // records/AnswerEvents.h). An event whose identity is kept already is
    // not added again. Events come back in time order.
    virtual void AppendAnswerEvent(const AnswerEvent& event) = 0;
    virtual std::vector<AnswerEvent> AnswerEvents(std::int64_t fromUtcMs) const = 0;
    // Runs `change` as one transaction (see Change). Inside a change, a nested
    // Update is part of the same transaction.
    virtual void Update(Change change) = 0;
};

class Device {
public:
    virtual ~Device() = default;
    virtual int SystemMemoryMB() const = 0;
    virtual int ScreenWidth() const = 0;
    virtual int ScreenHeight() const = 0;
    // The system language as the language table spells it ("English",
    // "ChineseSimplified"), any other language by its English name, or "Unknown".
    virtual std::string SystemLanguage() const = 0;
    // Whether this platform has a device back key (as an Android phone does).
    virtual bool HasBackKey() const = 0;
    // Whether the back key went down in the current frame.
    virtual bool BackKeyDown() const = 0;
    // The wall clock: milliseconds since 1970-01-01 00:00 UTC, and how many
    // minutes the device's local time is ahead of UTC at such an instant
    // (answers are kept in UTC; the learner's days are local).
    virtual std::int64_t UtcMilliseconds() const = 0;
    virtual int UtcOffsetMinutes(std::int64_t utcMs) const = 0;
    // Whether the device's own settings ask apps to keep motion to a minimum.
    virtual bool PrefersReducedMotion() const { return false; }
};

// What became of an address handed to the opener.
struct OpenOutcome {
    bool opened = false;  // a handler took it
    std::string problem;  // when not: why, in a few words ("no handler for market addresses")
};

// Opens an address with the device's handler for it and says whether one took
// it; the caller decides what a failure means and reports it.
class AddressOpener {
public:
    virtual ~AddressOpener() = default;
    virtual OpenOutcome Open(std::string_view address) = 0;
};

// Saves a picture of the whole screen under a path relative to the screenshots folder.
class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    virtual bool Save(std::string_view relativePath) = 0;
};

class Log {
public:
    virtual ~Log() = default;
    virtual void Debug(std::string_view message) = 0;
    virtual void Warning(std::string_view message) = 0;
    virtual void Error(std::string_view message) = 0;
    // An error record carrying an exception, for a crash-report service.
    virtual void Exception(std::string_view message) = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Uniform integer with minInclusive <= n < maxExclusive; minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // A seed for a new generator, different from call to call.
    virtual std::uint32_t FreshSeed() = 0;
};

struct ShapeOptions {
    bool dropVowelMarks = true;
    bool easternArabicDigits = true;
};

// Turns logical-order Arabic into display form: contextual presentation forms
// and left-to-right visual order.
class ArabicShaper {
public:
    virtual ~ArabicShaper() = default;
    virtual std::string Shape(std::string_view text, ShapeOptions options) const = 0;
};

}  // namespace residue
