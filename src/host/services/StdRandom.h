#pragma once

#include <cstdint>
#include <random>

#include "platform/Services.h"

namespace residue {

// Random numbers from a Mersenne Twister. With a seed (`--seed`) a run is
// repeatable on every platform: the mapping to a range is done here, not by a
// library distribution whose algorithm may differ between implementations.
class StdRandom final : public RandomSource {
public:
    // Seeded from the system's entropy source.
    StdRandom();
    explicit StdRandom(std::uint64_t seed);

    int Range(int minInclusive, int maxExclusive) override;
    // Successive calls never repeat a value (until 2^32 calls have been made).
    std::uint32_t FreshSeed() override;

private:
    std::mt19937 engine_;
    std::uint32_t seedBase_;
    std::uint32_t seedsGiven_ = 0;
};

}  // namespace residue
