#include "host/services/SdlMixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include "host/services/MixerModule.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace residue {

class SdlMixerAudio::Source final : public AudioSource {
public:
    Source(SdlMixerAudio& audio, int index) : audio_(audio), index_(index) {}

    void SetClip(std::string_view clipName) override {
        clip_ = std::string(clipName);
        audio_.IsKnownClip(clip_);
    }

    void SetVolume(float volume) override {
        // NaN counts as silence; anything else is held to 0..1.
        volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
        if (audio_.deviceOpen_) audio_.mixer_->volume(index_, MixerVolume());
    }

    void Play() override { audio_.Play(*this); }

    int index() const { return index_; }
    const std::string& clip() const { return clip_; }
    float volume() const { return volume_; }
    int MixerVolume() const { return static_cast<int>(std::lround(volume_ * MIX_MAX_VOLUME)); }

private:
    SdlMixerAudio& audio_;
    int index_;  // also its mixer channel
    std::string clip_;
    float volume_ = 1.0f;
};

namespace {

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library prints a dozen lines on stderr while
// the audio system looks for a device; the app reports the missing sound in
// one line of its own instead. The library is looked up at run time, as the
// audio system loads it, so nothing links against it.
void QuietAlsa() {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaMessage);
    // Kept loaded: the handler must stay valid while the audio system uses the library.
}

}  // namespace

void SdlMixerAudio::ChunkFree::operator()(Mix_Chunk* chunk) const {
    if (free) free(chunk);
}

SdlMixerAudio::SdlMixerAudio(std::filesystem::path assetFolder, ClipPaths clips, Log& log, Options options)
    : assetFolder_(std::move(assetFolder)), clipPaths_(std::move(clips)), log_(log), options_(options) {
    if (!options_.openInBackground) {
        openingStarted_ = true;
        TakeOver(Open(assetFolder_, clipPaths_, options_));
    }
}

SdlMixerAudio::~SdlMixerAudio() {
    // An opening never started has nothing to close.
    if (opening_.valid()) FinishOpening();
    if (!deviceOpen_) return;
    mixer_->haltChannel(-1);
    chunks_.clear();
    mixer_->closeAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudio::OpenDevice(const Options& options, Opened& opened) {
    const Result<const MixerFunctions*> loaded = LoadMixerModule(options.module);
    if (!loaded) {
        opened.warnings.push_back("No sound: the sound module cannot be loaded (" + loaded.error() + ")");
        return;
    }
    const MixerFunctions* mixer = *loaded;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        opened.warnings.push_back(std::string("No sound: the audio system cannot start (") + SDL_GetError() + ")");
    } else if (mixer->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, options.bufferSamples) != 0) {
        opened.warnings.push_back(std::string("No sound: no audio device can be opened (") + Mix_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        opened.mixer = mixer;
        opened.deviceOpen = true;
        opened.channels = mixer->allocateChannels(-1);
    }
}

SdlMixerAudio::Opened SdlMixerAudio::Open(const std::filesystem::path& assetFolder, const ClipPaths& clips,
                                          const Options& options) {
    Opened opened;
    if (options.openDevice) OpenDevice(options, opened);
    for (const auto& [name, relativePath] : clips) {
        const std::filesystem::path path = assetFolder / relativePath;
        if (opened.deviceOpen) {
            if (Mix_Chunk* chunk = opened.mixer->loadWav(path.c_str())) {
                opened.chunks.emplace(name, Chunk(chunk, ChunkFree{opened.mixer->freeChunk}));
            } else {
                opened.warnings.push_back("Sound clip \"" + name + "\" cannot be loaded from " + path.string() + ": " +
                                          Mix_GetError());
            }
        } else {
            std::error_code error;
            if (!std::filesystem::is_regular_file(path, error))
                opened.warnings.push_back("Sound clip \"" + name + "\" is missing: " + path.string());
        }
    }
    return opened;
}

void SdlMixerAudio::TakeOver(Opened opened) {
    mixer_ = opened.mixer;
    deviceOpen_ = opened.deviceOpen;
    allocatedChannels_ = opened.channels;
    chunks_ = std::move(opened.chunks);
    for (const std::string& warning : opened.warnings) log_.Warning(warning);
    if (!deviceOpen_) return;
    // Sources added while the device was opening get their channels and volumes now.
    const int sources = static_cast<int>(sources_.size());
    if (sources > allocatedChannels_)
        allocatedChannels_ = mixer_->allocateChannels(std::max(sources, allocatedChannels_ * 2));
    for (const std::unique_ptr<Source>& source : sources_) mixer_->volume(source->index(), source->MixerVolume());
}

