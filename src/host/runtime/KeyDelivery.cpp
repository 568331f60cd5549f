#include "host/runtime/KeyDelivery.h"

namespace residue {

bool DeliverKey(const KeyMeaning& meaning, EnvDevice& device, KeyboardInput* keyboard, TextInput* text) {
    if (std::holds_alternative<FullScreenKey>(meaning) || std::holds_alternative<QuitKey>(meaning)) return false;
    if (std::holds_alternative<EraseKey>(meaning) && text) text->EraseText();
    if (std::holds_alternative<BackKey>(meaning)) device.SetBackKeyDown(true);
    if (const AppKey* key = std::get_if<AppKey>(&meaning); key && keyboard) keyboard->PressKey(*key);
    return true;
}

}  // namespace residue
