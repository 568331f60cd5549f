/*
 * Runs the SDL_mixer audio service on SDL's dummy driver, so plays, channels, volumes and reports
 * can be checked without sound hardware. SetUp writes two tones into a temporary folder, and Make
 * builds the service over them with the fixture's log and stepped clock. Tests add sources to a
 * shared owner object, set a clip and volume, call Play and read the outcome from IsPlaying,
 * plays() and the recorded log. Sources are numbered in the order they are added, and source i is
 * expected on mixer channel i. A background opening must be started, then taken over by Poll,
 * FinishOpening or Play.
 */
#include "host/services/SdlMixerAudio.h"

// SDL's own include folder is private to the host library; the system path reaches it.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>

#include "TempFolder.h"
#include "TestHost.h"

namespace residue {
namespace {

using testing::LogLevel;

// A mono 16-bit PCM WAV file of a quiet tone.
void WriteTone(const std::filesystem::path& file, double seconds) {
    const std::uint32_t rate = 22050;
    // Two seconds at 22050 Hz give 44100 samples, which is 88200 bytes of sound data.
    const auto samples = static_cast<std::uint32_t>(rate * seconds);
    std::string bytes;
    // WAV numbers are little-endian, so the lowest byte goes out first whatever the byte order of
    // the machine running the test.
    auto put32 = [&bytes](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto put16 = [&bytes](std::uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus two bytes per sample.
    put32(36 + samples * 2);
    bytes += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    // Bytes per second: one channel of two-byte samples. It must agree with the rate, the frame
    // size of 2 and the 16 bits written around it.
    put32(rate * 2);
    put16(2);
    put16(16);
    bytes += "data";
    put32(samples * 2);
    // The peak of 2000 is far below the 16-bit limit of 32767, so the cast cannot overflow. A step
    // of 0.05 radians per sample makes a tone of about 175 Hz.
    for (std::uint32_t i = 0; i < samples; ++i)
        put16(static_cast<std::uint16_t>(static_cast<std::int16_t>(2000 * std::sin(i * 0.05))));
    testing::WriteBytes(file, bytes);
}

class SdlMixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver that the environment already names. This has to run
        // before the service opens SDL audio, since SDL reads the variable then.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        std::filesystem::create_directories(folder / "sounds");
        // Two seconds are long enough that a clip started by Play is still sounding when the test
        // asks IsPlaying just afterwards.
        WriteTone(folder / "sounds/click.wav", 2.0);
        WriteTone(folder / "sounds/back.wav", 2.0);
    }

    std::unique_ptr<SdlMixerAudio> Make(bool openDevice, SdlMixerAudio::ClipPaths clips = {},
                                        bool inBackground = false) {
        // An empty list stands for the two default clips, so a test cannot use Make to ask for a
        // service with no clips at all.
        if (clips.empty()) clips = {{"Click", "sounds/click.wav"}, {"Back", "sounds/back.wav"}};
        SdlMixerAudio::Options options;
        options.openDevice = openDevice;
        // The service gets a pointer to the fixture's clock. Tests keep the service in a local
        // variable, so it is gone before the clock and log members are destroyed.
        options.clock = &clock;
        options.openInBackground = inBackground;
        options.module = RESIDUE_SOUND_MODULE;
        return std::make_unique<SdlMixerAudio>(folder.path(), std::move(clips), log, options);
    }
    std::unique_ptr<SdlMixerAudio> MakeInBackground(SdlMixerAudio::ClipPaths clips = {}) {
        auto audio = Make(true, std::move(clips), true);
        // Building with openInBackground does not open anything yet; the work begins with this
        // call. The service comes back while the opening may still be running.
        audio->StartOpening();
        return audio;
    }

    testing::TempFolder folder;
    testing::RecordingLog log;
    testing::SteppedClock clock;
    Scene scene;
    // Must stay below scene, because members are initialised in the order they are declared and
    // this one is created by the scene.
    SceneObject& owner = scene.CreateObject("Controller", nullptr);
};

TEST_F(SdlMixerAudioTest, PlaysAreLoggedWithClipVolumeAndFrame) {
    auto audio = Make(true);
    ASSERT_TRUE(audio->deviceOpen());
    AudioSource& source = audio->AddSource(owner);
    source.SetClip("Click");
    source.SetVolume(0.5f);
    // Two steps before the play make the expected frame 2, which an entry with a frame left at
    // zero could not match.
    clock.Step();
    clock.Step();
    source.Play();
    EXPECT_TRUE(audio->IsPlaying(0));

    ASSERT_EQ(audio->plays().size(), 1u);
    const PlayLogEntry& entry = audio->plays()[0];
    EXPECT_EQ(entry.clip, "Click");
    EXPECT_FLOAT_EQ(entry.volume, 0.5f);
    EXPECT_EQ(entry.frame, 2u);
    EXPECT_DOUBLE_EQ(entry.time, clock.RealTime());
    EXPECT_EQ(entry.source, 0);
    EXPECT_TRUE(log.records.empty());
}

// A long run plays sounds without end; its log keeps only the latest plays.
TEST_F(SdlMixerAudioTest, PlayLogStaysBoundedOverLongRuns) {
    auto audio = Make(false);
    AudioSource& source = audio->AddSource(owner);
    source.SetClip("Click");
    // Three more than a whole multiple, so the run does not end exactly when the log has been
    // filled a whole number of times.
    const std::size_t plays = 5 * SdlMixerAudio::kPlayLogSize + 3;
    for (std::size_t i = 0; i < plays; ++i) {
        clock.Step();
        source.Play();
    }
    EXPECT_EQ(audio->plays().size(), SdlMixerAudio::kPlayLogSize);
    EXPECT_EQ(audio->playCount(), plays);
    EXPECT_EQ(audio->plays().back().frame, plays) << "the newest play is kept";
    // Play number n happens in frame n, since the clock steps once before each. With a log size of
    // 4 there would be 23 plays, and frames 20 to 23 would remain.
    EXPECT_EQ(audio->plays().front().frame, plays - SdlMixerAudio::kPlayLogSize + 1);
}

TEST_F(SdlMixerAudioTest, ManySourcesSoundAtOnce) {
    auto audio = Make(true);
    ASSERT_TRUE(audio->deviceOpen());
    // More sources than the mixer's default eight channels.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) sources.push_back(&audio->AddSource(owner));
    for (std::size_t i = 0; i < sources.size(); ++i) {
        sources[i]->SetClip(i % 2 ? "Click" : "Back");
        sources[i]->Play();
    }
    // Checked after every source has started, so a later play that took over the channel of an
    // earlier one would show up here.
    for (std::size_t i = 0; i < sources.size(); ++i) EXPECT_TRUE(audio->IsPlaying(i)) << i;
    ASSERT_EQ(audio->plays().size(), 12u);
    // The last index, 11, is odd and therefore got "Click"; this ties the log's source number to
    // the order of AddSource.
    EXPECT_EQ(audio->plays()[11].source, 11);
    EXPECT_EQ(audio->plays()[11].clip, "Click");
}

TEST_F(SdlMixerAudioTest, PlayingAgainRestartsAndLogsEachPlay) {
    auto audio = Make(true);
    AudioSource& source = audio->AddSource(owner);
    source.SetClip("Click");
    source.Play();
    // The first play is still sounding here. The second one reuses the source's channel, yet it
    // counts as a play of its own in the log.
    source.Play();
    EXPECT_TRUE(audio->IsPlaying(0));
    EXPECT_EQ(audio->plays().size(), 2u);
}

TEST_F(SdlMixerAudioTest, VolumeIsHeldBetweenZeroAndOne) {
    auto audio = Make(true);
    AudioSource& source = audio->AddSource(owner);
    source.SetClip("Back");
    // NaN is in the list because every ordered comparison with it is false, so a plain clamp would
    // let it through. It has to come out as 0, like a negative volume.
    for (float volume : {2.0f, -1.0f, 0.25f, std::nanf("")}) {
        source.SetVolume(volume);
        source.Play();
    }
    ASSERT_EQ(audio->plays().size(), 4u);
    EXPECT_FLOAT_EQ(audio->plays()[0].volume, 1.0f);
    EXPECT_FLOAT_EQ(audio->plays()[1].volume, 0.0f);
    EXPECT_FLOAT_EQ(audio->plays()[2].volume, 0.25f);
    EXPECT_FLOAT_EQ(audio->plays()[3].volume, 0.0f);
}

TEST_F(SdlMixerAudioTest, SourceWithoutClipPlaysNothing) {
    auto audio = Make(true);
    audio->AddSource(owner).Play();
    // A source with no clip name leaves no log entry, unlike a named clip that cannot be found or
    // loaded, which is still logged as a play.
    EXPECT_TRUE(audio->plays().empty());
    EXPECT_FALSE(audio->IsPlaying(0));
}

TEST_F(SdlMixerAudioTest, MissingClipFileIsReportedOnceAndNotFatal) {
    auto audio = Make(true, {{"Click", "sounds/click.wav"}, {"Gone", "sounds/gone.wav"}});
    // The warning is already there before any source exists, so clip files are looked at while the
    // service is being built and not at the first play.
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, LogLevel::Warning);
    EXPECT_NE(log.records[0].message.find("gone.wav"), std::string::npos);
    AudioSource& source = audio->AddSource(owner);
    source.SetClip("Gone");
    source.Play();
    source.Play();
    EXPECT_FALSE(audio->IsPlaying(0));
    // Both plays are logged though nothing sounds: the play log records what was asked for. The
    // warning count below stays at one even after two attempts.
    EXPECT_EQ(audio->plays().size(), 2u);
    EXPECT_EQ(log.records.size(), 1u);
}

TEST_F(SdlMixerAudioTest, UnknownClipNameIsReportedOnce) {
    auto audio = Make(true);
    AudioSource& a = audio->AddSource(owner);
    AudioSource& b = audio->AddSource(owner);
    a.SetClip("NoSuchClip");
    b.SetClip("NoSuchClip");
    a.Play();
    // Two SetClip calls and one Play all use the same unknown name, and together they may produce
    // a single record.
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_NE(log.records[0].message.find("NoSuchClip"), std::string::npos);
    EXPECT_EQ(audio->plays().size(), 1u);
}

TEST_F(SdlMixerAudioTest, WithoutADeviceItRunsSilentlyAndStillLogs) {
    auto audio = Make(false, {{"Click", "sounds/click.wav"}, {"Gone", "sounds/gone.wav"}});
    EXPECT_FALSE(audio->deviceOpen());
    ASSERT_EQ(log.records.size(), 1u) << "the missing file is still reported";
    AudioSource& source = audio->AddSource(owner);
    source.SetClip("Click");
    source.SetVolume(0.75f);
    source.Play();
    EXPECT_FALSE(audio->IsPlaying(0));
    ASSERT_EQ(audio->plays().size(), 1u);
    EXPECT_EQ(audio->plays()[0].clip, "Click");
    EXPECT_FLOAT_EQ(audio->plays()[0].volume, 0.75f);
}

TEST_F(SdlMixerAudioTest, CanBeMadeAgainAfterClosing) {
    for (int round = 0; round < 2; ++round) {
        // The service is destroyed at the end of each round. The second round can open the device
        // only if the first one closed it properly.
        auto audio = Make(true);
        ASSERT_TRUE(audio->deviceOpen()) << round;
        AudioSource& source = audio->AddSource(owner);
        source.SetClip("Click");
        source.Play();
        EXPECT_TRUE(audio->IsPlaying(0)) << round;
    }
}

TEST_F(SdlMixerAudioTest, OpenedInBackgroundItIsTakenOverByPoll) {
    auto audio = MakeInBackground();
    // Up to 10000 rounds with a pause of at least 1 ms bound the wait near 10 s. The pause is
    // skipped once Poll has taken the device over.
    for (int i = 0; i < 10000 && audio->opening(); ++i) {
        audio->Poll();
        if (audio->opening()) SDL_Delay(1);
    }
    ASSERT_FALSE(audio->opening()) << "the device was not taken over within 10 s";
    EXPECT_TRUE(audio->deviceOpen());
    AudioSource& source = audio->AddSource(owner);
    source.SetClip("Click");
    source.Play();
    EXPECT_TRUE(audio->IsPlaying(0));
    EXPECT_TRUE(log.records.empty());
}

TEST_F(SdlMixerAudioTest, SourcesMadeWhileOpeningGetTheirChannelsAndVolumes) {
    auto audio = MakeInBackground();
    // More sources than the mixer's default eight channels, each with its own volume.
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 12; ++i) {
        // Sources may be added and set up before there is a device, so their channels and volumes
        // have to be applied at the takeover.
        sources.push_back(&audio->AddSource(owner));
        sources.back()->SetClip("Click");
        sources.back()->SetVolume(static_cast<float>(i) / 16.0f);
    }
    audio->FinishOpening();
    ASSERT_TRUE(audio->deviceOpen());
    // Passing -1 asks for a channel's volume without changing it. MIX_MAX_VOLUME is 128, so source
    // i should stand at 8 * i: source 3 at 24, source 11 at 88.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(Mix_Volume(i, -1), std::lround(i / 16.0 * MIX_MAX_VOLUME)) << i;
    for (AudioSource* source : sources) source->Play();
    for (std::size_t i = 0; i < sources.size(); ++i) EXPECT_TRUE(audio->IsPlaying(i)) << i;
}

