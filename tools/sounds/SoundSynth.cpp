/*
 * Renders a clip by additive synthesis. RenderClip mixes every tone into one buffer of doubles,
 * smooths it, fades its ends, then scales it to the requested peak and converts to float. The
 * order matters: filtering after the fade would disturb the silent ends, and the peak can only be
 * measured once filter and fade have changed the levels.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace residue::sounds {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kEdgeFade = 0.004;  // seconds of fade at the clip's start and end

// Amplitude of partial n (1 = fundamental) at time t into the note.
double Partial(Timbre timbre, int n, double t) {
    switch (timbre) {
        case Timbre::Sine:
            return n == 1 ? 1.0 : 0.0;
        case Timbre::Bell:
            // Upper partials fade faster than the fundamental, as a struck bar does.
            if (n == 1) return 1.0;
            if (n == 2) return 0.35 * std::exp(-t * 18.0);
            if (n == 3) return 0.18 * std::exp(-t * 30.0);
            return 0.0;
        case Timbre::Reed:
            // Odd partials weigh 1, 1/9, 1/25 and 1/49.
            return n % 2 == 1 && n <= 7 ? 1.0 / (n * n) : 0.0;
        case Timbre::Brass:
            return n <= 6 ? 1.0 / (n * 1.6) : 0.0;
    }
    return 0.0;
}

// Multiplies a linear attack, a decay running from the note's start, and a closing ease. With a
// duration of 0.14 and a release of 0.05, the ease at t = 0.115 is 0.5. A zero attack or release
// skips its division.
double Envelope(const Tone& tone, double t) {
    double level = tone.attack > 0 ? std::min(1.0, t / tone.attack) : 1.0;
    level *= std::exp(-t * tone.decayPerSecond);
    const double untilEnd = tone.duration - t;
    if (tone.release > 0 && untilEnd < tone.release) {
        // Raised-cosine ease to silence.
        level *= 0.5 - 0.5 * std::cos(std::numbers::pi * std::max(0.0, untilEnd) / tone.release);
    }
    return level;
}

// Adds to the mix, so notes may overlap; samples past the buffer's end are dropped.
void AddTone(const Tone& tone, std::vector<double>& mix) {
    const auto first = static_cast<std::size_t>(std::lround(tone.start * kSampleRate));
    const auto count = static_cast<std::size_t>(std::lround(tone.duration * kSampleRate));
    const double ratio = tone.endFrequency / tone.frequency;
    double phase = 0;
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Equal times give equal pitch ratios: a glide from 520 to 800 Hz passes about 645 Hz
        // halfway, not 660.
        double frequency = tone.frequency * std::pow(ratio, t / tone.duration);
        if (tone.timbre == Timbre::Brass) frequency *= 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t);
        double value = 0;
        for (int n = 1; n <= 7; ++n) {
            const double a = Partial(tone.timbre, n, t);
            if (a != 0.0) value += a * std::sin(phase * n);
        }
        mix[first + i] += tone.amplitude * Envelope(tone, t) * value;
        // Accumulating the phase keeps the wave continuous while the frequency changes. Wrapping
        // at a full turn is harmless because partials are whole multiples.
        phase = std::fmod(phase + kTwoPi * frequency / kSampleRate, kTwoPi);
    }
}

// A two-pole low-pass (two one-pole stages), enough to take the edge off.
void LowPass(std::vector<double>& mix, double cutoffHz) {
    const double k = 1.0 - std::exp(-kTwoPi * cutoffHz / kSampleRate);
    double a = 0;
    double b = 0;
    for (double& s : mix) {
        a += k * (s - a);
        // The second stage takes the first stage's updated output.
        b += k * (a - b);
        s = b;
    }
}

}  // namespace

std::vector<float> RenderClip(const ClipSpec& clip) {
    std::vector<double> mix(static_cast<std::size_t>(std::lround(clip.length * kSampleRate)), 0.0);
    for (const Tone& tone : clip.tones) AddTone(tone, mix);
    if (clip.lowPassHz > 0) LowPass(mix, clip.lowPassHz);

    // 0.004 s is 176 samples. The gain starts at 0, so the first and last samples become exactly
    // zero.
    const auto fade = static_cast<std::size_t>(kEdgeFade * kSampleRate);
    for (std::size_t i = 0; i < fade && i < mix.size(); ++i) {
        const double gain = static_cast<double>(i) / fade;
        mix[i] *= gain;
        mix[mix.size() - 1 - i] *= gain;
    }
    double loudest = 0;
    for (double s : mix) loudest = std::max(loudest, std::abs(s));
    // A silent clip gets gain 0 instead of a division by zero.
    const double gain = loudest > 0 ? clip.peak / loudest : 0.0;

    std::vector<float> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [gain](double s) { return static_cast<float>(s * gain); });
    return samples;
}

}  // namespace residue::sounds
