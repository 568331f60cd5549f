#include "host/services/StdRandom.h"

#include <chrono>

namespace residue {

namespace {

std::uint64_t EntropySeed() {
    try {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the clock still differs from run to run.
        return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    }
}

std::mt19937 MakeEngine(std::uint64_t seed) {
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    return std::mt19937(sequence);
}

// A bijection on 32-bit values (the finaliser of a well-known hash), so
// distinct counters give distinct, well-mixed seeds.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

}  // namespace

StdRandom::StdRandom() : StdRandom(EntropySeed()) {}

StdRandom::StdRandom(std::uint64_t seed) : engine_(MakeEngine(seed)), seedBase_(engine_()) {}

int StdRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the top values that would make some results more likely than others.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;  // 2^32 mod span
    std::uint32_t draw = 0;
    do {
        draw = static_cast<std::uint32_t>(engine_());
    } while (draw < limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + draw % span);
}

std::uint32_t StdRandom::FreshSeed() { return Mix(seedBase_ + seedsGiven_++); }

}  // namespace residue
