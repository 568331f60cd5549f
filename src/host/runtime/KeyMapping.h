#pragma once

// What a key on the desktop's keyboard means: one of the app's keys, the
// device's back key (Escape, the Android back key), the window's full-screen
// toggle (F11) or quitting (Ctrl+Q, from any screen). Shared by the window and the script driver's `key NAME`, so a
// script presses keys exactly as a learner would.

#include <SDL2/SDL_keycode.h>  // the system path: the tests reach it without SDL's own folder

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/KeyboardInput.h"
#include "platform/TextInput.h"

namespace residue {

struct BackKey {
    bool operator==(const BackKey&) const = default;
};
struct FullScreenKey {
    bool operator==(const FullScreenKey&) const = default;
};
struct QuitKey {
    bool operator==(const QuitKey&) const = default;
};
// An editing key while the app wants text: Backspace, Delete, Left, Right, Home, End.
struct TextEditKey {
    TextEdit edit = TextEdit::EraseBefore;
    bool operator==(const TextEditKey&) const = default;
};
using KeyMeaning = std::variant<AppKey, BackKey, FullScreenKey, QuitKey, TextEditKey>;

// Null for a key the app gives no meaning, and for any other key held with
// Ctrl, Alt or the system key (those belong to the desktop). `repeat` is true for
// the copies a held key sends: only moving keys (Tab, the arrows) and the
// editing keys repeat. While the app wants text (`textWanted`), Space and the
// digits are characters of the text, not the app's keys, and Backspace,
// Delete, Left, Right, Home and End edit it.
std::optional<KeyMeaning> MeaningOfKey(SDL_Keycode key, Uint16 modifiers, bool repeat = false, bool textWanted = false);

// Whether the app takes typed text now.
inline bool WantsText(const TextInput* text) { return text && text->WantsText(); }

// A key as a script names it: SDL's key name ("Return", "Tab", "Left", "1",
// "Keypad 1", "F11"), optionally after "Shift+".
struct NamedKey {
    SDL_Keycode key = SDLK_UNKNOWN;
    Uint16 modifiers = 0;
};
// The key, or null when SDL knows no key of that name.
std::optional<NamedKey> KeyFromName(std::string_view name);

}  // namespace residue
