#pragma once

// Keys as the app understands them, whatever keyboard the host has. The host
// turns its own keys into these (Return and Space activate, Tab and Shift+Tab
// move the focus, the arrows, the digits 1 to 6, F1 asks for a hint); the device's back key stays
// the Device's. The app implements this on the object the factory returns; a
// host finds it with dynamic_cast and sends no keys when it is absent.

namespace residue {

enum class AppKey {
    Activate,       // the focused control, else the screen's main button
    FocusNext,      // the next control in reading order
    FocusPrevious,  // the one before
    Left,
    Right,
    Up,
    Down,
    Option1,  // the answer options, in slot order
    Option2,
    Option3,
    Option4,
    Option5,
    Option6,
    Hint,  // a hint for the question on screen
};

class KeyboardInput {
public:
    virtual ~KeyboardInput() = default;
    // A key went down (delivered with the frame's input, before the update).
    virtual void PressKey(AppKey key) = 0;
    // The learner pressed the pointer: the focus ring, a keyboard aid, goes away.
    virtual void PointerPressed() = 0;
};

}  // namespace residue
