/*
 * Routes a key's meaning to the device, keyboard or text input; true means only that the key isn't
 * the window's, even when a null input drops it.
 */
#include "host/runtime/KeyDelivery.h"

namespace residue {

bool DeliverKey(const KeyMeaning& meaning, EnvDevice& device, KeyboardInput* keyboard, TextInput* text) {
    if (std::holds_alternative<FullScreenKey>(meaning) || std::holds_alternative<QuitKey>(meaning)) return false;
    if (const TextEditKey* edit = std::get_if<TextEditKey>(&meaning); edit && text) text->EditText(edit->edit);
    if (std::holds_alternative<BackKey>(meaning)) device.SetBackKeyDown(true);
    if (const AppKey* key = std::get_if<AppKey>(&meaning); key && keyboard) keyboard->PressKey(*key);
    return true;
}

}  // namespace residue
