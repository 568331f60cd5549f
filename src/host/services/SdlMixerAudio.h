#pragma once

// Sound effects through SDL2_mixer: one mixer channel per audio source, so
// several sources sound at once and each restarts only its own clip.
//
// Clips are named in the scene (name -> file path relative to the asset
// folder). Without an audio device (none present, a headless run) the system
// runs silently. Either way every Play() is written to a play log, which keeps
// the most recent kPlayLogSize plays so that a long run does not grow with it.
//
// Opening the device and decoding the clips can take a tenth of a second, so
// it may run on a thread of its own while the app starts; the opened device
// is taken over on the caller's thread (Poll), and nothing else of this object
// is touched by that thread. SDL_mixer comes from the sound module, which the
// opening loads (MixerModule.h).

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Services.h"

struct Mix_Chunk;
struct SDL_Thread;

namespace residue {

struct MixerFunctions;

struct PlayLogEntry {
    std::string clip;  // the clip's name
    float volume = 1;
    std::uint64_t frame = 0;  // 0 when no clock was given
    double time = 0;          // real time in seconds; 0 when no clock was given
    int source = 0;           // index of the source, in order of AddSource
};

class SdlMixerAudio final : public Audio {
public:
    static constexpr std::size_t kPlayLogSize = 1024;

    using ClipPaths = std::map<std::string, std::string, std::less<>>;

    struct Options {
        // False for a run that must make no sound at all (no device is opened).
        bool openDevice = true;
        // When given, each play record carries the current frame and time.
        const FrameClock* clock = nullptr;
        // Open the device and decode the clips on a thread of their own,
        // begun by StartOpening, so the caller goes on at once. A Play asked
        // for before the device is taken over starts the opening if need be
        // and waits for it, so that no sound is lost or comes late.
        bool openInBackground = false;
        // Samples per mixing buffer. Closing the device waits for two buffers
        // to drain, so a run that is silent anyway takes small ones.
        int bufferSamples = 1024;
        // The sound module's file; without one there is no sound.
        std::filesystem::path module;
    };

    SdlMixerAudio(std::filesystem::path assetFolder, ClipPaths clips, Log& log, Options options);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    AudioSource& AddSource(SceneObject& owner) override;

    // Begins opening the device in the background (once; later calls do nothing).
    void StartOpening();
    // Takes the device over once its opening in the background has finished,
    // and reports what the opening found; never waits. Call once per frame.
    void Poll();
    // Waits for the opening in the background (starting it if need be), then
    // takes the device over.
    void FinishOpening();
    // Whether the device is being opened in the background now.
    bool opening() const { return opening_.valid(); }

    // Whether sound goes to a device (possibly SDL's silent dummy device);
    // false while it is still being opened.
    bool deviceOpen() const { return deviceOpen_; }
    // The most recent plays, oldest first; playCount() counts them all.
    const std::deque<PlayLogEntry>& plays() const { return plays_; }
    std::uint64_t playCount() const { return playCount_; }
    std::size_t sourceCount() const { return sources_.size(); }
    // Whether the source with this index is sounding now (always false without a device).
    bool IsPlaying(std::size_t sourceIndex) const;

private:
    class Source;
    struct ChunkFree {
        void (*free)(Mix_Chunk*) = nullptr;
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;
    using Chunks = std::map<std::string, Chunk, std::less<>>;
    // What opening the device and decoding the clips gave.
    struct Opened {
        const MixerFunctions* mixer = nullptr;
        bool deviceOpen = false;
        int channels = 0;
        Chunks chunks;
        std::vector<std::string> warnings;  // each reported once, when taken over
    };

    // Opens the device and loads every clip once; a missing or unreadable file
    // is reported once. Uses nothing of the object, so it may run on any thread.
    static Opened Open(const std::filesystem::path& assetFolder, const ClipPaths& clips, const Options& options);
    // Loads the sound module and opens the device; what fails is noted in `opened`.
    static void OpenDevice(const Options& options, Opened& opened);
    void TakeOver(Opened opened);
    Mix_Chunk* FindChunk(std::string_view clipName);
    bool IsKnownClip(std::string_view clipName);
    void Play(Source& source);

    std::filesystem::path assetFolder_;
    ClipPaths clipPaths_;
    Log& log_;
    Options options_;
    const MixerFunctions* mixer_ = nullptr;  // set while the device is open
    bool deviceOpen_ = false;
    bool openingStarted_ = false;
    std::future<Opened> opening_;  // valid while the device opens in the background
    std::packaged_task<Opened()> openingTask_;  // run by openingThread_
    SDL_Thread* openingThread_ = nullptr;
    Chunks chunks_;
    std::set<std::string, std::less<>> reportedUnknown_;
    std::vector<std::unique_ptr<Source>> sources_;
    int allocatedChannels_ = 0;
    std::deque<PlayLogEntry> plays_;
    std::uint64_t playCount_ = 0;
};

}  // namespace residue
