#include "SoundClips.h"

#include "sound/SoundEffectNames.h"

namespace residue::sounds {
namespace {

// Equal-tempered pitches used below (Hz).
constexpr double G4 = 392.00;
constexpr double C5 = 523.25;
constexpr double E5 = 659.26;
constexpr double G5 = 783.99;
constexpr double A5 = 880.00;
constexpr double C6 = 1046.50;
constexpr double E6 = 1318.51;
constexpr double G6 = 1567.98;

Tone Note(double start, double duration, double frequency, double amplitude, Timbre timbre,
          double decay, double release) {
    return Tone{start, duration, frequency, frequency, amplitude, timbre, 0.006, decay, release};
}

Tone Glide(double start, double duration, double from, double to, double amplitude, Timbre timbre,
           double decay) {
    return Tone{start, duration, from, to, amplitude, timbre, 0.004, decay, duration * 0.4};
}

std::vector<ClipSpec> MakeClips() {
    using enum Timbre;
    return {
        // Moving to another screen: a soft upward "pop" with an octave below it.
        {kChangeMenuPageSound.file, 0.20, 0.50, 6000,
         {Glide(0.0, 0.17, 520, 800, 1.0, Bell, 14), Glide(0.0, 0.17, 260, 400, 0.35, Sine, 14)}},
        // Switching a small toggle: a short, light tick.
        {kChangeSmallButtonActivitySound.file, 0.09, 0.42, 7000,
         {Note(0.0, 0.08, E6, 1.0, Sine, 45, 0.04), Note(0.0, 0.05, E6 * 2, 0.12, Sine, 70, 0.03)}},
        // Going back: the menu pop turned downwards.
        {kClickBackSound.file, 0.16, 0.48, 6000,
         {Glide(0.0, 0.15, 700, 450, 1.0, Bell, 16), Glide(0.0, 0.15, 350, 225, 0.3, Sine, 16)}},
        // A right answer: bright rising two-note chime, a fifth up.
        {kCorrectAnswerSound.file, 0.50, 0.62, 9000,
         {Note(0.0, 0.14, C6, 0.8, Bell, 10, 0.05), Note(0.10, 0.40, G6, 0.9, Bell, 6, 0.22),
          Note(0.10, 0.40, G5, 0.25, Sine, 6, 0.22)}},
        // A wrong answer: a soft, low, slightly beating buzz that sinks a little.
        {kIncorrectAnswerSound.file, 0.40, 0.55, 1400,
         {Tone{0.0, 0.38, 164.8, 146.8, 1.0, Reed, 0.012, 3, 0.14},
          Tone{0.0, 0.38, 166.2, 148.1, 0.7, Reed, 0.012, 3, 0.14}}},
        // End of a quiz: a gentle rising arpeggio that rings out.
        {kEndOfLevelSound.file, 1.00, 0.58, 8000,
         {Note(0.00, 0.30, C5, 0.6, Bell, 6, 0.12), Note(0.12, 0.30, E5, 0.6, Bell, 6, 0.12),
          Note(0.24, 0.30, G5, 0.6, Bell, 6, 0.12), Note(0.36, 0.64, C6, 0.75, Bell, 4, 0.35)}},
        // End of a quiz without a wrong answer: a short fanfare landing on a full chord.
        {kEndOfLevelHighScoreSound.file, 1.35, 0.62, 5000,
         {Note(0.00, 0.13, G4, 0.55, Brass, 4, 0.05), Note(0.12, 0.13, C5, 0.55, Brass, 4, 0.05),
          Note(0.24, 0.13, E5, 0.55, Brass, 4, 0.05), Note(0.36, 0.99, G5, 0.5, Brass, 2.2, 0.45),
          Note(0.36, 0.99, C5, 0.4, Brass, 2.2, 0.45), Note(0.36, 0.99, E5, 0.35, Brass, 2.2, 0.45),
          Note(0.36, 0.99, C6, 0.35, Bell, 3, 0.45), Note(0.36, 0.60, A5 * 2, 0.06, Sine, 8, 0.3)}},
        // Turning a scroller page: a quick airy flick (played quietly by the pager).
        {kChangeScrollerPageSound.file, 0.10, 0.50, 7000,
         {Glide(0.0, 0.09, 900, 1250, 1.0, Sine, 30), Glide(0.0, 0.07, 1800, 2500, 0.15, Sine, 40)}},
    };
}

}  // namespace

const std::vector<ClipSpec>& AppClips() {
    static const std::vector<ClipSpec> clips = MakeClips();
    return clips;
}

}  // namespace residue::sounds
