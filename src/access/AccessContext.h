#pragma once

// What the accessible facts of a screen may read: the app's state, the
// keyboard's focus and the current language's texts as written (Arabic
// unshaped), with the words of a label as a screen reader says them.

#include <string>
#include <string_view>

#include "i18n/LanguageFields.h"
#include "platform/Scene.h"

namespace residue {

class GameController;
class KeyboardNavigation;
class ShapedTextMemory;
struct AminoAcid;

struct AccessContext {
    const GameController& controller;
    const KeyboardNavigation& keyboard;
    const ShapedTextMemory& memory;
    const LanguageTexts& texts;
    bool rightToLeft = false;

    // What a text the app shows says: its logical form when it was shaped.
    std::string Spoken(std::string_view shown) const;
    // What a label says: its text without tags, its icons as words.
    std::string SpokenLabel(const TextLabel& label) const;
    // What the label would say showing `text` instead.
    std::string SpokenLabel(const TextLabel& label, std::string_view text) const;
    // The amino acid's name in the current language, as written.
    std::string NameOf(const AminoAcid& aa) const;
    // Two things said one after the other, with the language's comma between.
    std::string Joined(std::string first, std::string_view second) const;
};

// Whether something drawn over the object hides it at its centre (a cover
// over a card's fact): what a finger would touch there is neither the object
// nor what holds it or lies in it, and is drawn after it.
bool Covered(const SceneObject& object);

// A text with "{slot}" filled in.
std::string Filled(std::string_view pattern, std::string_view slot, std::string_view value);

}  // namespace residue
