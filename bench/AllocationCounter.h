#pragma once

// Counts heap allocations made through operator new in this process.

#include <cstdint>

namespace residue::bench {
std::uint64_t AllocationCount();
}
