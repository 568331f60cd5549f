#pragma once

// The intervals of a simulated clock's frames: one fixed time, seeded random
// times between two bounds, or a list played over and over. A real window's
// frames are never evenly spaced; a clock driven by such a pattern shows the
// races between timed steps that a perfect 1/30 s clock hides.
//
// Spelled as the command line takes it:
//   fixed:SECONDS            every frame lasts SECONDS
//   jitter:SEED:MIN:MAX      each frame lasts a random time in [MIN, MAX]
// and, read from a file, a list of intervals in seconds separated by white
// space or new lines ('#' starts a comment that runs to the end of the line).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SeededGenerator.h"

namespace residue {

class FrameTimes {
public:
    // Shortest and longest frame a pattern may hold, in seconds.
    static constexpr float kShortest = 0.001f;
    static constexpr float kLongest = 1.0f;

    static FrameTimes Fixed(float seconds);
    static FrameTimes Jitter(std::uint64_t seed, float shortest, float longest);
    // Plays the intervals in order, then again from the first.
    static FrameTimes Cycle(std::vector<float> intervals);

    // The next frame's interval.
    float Next();

private:
    FrameTimes() : random_(0) {}
    std::vector<float> cycle_;
    std::size_t next_ = 0;
    bool jitter_ = false;
    float shortest_ = 0.0f, longest_ = 0.0f;
    SeededGenerator random_;
};

struct ParsedFrameTimes {
    std::optional<FrameTimes> times;
    std::string error;  // one plain line when the text is not a pattern
};

// "fixed:..." or "jitter:...". Anything else is not a pattern of this form
// (the command line then takes it for a file): no times and no error.
ParsedFrameTimes ParseFrameTimesSpec(std::string_view spec);
// The text of a file of intervals.
ParsedFrameTimes ParseFrameTimesList(std::string_view text);

}  // namespace residue