void SdlMixerAudio::StartOpening() {
    if (openingStarted_) return;
    openingStarted_ = true;
    // SDL works out the CPU's features the first time it is asked, without a
    // lock, and clears them while it does: a thread that asks meanwhile is
    // told there are none. The sound thread asks at its first clip
    // conversion, to choose its sample converters (of which an x86-64 SDL
    // has none but the SSE2 ones), and the main thread at its first surface;
    // when the sound thread lost, its clips failed to load with "No
    // conversion from source format to float available". Asked here, on this
    // thread before the sound thread starts, the answer is settled for both.
    SDL_HasSSE2();
    // The thread gets copies of what it needs. It is one of SDL's own: SDL
    // keeps state for each thread that calls it (its error text), and frees
    // it when the thread ends only for threads it made itself.
    openingTask_ = std::packaged_task<Opened()>([folder = assetFolder_, clips = clipPaths_, opts = options_] {
        return Open(folder, clips, opts);
    });
    opening_ = openingTask_.get_future();
    const auto run = [](void* task) {
        (*static_cast<std::packaged_task<Opened()>*>(task))();
        return 0;
    };
    openingThread_ = SDL_CreateThread(run, "sound opening", &openingTask_);
    if (!openingThread_) {
        opening_ = {};
        TakeOver(Open(assetFolder_, clipPaths_, options_));  // no thread to be had: open it now
    }
}

void SdlMixerAudio::Poll() {
    if (opening_.valid() && opening_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishOpening();
}

void SdlMixerAudio::FinishOpening() {
    StartOpening();
    if (!opening_.valid()) return;
    SDL_WaitThread(openingThread_, nullptr);
    openingThread_ = nullptr;
    TakeOver(opening_.get());
}

bool SdlMixerAudio::IsKnownClip(std::string_view clipName) {
    if (clipName.empty() || clipPaths_.contains(clipName)) return true;
    if (reportedUnknown_.emplace(clipName).second)
        log_.Warning("Sound clip \"" + std::string(clipName) + "\" is not in the scene's list of clips");
    return false;
}

Mix_Chunk* SdlMixerAudio::FindChunk(std::string_view clipName) {
    const auto found = chunks_.find(clipName);
    return found == chunks_.end() ? nullptr : found->second.get();
}

AudioSource& SdlMixerAudio::AddSource(SceneObject& /*owner*/) {
    const int index = static_cast<int>(sources_.size());
    if (deviceOpen_ && index >= allocatedChannels_)
        allocatedChannels_ = mixer_->allocateChannels(std::max(index + 1, allocatedChannels_ * 2));
    sources_.push_back(std::make_unique<Source>(*this, index));
    return *sources_.back();
}

void SdlMixerAudio::Play(Source& source) {
    if (source.clip().empty()) return;
    PlayLogEntry record{source.clip(), source.volume(), 0, 0.0, source.index()};
    if (options_.clock) {
        record.frame = options_.clock->FrameCount();
        record.time = options_.clock->RealTime();
    }
    if (plays_.size() == kPlayLogSize) plays_.pop_front();
    plays_.push_back(std::move(record));
    ++playCount_;

    // Asked for before the device is open: open it and wait for it rather
    // than drop the sound, so that every Play sounds as it would have with
    // the device opened at once. The device is normally ready a few frames
    // after the first, while the title screen is still building up, so
    // nothing waits.
    if (!deviceOpen_) FinishOpening();
    if (!deviceOpen_) return;
    Mix_Chunk* chunk = FindChunk(source.clip());
    if (!chunk) return;  // reported when loading or naming the clip
    mixer_->haltChannel(source.index());
    mixer_->volume(source.index(), source.MixerVolume());
    if (mixer_->playChannel(source.index(), chunk, 0) < 0)
        log_.Debug("Sound clip \"" + source.clip() + "\" cannot be played: " + Mix_GetError());
}

bool SdlMixerAudio::IsPlaying(std::size_t sourceIndex) const {
    if (!deviceOpen_ || sourceIndex >= sources_.size()) return false;
    return mixer_->playing(static_cast<int>(sourceIndex)) != 0;
}

}  // namespace residue
