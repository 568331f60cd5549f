#pragma once

// A small seedable pseudo-random generator (PCG32), a value type, so that a
// caller can make a fresh one per use without going through the host.

#include <cstdint>

namespace residue {

class SeededGenerator {
public:
    explicit SeededGenerator(std::uint64_t seed) : state_(0) {
        Step();
        state_ += seed;
        Step();
    }

    // Uniform over 0 .. 2^31 - 1.
    std::int32_t NextNonNegative() { return static_cast<std::int32_t>(Next32() >> 1); }

    std::uint32_t Next32() {
        const std::uint64_t old = state_;
        Step();
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }

private:
    void Step() { state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL; }
    std::uint64_t state_;
};

}  // namespace residue
