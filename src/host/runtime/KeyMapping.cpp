/*
 * Turns SDL key codes into meanings by a fixed order of tests: quitting first, then other desktop
 * shortcuts are dropped, then text editing, and last the app's own keys. A script's key name
 * becomes a key code with modifiers, the same form MeaningOfKey takes. Nothing here keeps state,
 * so the caller says whether a key repeats and whether text is wanted.
 */
#include "host/runtime/KeyMapping.h"

#include <SDL_keyboard.h>

#include <array>
#include <utility>

namespace residue {

namespace {

constexpr std::array<std::pair<SDL_Keycode, AppKey>, 20> kAppKeys{{
    {SDLK_RETURN, AppKey::Activate},
    {SDLK_KP_ENTER, AppKey::Activate},
    {SDLK_SPACE, AppKey::Activate},
    {SDLK_LEFT, AppKey::Left},
    {SDLK_RIGHT, AppKey::Right},
    {SDLK_UP, AppKey::Up},
    {SDLK_DOWN, AppKey::Down},
    {SDLK_1, AppKey::Option1},
    {SDLK_2, AppKey::Option2},
    {SDLK_3, AppKey::Option3},
    {SDLK_4, AppKey::Option4},
    {SDLK_5, AppKey::Option5},
    {SDLK_6, AppKey::Option6},
    {SDLK_KP_1, AppKey::Option1},
    {SDLK_KP_2, AppKey::Option2},
    {SDLK_KP_3, AppKey::Option3},
    {SDLK_KP_4, AppKey::Option4},
    {SDLK_KP_5, AppKey::Option5},
    {SDLK_KP_6, AppKey::Option6},
    // Not a character: it asks for a hint while a typed answer takes the letters.
    {SDLK_F1, AppKey::Hint},
}};

constexpr std::string_view kShiftPrefix = "Shift+";

bool Repeats(AppKey key) {
    return key == AppKey::FocusNext || key == AppKey::FocusPrevious || key == AppKey::Left || key == AppKey::Right ||
           key == AppKey::Up || key == AppKey::Down;
}

std::optional<KeyMeaning> Meaning(SDL_Keycode key, Uint16 modifiers) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return BackKey{};
    if (key == SDLK_F11) return FullScreenKey{};
    if (key == SDLK_TAB) return (modifiers & KMOD_SHIFT) ? AppKey::FocusPrevious : AppKey::FocusNext;
    for (const auto& [code, appKey] : kAppKeys)
        if (code == key) return appKey;
    return std::nullopt;
}

// The keys that edit a text field while it waits for typing.
constexpr std::array<std::pair<SDL_Keycode, TextEdit>, 6> kEditKeys{{
    {SDLK_BACKSPACE, TextEdit::EraseBefore},
    {SDLK_DELETE, TextEdit::EraseAfter},
    {SDLK_LEFT, TextEdit::MoveLeft},
    {SDLK_RIGHT, TextEdit::MoveRight},
    {SDLK_HOME, TextEdit::MoveToStart},
    {SDLK_END, TextEdit::MoveToEnd},
}};

// Keys that type a character into a text field rather than act.
bool TypesCharacter(SDL_Keycode key) {
    // SDL numbers the keypad digits 1 to 9 and then 0, so this range covers all ten.
    return key == SDLK_SPACE || (key >= SDLK_0 && key <= SDLK_9) || (key >= SDLK_KP_1 && key <= SDLK_KP_0);
}

}  // namespace

std::optional<KeyMeaning> MeaningOfKey(SDL_Keycode key, Uint16 modifiers, bool repeat, bool textWanted) {
    // The key that makes a Q in the keyboard's layout, as desktop programs quit.
    if (key == SDLK_q && (modifiers & KMOD_CTRL) && !(modifiers & (KMOD_ALT | KMOD_GUI)))
        return repeat ? std::nullopt : std::optional<KeyMeaning>(QuitKey{});
    // Must follow the Ctrl+Q test, which it would otherwise swallow. Shift passes, since Shift+Tab
    // has a meaning.
    if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
    if (textWanted) {
        // Looked up before the app's keys because Left and Right are in both tables. Returning
        // here also skips the repeat filter, so a held Backspace keeps erasing.
        for (const auto& [code, edit] : kEditKeys)
            if (code == key) return TextEditKey{edit};
        if (TypesCharacter(key)) return std::nullopt;
    }
    std::optional<KeyMeaning> meaning = Meaning(key, modifiers);
    // A held Escape yields BackKey, which is no AppKey, so its copies are dropped and one press
    // goes back once.
    if (repeat && meaning) {
        const AppKey* appKey = std::get_if<AppKey>(&*meaning);
        if (!appKey || !Repeats(*appKey)) return std::nullopt;
    }
    return meaning;
}

std::optional<NamedKey> KeyFromName(std::string_view name) {
    NamedKey named;
    // "Shift+Tab" becomes Tab with KMOD_LSHIFT, which MeaningOfKey reads as FocusPrevious. The
    // prefix is matched case-sensitively.
    if (name.substr(0, kShiftPrefix.size()) == kShiftPrefix) {
        named.modifiers = KMOD_LSHIFT;
        name.remove_prefix(kShiftPrefix.size());
    }
    if (name.empty()) return std::nullopt;
    // SDL needs a terminated string, which a string_view doesn't promise, hence the copy.
    named.key = SDL_GetKeyFromName(std::string(name).c_str());
    if (named.key == SDLK_UNKNOWN) return std::nullopt;
    return named;
}

}  // namespace residue
