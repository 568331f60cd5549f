/*
 * Checks how the host turns what its machine tells it into a language name, a memory size and a
 * screen for the game. Locale names go through a table of language names, with the environment
 * deciding first whether the process is in the C locale, and meminfo text is parsed into
 * megabytes. EnvDevice takes both results with a fallback memory size, and its setters then
 * replace single values. Most cases pass in fixed text or a FakeEnv. One test sets real variables
 * to compare with GLib, and the last reads the machine itself.
 */
#include "host/services/EnvDevice.h"

#include <gtest/gtest.h>

#include <map>

#include "host/services/LanguageNames.h"
#include "FakeEnvironment.h"

namespace residue {
namespace {

using testing::FakeEnv;

// The encoding and the modifier do not count ("de_DE@euro" is German), nor does case ("EN_gb").
// For Chinese a script outranks the region: "zh_HK" is traditional, but "zh_Hans_HK" is
// simplified, and with neither known ("zh_XX") the name is plain "Chinese".
TEST(LanguageNames, LocalesMapToTheTablesNames) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en_US.UTF-8", "English"},
        {"en", "English"},
        {"es_MX.UTF-8", "Spanish"},
        {"fr_CA", "French"},
        {"de_DE@euro", "German"},
        {"id_ID", "Indonesian"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh", "Chinese"},
        {"zh_XX", "Chinese"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh_Hans_HK", "ChineseSimplified"},
        {"zh_TW.UTF-8", "ChineseTraditional"},
        {"zh_HK", "ChineseTraditional"},
        {"zh_MO", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh_Hant_CN", "ChineseTraditional"},
        {"ja_JP.eucJP", "Japanese"},
        {"ko_KR", "Korean"},
        {"it_IT", "Italian"},
        {"pt_BR.UTF-8", "Portuguese"},
        {"ru_RU.KOI8-R", "Russian"},
        {"nb_NO", "Norwegian"},
        {"nn_NO", "Norwegian"},
        {"no_NO", "Norwegian"},
        {"nl_BE", "Dutch"},
        {"sv_SE", "Swedish"},
        {"ar_EG.UTF-8", "Arabic"},
        {"tr_TR", "Turkish"},
        {"da_DK", "Danish"},
        {"fi_FI", "Finnish"},
        {"el_GR", "Greek"},
        {"hu_HU", "Hungarian"},
        {"pl_PL", "Polish"},
        {"EN_gb", "English"},
        {"cs_CZ.UTF-8", "Czech"},
        {"uk_UA", "Ukrainian"},
        {"he_IL", "Hebrew"},
        {"sr_RS@latin", "Serbian"},
        {"vi", "Vietnamese"},
        {"xx_YY", "Unknown"},
        {"klingon", "Unknown"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
    };
    for (const auto& [locale, name] : cases) EXPECT_EQ(LanguageNameFromLocale(locale), name) << locale;
}

// SystemLanguage gets the variables and the name list separately, so a new case must keep the two
// consistent by hand.
struct EnvCase {
    const char* what;
    std::map<std::string, std::string> env;
    std::vector<std::string> names;  // as g_get_language_names gives them for that environment
    std::string expected;
};

// The name list alone cannot settle the answer. With LANGUAGE=fr and LANG=C it still offers "fr",
// yet the result is "Unknown", because the variables say that the locale is C. Only outside the C
// locale is the list walked in order, skipping entries such as "eo" while a later one is in the
// table.
TEST(LanguageNames, TheFirstLanguageOfTheTableInGettextsOrder) {
    const std::vector<EnvCase> cases = {
        {"nothing set", {}, {"C"}, "Unknown"},
        {"LANG only", {{"LANG", "de_DE.UTF-8"}}, {"de_DE.UTF-8", "de_DE", "de.UTF-8", "de", "C"}, "German"},
        {"LANGUAGE's entries in order", {{"LANGUAGE", "pt_BR:en"}, {"LANG", "it_IT"}},
         {"pt_BR", "pt", "en", "C"}, "Portuguese"},
        {"a language the table lacks is passed over", {{"LANGUAGE", "eo:de"}, {"LANG", "en_GB.UTF-8"}},
         {"eo", "de", "C"}, "German"},
        {"LANGUAGE is ignored in the C locale", {{"LANGUAGE", "fr"}, {"LANG", "C"}}, {"fr", "C"}, "Unknown"},
        {"LC_ALL=C wins over LANG", {{"LC_ALL", "C"}, {"LANG", "de"}}, {"C", "C"}, "Unknown"},
        {"POSIX is the C locale", {{"LANGUAGE", "sv"}, {"LC_MESSAGES", "POSIX"}, {"LANG", "nl_NL"}}, {"sv", "C"},
         "Unknown"},
        {"LANGUAGE alone is the C locale", {{"LANGUAGE", "fi"}}, {"fi", "C"}, "Unknown"},
        {"C.UTF-8 is not the C locale", {{"LANGUAGE", "ja"}, {"LANG", "C.UTF-8"}}, {"ja", "C"}, "Japanese"},
        {"script or region picks the Chinese", {{"LANG", "zh_TW.UTF-8"}}, {"zh_TW.UTF-8", "zh_TW", "zh", "C"},
         "ChineseTraditional"},
        {"no language of the table: the first by its English name", {{"LANGUAGE", "cs:eo"}, {"LANG", "cs_CZ"}},
         {"cs", "eo", "C"}, "Czech"},
        {"no language at all", {{"LANG", "zz_ZZ"}}, {"zz_ZZ", "zz", "C"}, "Unknown"},
    };
    for (const EnvCase& c : cases) EXPECT_EQ(SystemLanguage(FakeEnv(c.env), c.names), c.expected) << c.what;
}

// The cases where gettext and a first-entry reading part, through GLib itself.
TEST(LanguageNames, ThisProcessSpeaksWhatGettextWould) {
    // A null pointer stands for a variable that is not set, which differs from one set to an empty
    // string.
    struct Case {
        const char* language;
        const char* lcAll;
        const char* lang;
        const char* expected;
    };
    for (const Case& c : {Case{"eo:de", nullptr, "en_US.UTF-8", "German"}, Case{"fr", nullptr, "C", "Unknown"},
                          Case{nullptr, "C", "de", "Unknown"}, Case{nullptr, nullptr, "es_ES.UTF-8", "Spanish"}}) {
        // LC_MESSAGES is cleared in every round, since a value inherited from the shell would
        // outrank LANG and change the result. The variables are the process's own and keep the
        // last round's values after the test.
        for (const auto& [variable, value] : {std::pair{"LANGUAGE", c.language}, std::pair{"LC_ALL", c.lcAll},
                                              std::pair{"LANG", c.lang}, std::pair{"LC_MESSAGES", (const char*)nullptr}})
            value ? setenv(variable, value, 1) : unsetenv(variable);
        // Both arguments are read anew in each round, after the variables have changed.
        EXPECT_EQ(SystemLanguage(ProcessEnvironment(), ProcessLanguageNames()), c.expected)
            << "LANGUAGE=" << (c.language ? c.language : "") << " LC_ALL=" << (c.lcAll ? c.lcAll : "")
            << " LANG=" << c.lang;
    }
}

TEST(MemTotal, ParsesMeminfo) {
    const std::string meminfo =
        "MemFree:         1000000 kB\n"
        "MemTotal:       16314756 kB\n"
        "SwapTotal:      2097148 kB\n";
    // The figure is divided by 1024 and rounded down: 16314756 / 1024 is 15932.4, so 15932. The
    // MemFree line before it must be passed over.
    EXPECT_EQ(MemTotalMB(meminfo), 15932);
    EXPECT_EQ(MemTotalMB("MemTotal: 1048576 kB"), 1024);
    EXPECT_EQ(MemTotalMB("MemTotal:\t2048000 kB\n"), 2000);
}

// No number, another unit than kB, or a label that merely ends in "MemTotal" all give nullopt,
// never zero, so that a caller can tell when to use its fallback.
TEST(MemTotal, UnusableTextGivesNothing) {
    for (const char* text : {"", "MemFree: 1000 kB\n", "MemTotal: lots\n", "MemTotal:\n", "MemTotal: 100 pages\n",
                             "XMemTotal: 2048000 kB\n"})
        EXPECT_EQ(MemTotalMB(text), std::nullopt) << text;
}

TEST(EnvDevice, ReportsWhatItRead) {
    // 4194304 kB / 1024 is 4096 MB. The fallback of 999 must not show up, because the text could
    // be read.
    EnvDevice device("Spanish", "MemTotal: 4194304 kB\n", 999);
    EXPECT_EQ(device.SystemLanguage(), "Spanish");
    EXPECT_EQ(device.SystemMemoryMB(), 4096);
    EXPECT_EQ(device.ScreenWidth(), EnvDevice::kDefaultWidth);
    EXPECT_EQ(device.ScreenHeight(), EnvDevice::kDefaultHeight);
    EXPECT_TRUE(device.HasBackKey());
    EXPECT_FALSE(device.BackKeyDown());
}

TEST(EnvDevice, FallbackMemoryWhenMeminfoIsMissing) {
    EnvDevice device("Unknown", "", 777);
    EXPECT_EQ(device.SystemMemoryMB(), 777);
}

TEST(EnvDevice, OverridesReplaceWhatWasRead) {
    // The fallback of 0 plays no part here: the text gives 4096 MB, which the override then
    // replaces.
    EnvDevice device("Spanish", "MemTotal: 4194304 kB\n", 0);
    device.OverrideSystemLanguage("Arabic");
    device.OverrideMemoryMB(1024);
    device.SetScreenSize(1080, 1920);
    device.SetBackKeyDown(true);
    EXPECT_EQ(device.SystemLanguage(), "Arabic");
    EXPECT_EQ(device.SystemMemoryMB(), 1024);
    EXPECT_EQ(device.ScreenWidth(), 1080);
    EXPECT_EQ(device.ScreenHeight(), 1920);
    EXPECT_TRUE(device.BackKeyDown());
    device.SetBackKeyDown(false);
    EXPECT_FALSE(device.BackKeyDown());
}

// The values differ from machine to machine, so only what must hold on each is checked: some
// memory and a language name, which may be "Unknown".
TEST(EnvDevice, FromSystemReadsThisMachine) {
    const EnvDevice device = EnvDevice::FromSystem();
    EXPECT_GT(device.SystemMemoryMB(), 0);
    EXPECT_FALSE(device.SystemLanguage().empty());
}

}  // namespace
}  // namespace residue
