#pragma once

// SIGINT and SIGTERM for runs without a window: the handler only notes the
// signal, and the frame loop ends the run between two frames, so the store is
// closed and no file is left half written.

namespace residue {

// Installs the handlers; call before SDL starts, which then keeps them.
void CatchStopSignals();
// The signal that asked the run to stop, or 0.
int StopSignal();
// The signal's name, such as "SIGTERM".
const char* StopSignalName(int signal);

}  // namespace residue
