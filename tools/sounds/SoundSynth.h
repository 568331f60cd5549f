#pragma once

#include <string_view>
#include <vector>

namespace residue::sounds {

inline constexpr int kSampleRate = 44100;

enum class Timbre {
    Sine,   // a pure tone
    Bell,   // fundamental with quickly fading upper partials: bright, glassy
    Reed,   // odd partials falling off fast: a soft, round buzz
    Brass,  // full harmonic series with a gentle vibrato: a warm fanfare voice
};

// One note of a clip. Frequencies glide exponentially from `frequency` to
// `endFrequency` over the note. The envelope rises over `attack`, falls
// exponentially at `decayPerSecond`, and is eased to silence over `release`
// at the end of the note, so every note ends exactly at zero.
struct Tone {
    double start = 0;
    double duration = 0.1;
    double frequency = 440;
    double endFrequency = 440;
    double amplitude = 0.5;
    Timbre timbre = Timbre::Sine;
    double attack = 0.005;
    double decayPerSecond = 0;
    double release = 0.02;
};

struct ClipSpec {
    std::string_view name;  // file name without ".wav"
    double length;          // seconds, at least the end of the last note
    double peak;            // the loudest sample after normalising, 0..1
    double lowPassHz;       // smooths the mix; 0 leaves it as it is
    std::vector<Tone> tones;
};

// Renders a clip at kSampleRate as samples in -1..1, normalised to the
// clip's peak, with short fades at both ends so playback never clicks.
std::vector<float> RenderClip(const ClipSpec& clip);

}  // namespace residue::sounds
