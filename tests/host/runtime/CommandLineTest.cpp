#include "host/runtime/CommandLine.h"

#include <gtest/gtest.h>

namespace residue {
namespace {

ParsedCommandLine Parse(std::initializer_list<std::string_view> args) {
    return ParseCommandLine(std::vector<std::string_view>(args));
}

TEST(CommandLine, NoArgumentsOpensTheWindowWithDefaults) {
    const ParsedCommandLine p = Parse({});
    ASSERT_FALSE(p.error);
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.size);
    EXPECT_FALSE(p.options.demo);
}

TEST(CommandLine, EveryFlagReadsItsValue) {
    const ParsedCommandLine p = Parse({"--headless", "--size", "1080x2340", "--data-dir", "/tmp/d",
                                       "--system-language=French", "--memory-mb", "1024", "--screenshots-dir",
                                       "shots", "--demo", "screenshots", "--seed", "42", "--assets", "a"});
    ASSERT_FALSE(p.error) << *p.error;
    const CommandLine& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.size, (PixelSize{1080, 2340}));
    EXPECT_EQ(o.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(o.systemLanguage, "French");
    EXPECT_EQ(o.memoryMB, 1024);
    EXPECT_EQ(o.screenshotsDir, std::filesystem::path("shots"));
    EXPECT_EQ(o.demo, DemoMode::Screenshots);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.assetsDir, std::filesystem::path("a"));
}

TEST(CommandLine, ScriptAndFramesRunHeadless) {
    const ParsedCommandLine s = Parse({"--headless", "--script", "smoke.txt"});
    ASSERT_FALSE(s.error);
    EXPECT_EQ(s.options.script, std::filesystem::path("smoke.txt"));
    const ParsedCommandLine f = Parse({"--frames=0", "--headless"});
    ASSERT_FALSE(f.error);
    EXPECT_EQ(f.options.frames, 0);
    const ParsedCommandLine d = Parse({"--headless", "--demo", "recording"});
    ASSERT_FALSE(d.error);
    EXPECT_EQ(d.options.demo, DemoMode::Recording);
}

TEST(CommandLine, TheDemonstrationCanBeShortAndTheToolsPanelShown) {
    const ParsedCommandLine d = Parse({"--headless", "--demo", "screenshots", "--demo-languages", "1"});
    ASSERT_FALSE(d.error) << *d.error;
    EXPECT_EQ(d.options.demoLanguages, 1);
    EXPECT_FALSE(d.options.tools);
    EXPECT_FALSE(Parse({"--headless", "--demo", "recording"}).options.demoLanguages);
    const ParsedCommandLine t = Parse({"--tools"});
    ASSERT_FALSE(t.error);
    EXPECT_TRUE(t.options.tools);
    // A script may tap the panel's buttons.
    EXPECT_FALSE(Parse({"--tools", "--headless", "--script", "s"}).error);
}

// The addresses the app opens are settings of the build; --help names them.
TEST(CommandLine, HelpNamesTheStorePageAndThePrivacyAddress) {
    const std::string help = UsageText();
    EXPECT_NE(help.find(RESIDUE_STORE_URL), std::string::npos);
    EXPECT_NE(help.find(RESIDUE_STORE_FALLBACK_URL), std::string::npos);
    EXPECT_NE(help.find(RESIDUE_PRIVACY_URL), std::string::npos);
    EXPECT_EQ(help.find("market://"), std::string::npos) << "a desktop build opens no phone store";
    EXPECT_NE(help.find("--demo-languages N"), std::string::npos);
    EXPECT_NE(help.find("--tools"), std::string::npos);
}

// A phone's settings are kept, apart from what a desktop user needs.
TEST(CommandLine, HelpListsPhoneOnlyOptionsApart) {
    const std::string help = UsageText();
    const std::size_t phone = help.find("\nOptions that simulate a phone");
    ASSERT_NE(phone, std::string::npos);
    const std::size_t memory = help.find("--memory-mb N");
    EXPECT_GT(memory, phone);
    EXPECT_LT(memory, help.find("\nScript commands"));
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
    EXPECT_TRUE(Parse({"--help"}).options.help);
    EXPECT_TRUE(Parse({"-h"}).options.help);
    const ParsedCommandLine v = Parse({"--headless", "--version"});
    EXPECT_FALSE(v.error);
    EXPECT_TRUE(v.options.version);
}

struct BadCommandLine {
    std::vector<std::string_view> args;
    const char* messagePart;
};

