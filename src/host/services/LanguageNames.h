#pragma once

// Turning a locale name ("pt_BR.UTF-8", "zh-Hant-TW", "nb") into the language
// name the app uses: the language table's spelling for the 22 languages it
// has, the English name for other common languages, or "Unknown".

#include <string>
#include <string_view>
#include <vector>

#include "host/services/Environment.h"

namespace residue {

inline constexpr std::string_view kUnknownLanguage = "Unknown";

// Whether a locale value names no language: empty, "C" or "POSIX" (any codeset).
bool IsNeutralLocale(std::string_view locale);

std::string LanguageNameFromLocale(std::string_view locale);

// The language the app speaks first, as gettext would choose a translation:
// the first of `languageNames` (locale names in the order gettext tries them,
// as g_get_language_names gives them: LANGUAGE's entries, else the locale,
// each with its variants) that the app's table has; else the first that names
// any language, by its English name ("Czech"); "Unknown" when none does. In
// the C locale (LC_ALL, else LC_MESSAGES, else LANG is C or POSIX, or none is
// set) gettext translates nothing and ignores LANGUAGE: "Unknown" too.
std::string SystemLanguage(const EnvLookup& env, const std::vector<std::string>& languageNames);

// This process's g_get_language_names().
std::vector<std::string> ProcessLanguageNames();

}  // namespace residue
