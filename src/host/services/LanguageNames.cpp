/*
 * Turns locale names into English language names and chooses the one to report as the system's.
 * SystemLanguage first reads the locale variables, only to see whether a language is wanted at
 * all; the choice itself comes from the ordered list of names passed in, which
 * ProcessLanguageNames takes from GLib. Each name is cut into lower-case subtags, and the first of
 * them is looked up in kLanguages, with Chinese decided by the later ones. A language of the app's
 * table wins over an earlier one that merely has a name.
 */
#include "host/services/LanguageNames.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include <glib.h>

namespace residue {

namespace {

// Several codes may share a name: the old codes "in" and "iw" stand beside "id" and "he", and
// "nb", "nn" and "no" all give Norwegian. A table language must be spelled here exactly as in
// kTableLanguages, or SystemLanguage will not recognise it as one.
struct CodeName {
    std::string_view code;  // ISO 639 code, lower case
    std::string_view name;
};

// The languages of the app's table, spelled as the table spells them.
constexpr std::array<std::string_view, 22> kTableLanguages = {
    "English", "Spanish", "French", "German", "Indonesian", "ChineseSimplified", "ChineseTraditional", "Japanese",
    "Korean", "Italian", "Portuguese", "Russian", "Norwegian", "Dutch", "Swedish", "Arabic", "Turkish", "Danish",
    "Finnish", "Greek", "Hungarian", "Polish"};

// Chinese is not here: its name depends on the script or region.
constexpr std::array kLanguages = {
    // Languages of the app's table, spelled as the table spells them.
    CodeName{"en", "English"},   CodeName{"es", "Spanish"},    CodeName{"fr", "French"},
    CodeName{"de", "German"},    CodeName{"id", "Indonesian"}, CodeName{"in", "Indonesian"},
    CodeName{"ja", "Japanese"},  CodeName{"ko", "Korean"},     CodeName{"it", "Italian"},
    CodeName{"pt", "Portuguese"}, CodeName{"ru", "Russian"},   CodeName{"nb", "Norwegian"},
    CodeName{"nn", "Norwegian"}, CodeName{"no", "Norwegian"},  CodeName{"nl", "Dutch"},
    CodeName{"sv", "Swedish"},   CodeName{"ar", "Arabic"},     CodeName{"tr", "Turkish"},
    CodeName{"da", "Danish"},    CodeName{"fi", "Finnish"},    CodeName{"el", "Greek"},
    CodeName{"hu", "Hungarian"}, CodeName{"pl", "Polish"},
    // Other languages keep their English names.
    CodeName{"af", "Afrikaans"}, CodeName{"am", "Amharic"},    CodeName{"az", "Azerbaijani"},
    CodeName{"be", "Belarusian"}, CodeName{"bg", "Bulgarian"}, CodeName{"bn", "Bengali"},
    CodeName{"bs", "Bosnian"},   CodeName{"ca", "Catalan"},    CodeName{"cs", "Czech"},
    CodeName{"cy", "Welsh"},     CodeName{"eo", "Esperanto"},  CodeName{"et", "Estonian"},
    CodeName{"eu", "Basque"},    CodeName{"fa", "Persian"},    CodeName{"fo", "Faroese"},
    CodeName{"ga", "Irish"},     CodeName{"gl", "Galician"},   CodeName{"gu", "Gujarati"},
    CodeName{"he", "Hebrew"},    CodeName{"iw", "Hebrew"},     CodeName{"hi", "Hindi"},
    CodeName{"hr", "Croatian"},  CodeName{"hy", "Armenian"},   CodeName{"is", "Icelandic"},
    CodeName{"ka", "Georgian"},  CodeName{"kk", "Kazakh"},     CodeName{"km", "Khmer"},
    CodeName{"kn", "Kannada"},   CodeName{"la", "Latin"},      CodeName{"lb", "Luxembourgish"},
    CodeName{"lo", "Lao"},       CodeName{"lt", "Lithuanian"}, CodeName{"lv", "Latvian"},
    CodeName{"mk", "Macedonian"}, CodeName{"ml", "Malayalam"}, CodeName{"mn", "Mongolian"},
    CodeName{"mr", "Marathi"},   CodeName{"ms", "Malay"},      CodeName{"mt", "Maltese"},
    CodeName{"my", "Burmese"},   CodeName{"ne", "Nepali"},     CodeName{"pa", "Punjabi"},
    CodeName{"ro", "Romanian"},  CodeName{"si", "Sinhala"},    CodeName{"sk", "Slovak"},
    CodeName{"sl", "Slovenian"}, CodeName{"sq", "Albanian"},   CodeName{"sr", "Serbian"},
    CodeName{"sw", "Swahili"},   CodeName{"ta", "Tamil"},      CodeName{"te", "Telugu"},
    CodeName{"th", "Thai"},      CodeName{"tl", "Tagalog"},    CodeName{"fil", "Filipino"},
    CodeName{"uk", "Ukrainian"}, CodeName{"ur", "Urdu"},       CodeName{"uz", "Uzbek"},
    CodeName{"vi", "Vietnamese"}, CodeName{"xh", "Xhosa"},     CodeName{"zu", "Zulu"},
};

// The cast to unsigned char matters: tolower is undefined for the negative values that bytes above
// 127 have where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// "zh_TW.UTF-8@x" -> {"zh", "tw"}; "zh-Hant-HK" -> {"zh", "hant", "hk"}.
std::vector<std::string> Subtags(std::string_view locale) {
    // Encoding and modifier are dropped, so "sr@latin" becomes just "sr". Without either,
    // find_first_of gives npos and the whole text stays.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // With <= even an empty text gives one empty part, so callers may use front() unchecked. A
    // trailing separator likewise adds an empty last part: "zh_" gives "zh" and "".
    while (start <= locale.size()) {
        const std::size_t end = std::min(locale.find_first_of("_-", start), locale.size());
        parts.push_back(Lower(locale.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

// Chinese without a script or region says nothing about the characters
// wanted, so it keeps the plain name (which the app treats as unsupported).
std::string ChineseName(const std::vector<std::string>& subtags) {
    // Starts after the language itself, and the first subtag that decides wins: "zh-Hant-CN" is
    // Traditional because the script stands before the region. Here "my" is the region Malaysia,
    // not the language code for Burmese.
    for (std::size_t i = 1; i < subtags.size(); ++i) {
        const std::string& tag = subtags[i];
        if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return "ChineseTraditional";
        if (tag == "hans" || tag == "cn" || tag == "sg" || tag == "my") return "ChineseSimplified";
    }
    return "Chinese";
}

}  // namespace

// True for an empty text, "C", "POSIX" and forms such as "C.UTF-8", in either case of letters,
// since the subtags are already cut and lowered.
bool IsNeutralLocale(std::string_view locale) {
    const std::string language = Subtags(locale).front();
    return language.empty() || language == "c" || language == "posix";
}

std::string LanguageNameFromLocale(std::string_view locale) {
    if (IsNeutralLocale(locale)) return std::string(kUnknownLanguage);
    const std::vector<std::string> subtags = Subtags(locale);
    const std::string& language = subtags.front();
    // Handled before the lookup, which has no entry for "zh" and would report the language as
    // unknown. For other languages the region plays no part: "pt_BR" and "pt_PT" both give
    // Portuguese.
    if (language == "zh") return ChineseName(subtags);
    for (const CodeName& entry : kLanguages)
        if (entry.code == language) return std::string(entry.name);
    return std::string(kUnknownLanguage);
}

std::string SystemLanguage(const EnvLookup& env, const std::vector<std::string>& languageNames) {
    std::string locale;
    // The first variable with a value decides, in the order the C library uses for messages; one
    // that is set but empty counts as not set.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (auto value = env(variable); value && !value->empty()) {
            locale = *value;
            break;
        }
    // Returns before the list is looked at, whatever it holds. Only the bare names match here, so
    // "C.UTF-8" goes on to the list.
    if (locale.empty() || locale == "C" || locale == "POSIX") return std::string(kUnknownLanguage);
    std::string firstKnown;
    for (const std::string& name : languageNames) {
        std::string language = LanguageNameFromLocale(name);
        // For the list "cs", "de", Czech is not in the app's table and is only remembered, then
        // German is returned. For "cs", "xh" neither is in it, and the result is Czech, the first
        // that has a name. Plain "Chinese" is not in the table either, so a later "en" wins over
        // "zh".
        if (std::find(kTableLanguages.begin(), kTableLanguages.end(), language) != kTableLanguages.end())
            return language;
        if (firstKnown.empty() && language != kUnknownLanguage) firstKnown = std::move(language);
    }
    return firstKnown.empty() ? std::string(kUnknownLanguage) : firstKnown;
}

std::vector<std::string> ProcessLanguageNames() {
    std::vector<std::string> names;
    // GLib owns the null-terminated array, so the strings are copied and nothing is freed. Their
    // order is the order of preference, which SystemLanguage relies on.
    for (const gchar* const* name = g_get_language_names(); name && *name; ++name) names.emplace_back(*name);
    return names;
}

}  // namespace residue
