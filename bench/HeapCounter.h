#pragma once

// Counts every heap allocation of this process, whoever makes it (the app,
// cairo, pango, SDL): calls of malloc, calloc, realloc and the aligned
// forms, operator new included (it calls malloc).

#include <cstdint>

namespace residue::bench {
std::uint64_t HeapAllocationCount();
}
