#pragma once

// The desktop's own wish for less motion, where it can be read: GNOME's
// org.gnome.desktop.interface enable-animations through GSettings, when that
// schema and key are installed. Anything else (another desktop, no schema)
// says nothing, and nothing is reported.

#include <optional>

namespace residue {

// True when the desktop turned animations off, false when it has them on,
// nothing when it cannot be asked.
std::optional<bool> DesktopReducesMotion();

}  // namespace residue
