#pragma once

// Typed text, as the app takes it from the host's keyboard and input method.
// The app implements this on the object the factory returns; a host finds it
// with dynamic_cast. While the app wants text, the host takes characters
// from the keyboard (on a touch device the system keyboard opens), passes an
// input method's composition on as it grows so that the app shows it in
// place, and gives Space, the digits and the editing keys to the text
// instead of the app's keys.

#include <string_view>

#include "platform/Math.h"

namespace residue {

// The editing keys of a text field: Backspace and Delete, the arrows and Home
// and End. Left and Right are as the keyboard has them; the field knows
// which way its text runs.
enum class TextEdit { EraseBefore, EraseAfter, MoveLeft, MoveRight, MoveToStart, MoveToEnd };

class TextInput {
public:
    virtual ~TextInput() = default;
    // Whether a text field waits for typing now.
    virtual bool WantsText() const = 0;
    // The field's rectangle in canvas units (centre and size), where an input
    // method places its candidate list.
    virtual Vec2 TextFieldCentre() const = 0;
    virtual Vec2 TextFieldSize() const = 0;
    // Text committed by the keyboard or the input method, UTF-8.
    virtual void TypeText(std::string_view text) = 0;
    // The input method's composition so far ("" when it ends without a commit).
    virtual void ComposeText(std::string_view composition) = 0;
    // An editing key, at the field's caret (the input method's own while it composes).
    virtual void EditText(TextEdit edit) = 0;
};

}  // namespace residue
