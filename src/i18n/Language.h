#pragma once

// One language's record: its name, its title picture and its texts, read
// through direct fields (language.start, language.alanine ...).

#include <string>
#include <utility>

#include "i18n/LanguageFields.h"

namespace residue {

class SceneObject;

struct Language : LanguageFields<std::string> {
    explicit Language(std::string name) : languageName(std::move(name)) {}

    std::string languageName;
    // The title picture of screen 1 for this language; set when the table is built.
    SceneObject* titleObject = nullptr;
    std::string _divider = " ";

    // The name, then every text from start to sound, each followed by the divider.
    std::string AllTextTest() const;
};

}  // namespace residue
