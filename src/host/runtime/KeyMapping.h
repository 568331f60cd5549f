#pragma once

// What a key on the desktop's keyboard means: one of the app's keys, the
// device's back key (Escape, the Android back key) or the window's full-screen
// toggle (F11). Shared by the window and the script driver's `key NAME`, so a
// script presses keys exactly as a learner would.

#include <SDL2/SDL_keycode.h>  // the system path: the tests reach it without SDL's own folder

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "host/services/EnvDevice.h"
#include "platform/KeyboardInput.h"

namespace residue {

struct BackKey {
    bool operator==(const BackKey&) const = default;
};
struct FullScreenKey {
    bool operator==(const FullScreenKey&) const = default;
};
using KeyMeaning = std::variant<AppKey, BackKey, FullScreenKey>;

// Null for a key the app gives no meaning, and for any key held with Ctrl,
// Alt or the system key (those belong to the desktop). `repeat` is true for
// the copies a held key sends: only moving keys (Tab, the arrows) repeat.
std::optional<KeyMeaning> MeaningOfKey(SDL_Keycode key, Uint16 modifiers, bool repeat = false);

// A key as a script names it: SDL's key name ("Return", "Tab", "Left", "1",
// "Keypad 1", "F11"), optionally after "Shift+".
struct NamedKey {
    SDL_Keycode key = SDLK_UNKNOWN;
    Uint16 modifiers = 0;
};
// The key, or null when SDL knows no key of that name.
std::optional<NamedKey> KeyFromName(std::string_view name);

// Hands a key to the app: the back key to the device (for this frame), the
// app's keys to its keyboard input (when it takes keys). False for the
// full-screen key, which is the window's own business.
bool DeliverKey(const KeyMeaning& meaning, EnvDevice& device, KeyboardInput* keyboard);

}  // namespace residue
