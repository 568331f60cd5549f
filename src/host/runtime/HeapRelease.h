#pragma once

// The window's resident memory kept small on the C library's heap: one
// allocation arena for every thread (the scene loader, the font check and
// the sound threads would otherwise each keep a heap of their own, mostly
// free), and free pages handed back once the pictures of the screens not
// shown yet are made, when the most has been allocated and let go, and
// before the window sleeps on a still screen.

namespace residue {

// Call before any thread starts.
void UseOneHeapArena();
// Gives free heap pages back to the system.
void HandBackFreeHeap();

}  // namespace residue
