/*
 * Checks the app's clips by rendering them and measuring the samples: peak levels over a window
 * for loudness and silence, and zero crossings for pitch. Names and count are compared with the
 * shared effect list, so the generator and the app cannot drift apart unnoticed. The last test
 * reads an encoded WAV byte by byte through two small little-endian readers.
 */
#include "SoundClips.h"
#include "SoundSynth.h"
#include "WavWriter.h"
#include "sound/SoundEffectNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>

namespace residue::sounds {
namespace {

// The reference stays valid because AppClips keeps its list for the whole run. An unknown name
// throws, so the test fails with that name in the message.
const ClipSpec& Clip(std::string_view name) {
    for (const ClipSpec& clip : AppClips()) {
        if (clip.name == name) return clip;
    }
    throw std::runtime_error("no clip " + std::string(name));
}

// A window reaching past the end is cut short, and an empty one gives 0.
double Peak(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double peak = 0;
    for (std::size_t i = from; i < to && i < s.size(); ++i) peak = std::max(peak, double(std::abs(s[i])));
    return peak;
}

// Rising zero crossings per second over a window: the pitch of a simple tone.
double CrossingRate(const std::vector<float>& s, double fromSeconds, double toSeconds) {
    const auto from = static_cast<std::size_t>(fromSeconds * kSampleRate);
    const auto to = std::min(s.size(), static_cast<std::size_t>(toSeconds * kSampleRate));
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        // Counts one upward step per cycle. A sample of exactly zero counts once, since the next
        // step no longer starts below zero.
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    }
    return crossings / (double(to - from) / kSampleRate);
}

TEST(SoundClips, TheEightEffectsExistOnce) {
    std::set<std::string_view> names;
    for (const ClipSpec& clip : AppClips()) names.insert(clip.name);
    EXPECT_EQ(names, (std::set<std::string_view>{"changeMenuPage", "changeSmallButtonActivity", "clickBack",
                                                 "correctAnswer", "incorrectAnswer", "endOfLevel",
                                                 "endOfLevelHighScore", "changeScrollerPage"}));
}

// The app finds each effect in the scene by the file the shared list names.
TEST(SoundClips, EveryEffectOfTheSharedListIsWritten) {
    std::set<std::string_view> names;
    for (const ClipSpec& clip : AppClips()) names.insert(clip.name);
    for (const residue::SoundEffectName& effect : residue::kSoundEffectNames)
        EXPECT_TRUE(names.contains(effect.file)) << effect.file;
    // A set hides repeats, so the sizes are compared as well: a duplicate or surplus clip makes
    // them differ.
    EXPECT_EQ(AppClips().size(), residue::kSoundEffectNames.size());
}

// Short, soft (well below full scale) and silent at both ends, so starting or
// cutting a clip never clicks.
TEST(SoundClips, EveryClipIsShortSoftAndStartsAndEndsInSilence) {
    for (const ClipSpec& clip : AppClips()) {
        const std::vector<float> s = RenderClip(clip);
        const double seconds = double(s.size()) / kSampleRate;
        EXPECT_GT(seconds, 0.05) << clip.name;
        EXPECT_LT(seconds, 1.5) << clip.name;
        const double peak = Peak(s, 0, s.size());
        EXPECT_GT(peak, 0.3) << clip.name;
        // The small allowance covers rounding when the scaled samples become floats.
        EXPECT_LE(peak, 0.7 + 1e-6) << clip.name;
        EXPECT_EQ(s.front(), 0.0f) << clip.name;
        EXPECT_LT(std::abs(s.back()), 1e-4) << clip.name;
        // Integer division gives 44 samples. The edge fade has only reached a gain of 43/176,
        // about 0.24, by then, which helps keep the opening under a tenth of the peak.
        const std::size_t ms = kSampleRate / 1000;
        EXPECT_LT(Peak(s, 0, ms), 0.1 * peak) << clip.name << " starts abruptly";
        EXPECT_LT(Peak(s, s.size() - ms, s.size()), 0.02 * peak) << clip.name << " ends abruptly";
        for (const Tone& tone : clip.tones) {
            // The renderer drops whatever runs past the clip's length, so an overlong note would
            // lose its release. The slack absorbs rounding in sums such as 0.36 + 0.64.
            EXPECT_LE(tone.start + tone.duration, clip.length + 1e-9) << clip.name << " has a note cut off";
        }
    }
}

TEST(SoundClips, RenderingIsDeterministic) {
    for (const ClipSpec& clip : AppClips()) {
        EXPECT_EQ(EncodeWav(RenderClip(clip), kSampleRate), EncodeWav(RenderClip(clip), kSampleRate)) << clip.name;
    }
}

TEST(SoundClips, CorrectRisesAndIncorrectIsLow) {
    const std::vector<float> correct = RenderClip(Clip("correctAnswer"));
    // The windows isolate the notes: the second starts at 0.10 s and the first ends at 0.14 s. The
    // expected ratio is 1567.98 / 1046.50, about 1.5, comfortably above 1.3.
    const double first = CrossingRate(correct, 0.01, 0.09);
    const double second = CrossingRate(correct, 0.20, 0.40);
    EXPECT_GT(second, first * 1.3);

    const std::vector<float> incorrect = RenderClip(Clip("incorrectAnswer"));
    // Both tones sink from about 165 to 147 Hz, which lies between the two bounds.
    EXPECT_LT(CrossingRate(incorrect, 0.02, 0.30), 300.0);
    EXPECT_GT(CrossingRate(incorrect, 0.02, 0.30), 100.0);
}

TEST(SoundClips, PureToneHasItsPitch) {
    // A cutoff of 0 skips the filter and equal frequencies mean no glide. The 0.4 s window holds
    // 176 cycles, and one miscounted crossing shifts the rate by 2.5 Hz, so the tolerance allows
    // two.
    const ClipSpec a4{"a4", 0.5, 0.5, 0, {Tone{0.0, 0.5, 440, 440, 1.0, Timbre::Sine, 0.005, 0, 0.02}}};
    EXPECT_NEAR(CrossingRate(RenderClip(a4), 0.05, 0.45), 440.0, 5.0);
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    // The top byte is made unsigned before shifting, since a value of 128 or more would not fit a
    // signed int after a shift by 24.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}
std::uint16_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(WavWriter, WritesA16BitMonoPcmHeaderAndClampsSamples) {
    const std::vector<std::uint8_t> b = EncodeWav({0.0f, 1.0f, -1.0f, 2.0f, -0.5f}, kSampleRate);
    ASSERT_EQ(b.size(), 44u + 10u);
    EXPECT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
    // The RIFF size leaves out its own tag and size field: 54 - 8 = 46.
    EXPECT_EQ(U32(b, 4), 36u + 10u);
    EXPECT_EQ(std::string(b.begin() + 8, b.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1);  // PCM
    EXPECT_EQ(U16(b, 22), 1);  // mono
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U32(b, 28), 88200u);
    EXPECT_EQ(U16(b, 32), 2);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(std::string(b.begin() + 36, b.begin() + 40), "data");
    EXPECT_EQ(U32(b, 40), 10u);
    EXPECT_EQ(static_cast<std::int16_t>(U16(b, 44)), 0);
    EXPECT_EQ(static_cast<std::int16_t>(U16(b, 46)), 32767);
    EXPECT_EQ(static_cast<std::int16_t>(U16(b, 48)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(U16(b, 50)), 32767);  // clamped
    // -0.5 x 32767 is -16383.5, which rounds away from zero.
    EXPECT_EQ(static_cast<std::int16_t>(U16(b, 52)), -16384);
}

}  // namespace
}  // namespace residue::sounds
