#include "host/runtime/KeyMapping.h"

#include <gtest/gtest.h>

namespace residue {
namespace {

struct KeyCase {
    SDL_Keycode key;
    Uint16 modifiers;
    bool repeat;
    std::optional<KeyMeaning> meaning;
    bool textWanted = false;
};

class KeyMeaningTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyMeaningTest, MapsTheDesktopsKeysToTheApps) {
    const KeyCase& c = GetParam();
    EXPECT_EQ(MeaningOfKey(c.key, c.modifiers, c.repeat, c.textWanted), c.meaning);
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyMeaningTest, ::testing::Values(
    KeyCase{SDLK_RETURN, 0, false, AppKey::Activate},
    KeyCase{SDLK_KP_ENTER, 0, false, AppKey::Activate},
    KeyCase{SDLK_SPACE, KMOD_NUM, false, AppKey::Activate},  // Num Lock on changes nothing
    KeyCase{SDLK_TAB, 0, false, AppKey::FocusNext},
    KeyCase{SDLK_TAB, KMOD_RSHIFT, false, AppKey::FocusPrevious},
    KeyCase{SDLK_LEFT, 0, false, AppKey::Left},
    KeyCase{SDLK_RIGHT, 0, false, AppKey::Right},
    KeyCase{SDLK_UP, 0, false, AppKey::Up},
    KeyCase{SDLK_DOWN, 0, false, AppKey::Down},
    KeyCase{SDLK_1, 0, false, AppKey::Option1},
    KeyCase{SDLK_6, 0, false, AppKey::Option6},
    KeyCase{SDLK_KP_1, 0, false, AppKey::Option1},
    KeyCase{SDLK_KP_6, 0, false, AppKey::Option6},
    KeyCase{SDLK_F1, 0, false, AppKey::Hint},
    KeyCase{SDLK_7, 0, false, std::nullopt},
    KeyCase{SDLK_KP_7, 0, false, std::nullopt},
    KeyCase{SDLK_a, 0, false, std::nullopt},
    KeyCase{SDLK_ESCAPE, 0, false, BackKey{}},
    KeyCase{SDLK_AC_BACK, 0, false, BackKey{}},
    KeyCase{SDLK_F11, 0, false, FullScreenKey{}},
    // Keys held with Ctrl, Alt or the system key are the desktop's (Alt+Tab, Ctrl+1).
    KeyCase{SDLK_TAB, KMOD_LALT, false, std::nullopt},
    KeyCase{SDLK_1, KMOD_LCTRL, false, std::nullopt},
    KeyCase{SDLK_RETURN, KMOD_LGUI, false, std::nullopt},
    // Ctrl+Q quits, whichever Ctrl and with Shift too, but not with Alt or the system key.
    KeyCase{SDLK_q, KMOD_LCTRL, false, QuitKey{}},
    KeyCase{SDLK_q, KMOD_RCTRL | KMOD_LSHIFT, false, QuitKey{}},
    KeyCase{SDLK_q, 0, false, std::nullopt},
    KeyCase{SDLK_q, KMOD_LCTRL | KMOD_LALT, false, std::nullopt},
    KeyCase{SDLK_q, KMOD_LCTRL | KMOD_RGUI, false, std::nullopt},
    KeyCase{SDLK_q, KMOD_LCTRL, true, std::nullopt},
    // A held key moves the focus again and again but presses nothing twice.
    KeyCase{SDLK_TAB, 0, true, AppKey::FocusNext},
    KeyCase{SDLK_RIGHT, 0, true, AppKey::Right},
    KeyCase{SDLK_RETURN, 0, true, std::nullopt},
    KeyCase{SDLK_3, 0, true, std::nullopt},
    KeyCase{SDLK_ESCAPE, 0, true, std::nullopt},
    KeyCase{SDLK_F11, 0, true, std::nullopt},
    KeyCase{SDLK_BACKSPACE, 0, false, std::nullopt},
    // While a field waits for text, Space and the digits are characters, Backspace
    // erases (held, it erases on), Return still checks and Escape still goes back.
    KeyCase{SDLK_SPACE, 0, false, std::nullopt, true},
    KeyCase{SDLK_1, 0, false, std::nullopt, true},
    KeyCase{SDLK_KP_3, 0, false, std::nullopt, true},
    KeyCase{SDLK_BACKSPACE, 0, false, TextEditKey{TextEdit::EraseBefore}, true},
    KeyCase{SDLK_BACKSPACE, 0, true, TextEditKey{TextEdit::EraseBefore}, true},
    KeyCase{SDLK_DELETE, 0, false, TextEditKey{TextEdit::EraseAfter}, true},
    KeyCase{SDLK_LEFT, 0, false, TextEditKey{TextEdit::MoveLeft}, true},
    KeyCase{SDLK_RIGHT, 0, true, TextEditKey{TextEdit::MoveRight}, true},
    KeyCase{SDLK_HOME, 0, false, TextEditKey{TextEdit::MoveToStart}, true},
    KeyCase{SDLK_END, 0, false, TextEditKey{TextEdit::MoveToEnd}, true},
    KeyCase{SDLK_DELETE, 0, false, std::nullopt},
    KeyCase{SDLK_HOME, 0, false, std::nullopt},
    KeyCase{SDLK_RETURN, 0, false, AppKey::Activate, true},
    KeyCase{SDLK_ESCAPE, 0, false, BackKey{}, true},
    KeyCase{SDLK_TAB, 0, false, AppKey::FocusNext, true},
    // The hint's key is no character: it asks for a hint while letters are typed.
    KeyCase{SDLK_F1, 0, false, AppKey::Hint, true},
    KeyCase{SDLK_F1, 0, true, std::nullopt, true},
    KeyCase{SDLK_1, KMOD_LCTRL, false, std::nullopt, true}));

TEST(KeyFromName, ReadsSdlsKeyNamesWithAnOptionalShift) {
    EXPECT_EQ(KeyFromName("Return")->key, SDLK_RETURN);
    EXPECT_EQ(KeyFromName("Space")->key, SDLK_SPACE);
    EXPECT_EQ(KeyFromName("Left")->key, SDLK_LEFT);
    EXPECT_EQ(KeyFromName("1")->key, SDLK_1);
    EXPECT_EQ(KeyFromName("Keypad 2")->key, SDLK_KP_2);
    EXPECT_EQ(KeyFromName("Tab")->modifiers, 0);
    const std::optional<NamedKey> shiftTab = KeyFromName("Shift+Tab");
    ASSERT_TRUE(shiftTab);
    EXPECT_EQ(shiftTab->key, SDLK_TAB);
    // The name's Shift has to survive as a modifier: Tab without it would mean FocusNext.
    EXPECT_EQ(MeaningOfKey(shiftTab->key, shiftTab->modifiers), std::optional<KeyMeaning>(AppKey::FocusPrevious));
    // An unknown name, an empty one and a prefix with no key after it each give an empty result.
    EXPECT_FALSE(KeyFromName("Retrun"));
    EXPECT_FALSE(KeyFromName(""));
    EXPECT_FALSE(KeyFromName("Shift+"));
}

}  // namespace
}  // namespace residue
