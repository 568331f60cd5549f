#pragma once

// Sound effects through SDL2_mixer: one mixer channel per audio source, so
// several sources sound at once and each restarts only its own clip.
//
// Clips are named in the scene (name -> file path relative to the asset
// folder). Without an audio device (none present, a headless run) the system
// runs silently. Either way every Play() is written to a play log, which keeps
// the most recent kPlayLogSize plays so that a long run does not grow with it.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Services.h"

struct Mix_Chunk;

namespace residue {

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
    };

    SdlMixerAudio(std::filesystem::path assetFolder, ClipPaths clips, Log& log, Options options);
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    AudioSource& AddSource(SceneObject& owner) override;

    // Whether sound goes to a device (possibly SDL's silent dummy device).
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
        void operator()(Mix_Chunk* chunk) const;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkFree>;

    // Loads every clip once; a missing or unreadable file is reported once.
    void LoadClips();
    Mix_Chunk* FindChunk(std::string_view clipName);
    bool IsKnownClip(std::string_view clipName);
    void Play(Source& source);

    std::filesystem::path assetFolder_;
    ClipPaths clipPaths_;
    Log& log_;
    Options options_;
    bool deviceOpen_ = false;
    std::map<std::string, Chunk, std::less<>> chunks_;
    std::set<std::string, std::less<>> reportedUnknown_;
    std::vector<std::unique_ptr<Source>> sources_;
    int allocatedChannels_ = 0;
    std::deque<PlayLogEntry> plays_;
    std::uint64_t playCount_ = 0;
};

}  // namespace residue
