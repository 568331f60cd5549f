#pragma once

// The accessible facts the scene cannot tell by itself, one row per object
// (or per family of objects, by a name pattern): a role other than the one
// its components give, a name for an icon-only button, a description, the
// checked or selected state of a toggle or page. Everything else comes from
// the scene: a button is a push button named by its labels, a label reads
// its text, a structure drawing says what it shows. A new screen needs rows
// here only for what its pictures alone say.

#include <optional>
#include <string>
#include <string_view>

#include "access/AccessContext.h"
#include "platform/AccessibleScreen.h"

namespace residue {

using FactText = std::string (*)(const AccessContext&, const SceneObject&);
using FactFlag = bool (*)(const AccessContext&, const SceneObject&);

enum class FactKind : std::uint8_t {
    Own,        // one node; a button or page takes in its labels and pictures
    Together,   // one node that says all that is under it (a figure with its caption)
    Container,  // one node that holds the nodes of what is under it (a dialog, a pager)
    Hidden,     // nothing of it or under it is told (decoration standing in for text)
};

struct ObjectFacts {
    // The object's name; '?' stands for any one character, '*' for any run.
    std::string_view pattern;
    AccessibleRole role;
    FactKind kind = FactKind::Own;
    FactText name = nullptr;         // null: from its labels
    FactText description = nullptr;  // null: from its further labels and pictures
    FactFlag checked = nullptr;      // a toggle: on or off
    FactFlag selected = nullptr;     // a page of a pager: the one shown
    // A progress bar's value and maximum (its minimum is 0).
    float (*value)(const AccessContext&) = nullptr;
    float (*maximum)(const AccessContext&) = nullptr;
};

// The row for an object, or null when the scene tells all.
const ObjectFacts* FactsFor(std::string_view objectName);

// What a picture shows (a structure drawing: "Structure of tryptophan"), or
// "" for a picture that is only decoration.
std::string PictureDescription(const AccessContext& context, const SceneObject& object);

// The word an inline icon of a label stands for ("Right" for the right mark), or "".
std::string IconWord(const AccessContext& context, std::string_view spriteName);

// Whether a name matches a pattern of '?' and '*'.
bool MatchesPattern(std::string_view pattern, std::string_view name);

// The words that name a screen when it is shown, or "" when it has no name
// of its own (the quiz says its question instead).
std::string ScreenTitle(const AccessContext& context, int screen);

}  // namespace residue
