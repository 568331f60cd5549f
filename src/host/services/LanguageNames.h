#pragma once

// Turning a locale name ("pt_BR.UTF-8", "zh-Hant-TW", "nb") into the language
// name the app uses: the language table's spelling for the 22 languages it
// has, the English name for other common languages, or "Unknown".

#include <string>
#include <string_view>

#include "host/services/Environment.h"

namespace residue {

inline constexpr std::string_view kUnknownLanguage = "Unknown";

// Whether a locale value names no language: empty, "C" or "POSIX" (any codeset).
bool IsNeutralLocale(std::string_view locale);

std::string LanguageNameFromLocale(std::string_view locale);

// The first of LANGUAGE (its first non-empty entry), LC_ALL, LC_MESSAGES and
// LANG that names a language, mapped as above; "Unknown" when none does.
std::string SystemLanguageFromEnvironment(const EnvLookup& env);

}  // namespace residue