TEST_F(SdlMixerAudioTest, PlayBeforeTheDeviceIsReadyWaitsForItAndSounds) {
    auto audio = MakeInBackground();
    AudioSource& source = audio->AddSource(owner);
    source.SetClip("Back");
    source.SetVolume(0.5f);
    // No Poll or FinishOpening comes first: Play itself waits for the opening and takes it over,
    // so the sound is late instead of lost.
    source.Play();
    EXPECT_FALSE(audio->opening());
    EXPECT_TRUE(audio->deviceOpen());
    EXPECT_TRUE(audio->IsPlaying(0));
    EXPECT_EQ(Mix_Volume(0, -1), std::lround(0.5 * MIX_MAX_VOLUME));
    ASSERT_EQ(audio->plays().size(), 1u);
    EXPECT_EQ(audio->plays()[0].clip, "Back");
}

TEST_F(SdlMixerAudioTest, WhatTheBackgroundOpeningFoundIsReportedOnTheCallersThread) {
    auto audio = MakeInBackground({{"Click", "sounds/click.wav"}, {"Gone", "sounds/gone.wav"}});
    // The opening thread never writes to the log; the report comes with the takeover.
    EXPECT_TRUE(log.records.empty());
    audio->FinishOpening();
    ASSERT_EQ(log.records.size(), 1u);
    EXPECT_EQ(log.records[0].level, LogLevel::Warning);
    EXPECT_NE(log.records[0].message.find("gone.wav"), std::string::npos);
    // Calling either function again after the takeover must be harmless and must not repeat the
    // warning.
    audio->FinishOpening();
    audio->Poll();
    EXPECT_EQ(log.records.size(), 1u) << "reported once";
}

