#pragma once

// Handing a key's meaning to the app, apart from what keys mean (KeyMapping),
// which the script parser shares without the device.

#include "host/runtime/KeyMapping.h"
#include "host/services/EnvDevice.h"
#include "platform/KeyboardInput.h"
#include "platform/TextInput.h"

namespace residue {

// Hands a key to the app: the back key to the device (for this frame), the
// app's keys to its keyboard input (when it takes keys), the editing keys to its
// text input. False for the full-screen and quit keys, which are the
// window's own business.
bool DeliverKey(const KeyMeaning& meaning, EnvDevice& device, KeyboardInput* keyboard, TextInput* text = nullptr);

}  // namespace residue
