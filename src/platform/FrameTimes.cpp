/*
 * Turns a command-line spec or a file's text into a frame-time pattern and plays that pattern back
 * one interval at a time. Both parsers check number form and range first and hand the result to a
 * factory, so a failed parse gives a message and no pattern. A fixed time is a cycle of one
 * interval, which leaves Next with two paths: draw from the seeded generator, or step through the
 * list. Next moves the generator or the list position on, so a copied pattern continues separately
 * from where it was copied.
 */
#include "platform/FrameTimes.h"

#include <charconv>
#include <cmath>

namespace residue {

namespace {

// The number must fill the whole text: "0.5s" stops at the "s" and is refused, as is a leading
// space. from_chars also reads "inf" and "nan", hence the isfinite test.
std::optional<float> ParseSeconds(std::string_view text) {
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

bool InRange(float seconds) { return seconds >= FrameTimes::kShortest && seconds <= FrameTimes::kLongest; }

std::string RangeText() { return "seconds from 0.001 to 1"; }

// Keeps empty parts and gives at least one part even for empty text, so front() in the caller has
// something to read. "fixed:" becomes "fixed" and "", and the empty number is then refused.
std::vector<std::string_view> SplitColons(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) return parts;
        start = colon + 1;
    }
}

ParsedFrameTimes Error(std::string message) { return {std::nullopt, std::move(message)}; }

}  // namespace

FrameTimes FrameTimes::Fixed(float seconds) { return Cycle({seconds}); }

FrameTimes FrameTimes::Jitter(std::uint64_t seed, float shortest, float longest) {
    FrameTimes times;
    times.jitter_ = true;
    times.shortest_ = shortest;
    times.longest_ = longest;
    times.random_ = SeededGenerator(seed);
    return times;
}

FrameTimes FrameTimes::Cycle(std::vector<float> intervals) {
    FrameTimes times;
    times.cycle_ = std::move(intervals);
    // Next indexes the list and divides by its size, so the list must hold at least one interval.
    if (times.cycle_.empty()) times.cycle_.push_back(1.0f / 30.0f);
    return times;
}

float FrameTimes::Next() {
    if (jitter_) {
        // Dividing by the largest 32-bit value lets unit reach 1 as well as 0, so both bounds can
        // come out. With bounds 0.01 and 0.05, a unit of 0.5 gives 0.03.
        const double unit = static_cast<double>(random_.Next32()) / 4294967295.0;
        return static_cast<float>(shortest_ + (longest_ - shortest_) * unit);
    }
    const float interval = cycle_[next_];
    next_ = (next_ + 1) % cycle_.size();
    return interval;
}

ParsedFrameTimes ParseFrameTimesSpec(std::string_view spec) {
    const std::vector<std::string_view> parts = SplitColons(spec);
    if (parts.front() == "fixed") {
        if (parts.size() != 2) return Error("expected fixed:SECONDS");
        const std::optional<float> seconds = ParseSeconds(parts[1]);
        if (!seconds || !InRange(*seconds)) return Error("expected fixed:SECONDS with " + RangeText());
        return {FrameTimes::Fixed(*seconds), ""};
    }
    if (parts.front() == "jitter") {
        if (parts.size() != 4) return Error("expected jitter:SEED:MIN:MAX");
        std::uint64_t seed = 0;
        const std::string_view seedText = parts[1];
        const auto [ptr, ec] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
        // Reading into an unsigned type refuses "-1", and a number too large for 64 bits fails
        // through ec.
        if (seedText.empty() || ec != std::errc() || ptr != seedText.data() + seedText.size())
            return Error("expected jitter:SEED:MIN:MAX with SEED a whole number, 0 or more");
        const std::optional<float> shortest = ParseSeconds(parts[2]);
        const std::optional<float> longest = ParseSeconds(parts[3]);
        if (!shortest || !longest || !InRange(*shortest) || !InRange(*longest) || *shortest > *longest)
            return Error("expected jitter:SEED:MIN:MAX with MIN and MAX " + RangeText() + " and MIN no more than MAX");
        return {FrameTimes::Jitter(seed, *shortest, *longest), ""};
    }
    // Neither times nor error: the caller can tell a text of another kind from a faulty pattern.
    return {};
}

ParsedFrameTimes ParseFrameTimesList(std::string_view text) {
    std::vector<float> intervals;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') { ++line; ++i; continue; }
        if (c == ' ' || c == '\t' || c == '\r') { ++i; continue; }
        if (c == '#') {
            while (i < text.size() && text[i] != '\n') ++i;
            // The newline itself is left for the next turn, which counts the line.
            continue;
        }
        std::size_t end = i;
        // A '#' ends a word even without a space before it, so "0.016#slow" reads as 0.016.
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\r' && text[end] != '\n' &&
               text[end] != '#')
            ++end;
        const std::string_view word = text.substr(i, end - i);
        const std::optional<float> seconds = ParseSeconds(word);
        if (!seconds || !InRange(*seconds))
            return Error("line " + std::to_string(line) + ": '" + std::string(word) + "' is not a frame time in " +
                         RangeText());
        intervals.push_back(*seconds);
        i = end;
    }
    if (intervals.empty()) return Error("it holds no frame time");
    return {FrameTimes::Cycle(std::move(intervals)), ""};
}

}  // namespace residue