TEST_F(SdlMixerAudioTest, ClosingWhileStillOpeningWaitsForTheOpeningAndClosesCleanly) {
    for (int round = 0; round < 3; ++round) {
        auto audio = MakeInBackground({{"Click", "sounds/click.wav"}, {"Gone", "sounds/gone.wav"}});
        // The service is destroyed right here, perhaps with its opening still running. The
        // destructor has to wait for that work and pass on its warning, which gives the three
        // records counted below.
        audio->AddSource(owner).SetClip("Click");
    }
    // Each round's missing file was still reported, and the device can be opened again.
    EXPECT_EQ(log.records.size(), 3u);
    auto audio = Make(true);
    EXPECT_TRUE(audio->deviceOpen());
}

TEST_F(SdlMixerAudioTest, WithoutItsSoundModuleItRunsSilentlyAndSaysSoOnce) {
    // Two ways to fail: a path with no file, and a file that exists but is not a loadable library.
    for (const std::filesystem::path& module : {folder / "absent.so", folder / "sounds/click.wav"}) {
        log.records.clear();
        // Built by hand because Make fills in the real sound module.
        SdlMixerAudio::Options options;
        options.clock = &clock;
        options.module = module;
        SdlMixerAudio audio(folder.path(), {{"Click", "sounds/click.wav"}}, log, options);
        EXPECT_FALSE(audio.deviceOpen());
        ASSERT_EQ(log.records.size(), 1u) << module;
        EXPECT_EQ(log.records[0].level, LogLevel::Warning);
        EXPECT_NE(log.records[0].message.find("No sound: the sound module cannot be loaded"), std::string::npos)
            << log.records[0].message;
        AudioSource& source = audio.AddSource(owner);
        source.SetClip("Click");
        source.Play();
        EXPECT_FALSE(audio.IsPlaying(0));
        EXPECT_EQ(audio.plays().size(), 1u);
    }
}