class RejectedCommandLine : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(RejectedCommandLine, GivesOnePlainLine) {
    const ParsedCommandLine p = ParseCommandLine(GetParam().args);
    ASSERT_TRUE(p.error);
    EXPECT_NE(p.error->find(GetParam().messagePart), std::string::npos) << *p.error;
    EXPECT_EQ(p.error->find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Table, RejectedCommandLine, ::testing::Values(
    BadCommandLine{{"--fullscreen"}, "unknown option '--fullscreen'"},
    BadCommandLine{{"--size=10x10", "--colour=red"}, "unknown option '--colour'"},
    BadCommandLine{{"scene.json"}, "unexpected argument 'scene.json'"},
    BadCommandLine{{"--size"}, "--size needs a value"},
    BadCommandLine{{"--size", "540"}, "invalid value '540' for --size"},
    BadCommandLine{{"--size", "540x"}, "for --size"},
    BadCommandLine{{"--size", "0x960"}, "for --size"},
    BadCommandLine{{"--size", "-540x960"}, "for --size"},
    BadCommandLine{{"--size", "540x960x2"}, "for --size"},
    BadCommandLine{{"--size", "99999x960"}, "for --size"},
    BadCommandLine{{"--memory-mb", "lots"}, "for --memory-mb"},
    BadCommandLine{{"--memory-mb", "0"}, "for --memory-mb"},
    BadCommandLine{{"--memory-mb", "99999999999"}, "for --memory-mb"},
    BadCommandLine{{"--headless", "--frames", "-1"}, "for --frames"},
    BadCommandLine{{"--headless", "--frames", "ten"}, "for --frames"},
    BadCommandLine{{"--seed", "-5"}, "for --seed"},
    BadCommandLine{{"--demo", "movie"}, "expected screenshots or recording"},
    BadCommandLine{{"--system-language="}, "for --system-language"},
    BadCommandLine{{"--data-dir", ""}, "for --data-dir"},
    BadCommandLine{{"--size", "540x960", "--size", "720x1280"}, "--size is given more than once"},
    BadCommandLine{{"--script", "s.txt"}, "--script runs headless only"},
    BadCommandLine{{"--headless"}, "--headless needs something to run"},
    BadCommandLine{{"--headless", "--script", "s", "--frames", "3"}, "cannot be used together"},
    BadCommandLine{{"--headless", "--script", "s", "--demo", "recording"}, "cannot be used together"},
    BadCommandLine{{"--export-progress"}, "--export-progress needs a value"},
    BadCommandLine{{"--export-progress="}, "invalid value '' for --export-progress"},
    BadCommandLine{{"--export-progress", "a.csv", "--export-progress", "b.csv"}, "given more than once"},
    BadCommandLine{{"--export-progress", "a.csv", "--headless", "--frames", "1"},
                   "--export-progress runs on its own and cannot be used with --headless"},
    BadCommandLine{{"--export-progress", "a.csv", "--stats"}, "cannot be used with --stats"},
    BadCommandLine{{"--export-progress", "a.csv", "--tools"}, "cannot be used with --tools"},
    BadCommandLine{{"--headless", "--demo", "screenshots", "--demo-languages", "0"}, "for --demo-languages"},
    BadCommandLine{{"--headless", "--demo", "screenshots", "--demo-languages", "all"}, "for --demo-languages"},
    BadCommandLine{{"--headless", "--frames", "5", "--demo-languages", "2"}, "--demo-languages needs --demo"},
    BadCommandLine{{"--frame-times", "fixed:0.02"}, "--frame-times drives the simulated clock of headless runs only"},
    BadCommandLine{{"--headless", "--frames", "1", "--frame-times", "fixed:"}, "expected fixed:SECONDS"},
    BadCommandLine{{"--headless", "--frames", "1", "--frame-times", "fixed:0"}, "from 0.001 to 1"},
    BadCommandLine{{"--headless", "--frames", "1", "--frame-times", "fixed:2"}, "from 0.001 to 1"},
    BadCommandLine{{"--headless", "--frames", "1", "--frame-times", "fixed:nan"}, "for --frame-times"},
    BadCommandLine{{"--headless", "--frames", "1", "--frame-times", "jitter:1:0.02"}, "expected jitter:SEED:MIN:MAX"},
    BadCommandLine{{"--headless", "--frames", "1", "--frame-times", "jitter:-1:0.01:0.02"}, "SEED a whole number"},
    BadCommandLine{{"--headless", "--frames", "1", "--frame-times", "jitter:1:0.05:0.02"}, "MIN no more than MAX"},
    BadCommandLine{{"--headless", "--frames", "1", "--frame-times="}, "invalid value '' for --frame-times"}));

TEST(CommandLine, FrameTimesTakeAPatternOrAFile) {
    EXPECT_EQ(Parse({"--headless", "--frames", "1", "--frame-times", "fixed:0.0333"}).options.frameTimes,
              "fixed:0.0333");
    EXPECT_EQ(Parse({"--headless", "--frames", "1", "--frame-times=jitter:7:0.012:0.12"}).options.frameTimes,
              "jitter:7:0.012:0.12");
    // Anything else names a file, read when the run starts.
    EXPECT_EQ(Parse({"--headless", "--frames", "1", "--frame-times", "window.txt"}).options.frameTimes, "window.txt");
}

TEST(CommandLine, ExportProgressTakesItsFileAndTheStoresPlace) {
    const ParsedCommandLine p = Parse({"--export-progress", "out.csv", "--data-dir=/tmp/d"});
    ASSERT_FALSE(p.error) << *p.error;
    EXPECT_EQ(p.options.exportProgress, std::filesystem::path("out.csv"));
    EXPECT_EQ(p.options.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_FALSE(p.options.headless);
}

TEST(CommandLine, PixelSizeBounds) {
    EXPECT_EQ(ParsePixelSize("1x1"), (PixelSize{1, 1}));
    EXPECT_EQ(ParsePixelSize("16384x16384"), (PixelSize{16384, 16384}));
    EXPECT_FALSE(ParsePixelSize("16385x100"));
    EXPECT_FALSE(ParsePixelSize("540X960"));
    EXPECT_FALSE(ParsePixelSize(" 540x960"));
}

}  // namespace
}  // namespace residue
