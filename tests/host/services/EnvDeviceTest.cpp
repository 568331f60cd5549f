/*
 * Checks how the language and the memory size of the machine are worked out from environment
 * variables and from the text of meminfo, and how EnvDevice puts the two together. The parsing
 * functions are tested first on fixed text. EnvDevice is then built from a FakeEnv, a meminfo text
 * and a fallback memory size, so its results do not depend on the machine. Only the last test
 * reads the real system.
 */
#include "host/services/EnvDevice.h"

#include <gtest/gtest.h>

#include <map>

#include "host/services/LanguageNames.h"
#include "FakeEnvironment.h"

namespace residue {
namespace {

using testing::FakeEnv;

// The encoding after the dot and the modifier after the @ do not count, nor does the case of the
// letters. For Chinese a script decides before the region: zh_CN is simplified, yet zh_Hant_CN is
// traditional. Without a script or a known region, as in zh_XX, the plain "Chinese" is given.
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

struct EnvCase {
    const char* what;
    // A name left out is unset and looked up as nullopt, while a name with "" is found but empty;
    // both must let the search go on.
    std::map<std::string, std::string> env;
    std::string expected;
};

// The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG. LANGUAGE may hold a list split by colons, of
// which the first entry that is not empty counts: "::sv" gives Swedish. C and POSIX name no
// language, so they are passed over like empty values instead of ending the search.
TEST(LanguageNames, EnvironmentIsReadInOrder) {
    const std::vector<EnvCase> cases = {
        {"nothing set", {}, "Unknown"},
        {"LANG only", {{"LANG", "de_DE.UTF-8"}}, "German"},
        {"LC_MESSAGES over LANG", {{"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "French"},
        {"LC_ALL over LC_MESSAGES", {{"LC_ALL", "it_IT"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "de_DE"}}, "Italian"},
        {"LANGUAGE first, its first entry", {{"LANGUAGE", "pt_BR:en"}, {"LC_ALL", "it_IT"}}, "Portuguese"},
        {"empty LANGUAGE entries skipped", {{"LANGUAGE", "::sv"}, {"LANG", "de_DE"}}, "Swedish"},
        {"empty LANGUAGE skipped", {{"LANGUAGE", ""}, {"LANG", "ja_JP"}}, "Japanese"},
        {"C skipped", {{"LC_ALL", "C"}, {"LANG", "ko_KR.UTF-8"}}, "Korean"},
        {"POSIX and C.UTF-8 skipped", {{"LANGUAGE", "C.UTF-8"}, {"LC_ALL", "POSIX"}, {"LANG", "nl_NL"}}, "Dutch"},
        {"empty variable skipped", {{"LC_ALL", ""}, {"LANG", "tr_TR"}}, "Turkish"},
        {"only C", {{"LANG", "C"}}, "Unknown"},
        {"unknown code", {{"LANG", "zz_ZZ"}}, "Unknown"},
        {"other language by its English name", {{"LANG", "cs_CZ.UTF-8"}}, "Czech"},
    };
    for (const EnvCase& c : cases) EXPECT_EQ(SystemLanguageFromEnvironment(FakeEnv(c.env)), c.expected) << c.what;
}

TEST(MemTotal, ParsesMeminfo) {
    const std::string meminfo =
        "MemFree:         1000000 kB\n"
        "MemTotal:       16314756 kB\n"
        "SwapTotal:      2097148 kB\n";
    // The value is in kB and divided by 1024: 16314756 is 15932 * 1024 + 388, and the rest is
    // dropped. The line is found by its name, although it is not the first.
    EXPECT_EQ(MemTotalMB(meminfo), 15932);
    EXPECT_EQ(MemTotalMB("MemTotal: 1048576 kB"), 1024);
    EXPECT_EQ(MemTotalMB("MemTotal:\t2048000 kB\n"), 2000);
}

// The name must match from the start of the line, a number must follow, and the unit must be kB.
// The result is nullopt rather than 0, so a caller can tell that it needs a fallback.
TEST(MemTotal, UnusableTextGivesNothing) {
    for (const char* text : {"", "MemFree: 1000 kB\n", "MemTotal: lots\n", "MemTotal:\n", "MemTotal: 100 pages\n",
                             "XMemTotal: 2048000 kB\n"})
        EXPECT_EQ(MemTotalMB(text), std::nullopt) << text;
}

TEST(EnvDevice, ReportsWhatItRead) {
    // The fallback of 999 must not show up, since the meminfo text is usable: 4194304 / 1024 =
    // 4096.
    EnvDevice device(FakeEnv({{"LANG", "es_ES.UTF-8"}}), "MemTotal: 4194304 kB\n", 999);
    EXPECT_EQ(device.SystemLanguage(), "Spanish");
    EXPECT_EQ(device.SystemMemoryMB(), 4096);
    // The defaults stand until SetScreenSize is called.
    EXPECT_EQ(device.ScreenWidth(), EnvDevice::kDefaultWidth);
    EXPECT_EQ(device.ScreenHeight(), EnvDevice::kDefaultHeight);
    EXPECT_TRUE(device.HasBackKey());
    EXPECT_FALSE(device.BackKeyDown());
}

TEST(EnvDevice, FallbackMemoryWhenMeminfoIsMissing) {
    EnvDevice device(FakeEnv({}), "", 777);
    EXPECT_EQ(device.SystemMemoryMB(), 777);
    EXPECT_EQ(device.SystemLanguage(), "Unknown");
}

// Both sources are readable here, so the overrides are shown to win over real values and not
// merely to fill gaps.
TEST(EnvDevice, OverridesReplaceWhatWasRead) {
    EnvDevice device(FakeEnv({{"LANG", "es_ES"}}), "MemTotal: 4194304 kB\n", 0);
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

// The values differ from machine to machine, so only their presence is checked; "Unknown" is an
// allowed language here.
TEST(EnvDevice, FromSystemReadsThisMachine) {
    const EnvDevice device = EnvDevice::FromSystem();
    EXPECT_GT(device.SystemMemoryMB(), 0);
    EXPECT_FALSE(device.SystemLanguage().empty());
}

}  // namespace
}  // namespace residue