TEST_F(SdlMixerAudioTest, ABackgroundOpeningWaitsForItsStartAndAFirstPlayStartsIt) {
    auto audio = Make(true, {}, true);
    AudioSource& source = audio->AddSource(owner);
    source.SetClip("Click");
    // The pause gives an opening that wrongly began by itself time to finish, and the Poll after
    // it would then take the device over.
    SDL_Delay(50);
    audio->Poll();
    // False both before a start and after a takeover, so deviceOpen in the next check is what
    // tells the two apart.
    EXPECT_FALSE(audio->opening());
    EXPECT_FALSE(audio->deviceOpen()) << "opened before it was started";
    source.Play();
    EXPECT_TRUE(audio->deviceOpen());
    EXPECT_TRUE(audio->IsPlaying(0));
}

TEST_F(SdlMixerAudioTest, ABackgroundOpeningNeverStartedOpensNothing) {
    {
        // The missing file serves as a detector: had the opening run at any time, even in the
        // destructor, its warning would be in the log.
        auto audio = Make(true, {{"Click", "sounds/click.wav"}, {"Gone", "sounds/gone.wav"}}, true);
        audio->AddSource(owner).SetClip("Click");
    }
    EXPECT_TRUE(log.records.empty());
    // The audio system was never started, so a device opens now as on a first start.
    auto audio = Make(true);
    EXPECT_TRUE(audio->deviceOpen());
}

}  // namespace
}  // namespace residue
