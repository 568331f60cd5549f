/*
 * Pins which command lines ParseCommandLine accepts, what it reads from them, and what UsageText
 * prints. Accepted lines are checked field by field through the Parse helper; refused ones sit in
 * a single table whose rows run as separate tests of RejectedCommandLine. Parsing gives a Result
 * that holds either the options or an error message, so the tests assert success before reading
 * several fields. Some rules concern one value and others the line as a whole, such as options
 * that exclude each other or need a companion. A valid example therefore has to satisfy both
 * kinds.
 */
#include "host/runtime/CommandLine.h"

#include <gtest/gtest.h>

namespace residue {
namespace {

// Takes the arguments alone, without a program name in front. The views point at string literals
// in the tests, so they stay valid after the temporary vector is gone.
Result<CommandLine> Parse(std::initializer_list<std::string_view> args) {
    return ParseCommandLine(std::vector<std::string_view>(args));
}

TEST(CommandLine, NoArgumentsOpensTheWindowWithDefaults) {
    const Result<CommandLine> p = Parse({});
    ASSERT_TRUE(p) << p.error();
    EXPECT_FALSE(p->headless);
    // An option that was not given stays unset instead of taking a default value, so a caller can
    // tell the two apart.
    EXPECT_FALSE(p->size);
    EXPECT_FALSE(p->demo);
}

TEST(CommandLine, EveryFlagReadsItsValue) {
    // Mixes both spellings on purpose: a value as the next argument and a value after an equals
    // sign. The demo is also what makes the line valid as a whole, since --headless with nothing
    // to run is refused.
    const Result<CommandLine> p = Parse({"--headless", "--size", "1080x2340", "--data-dir", "/tmp/d",
                                       "--system-language=French", "--memory-mb", "1024", "--screenshots-dir",
                                       "shots", "--demo", "screenshots", "--seed", "42", "--assets", "a"});
    ASSERT_TRUE(p) << p.error();
    const CommandLine& o = *p;
    EXPECT_TRUE(o.headless);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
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
    const Result<CommandLine> s = Parse({"--headless", "--script", "smoke.txt"});
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->script, std::filesystem::path("smoke.txt"));
    // Zero is a count that was given, not a missing one, so it is enough for --headless to have
    // something to run. It also comes before --headless here, so the check of the pair cannot rely
    // on that flag being first.
    const Result<CommandLine> f = Parse({"--frames=0", "--headless"});
    ASSERT_TRUE(f) << f.error();
    EXPECT_EQ(f->frames, 0);
    const Result<CommandLine> d = Parse({"--headless", "--demo", "recording"});
    ASSERT_TRUE(d) << d.error();
    EXPECT_EQ(d->demo, DemoMode::Recording);
}

TEST(CommandLine, TheDemonstrationCanBeShortAndTheToolsPanelShown) {
    const Result<CommandLine> d = Parse({"--headless", "--demo", "screenshots", "--demo-languages", "1"});
    ASSERT_TRUE(d) << d.error();
    EXPECT_EQ(d->demoLanguages, 1);
    EXPECT_FALSE(d->tools);
    // Without --demo-languages the limit stays unset, even though a demo was asked for.
    EXPECT_FALSE(Parse({"--headless", "--demo", "recording"})->demoLanguages);
    const Result<CommandLine> t = Parse({"--tools"});
    ASSERT_TRUE(t) << t.error();
    EXPECT_TRUE(t->tools);
    // A script may tap the panel's buttons.
    EXPECT_TRUE(Parse({"--tools", "--headless", "--script", "s"}));
}

// The addresses the app opens are settings of the build; --help names them.
TEST(CommandLine, HelpNamesTheStorePageAndThePrivacyAddress) {
    const std::string help = UsageText();
    // The addresses are string macros set by the build, so the test follows whatever they are set
    // to. The help must print them whole: a line break inside one would make the search fail.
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
    // Must stop the test here: npos is the largest size_t, so the comparisons below would mean
    // nothing without a real position.
    ASSERT_NE(phone, std::string::npos);
    const std::size_t memory = help.find("--memory-mb N");
    // The option has to stand between the two headings. If it were missing, npos would pass this
    // comparison but fail the next one.
    EXPECT_GT(memory, phone);
    EXPECT_LT(memory, help.find("\nScript commands"));
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse) {
    EXPECT_TRUE(Parse({"--help"})->help);
    EXPECT_TRUE(Parse({"-h"})->help);
    // On its own --headless is refused for having nothing to run. Beside --version it must pass,
    // so a request for the version is not held to that rule.
    const Result<CommandLine> v = Parse({"--headless", "--version"});
    ASSERT_TRUE(v) << v.error();
    EXPECT_TRUE(v->version);
}

// A row of the table: a command line that must be refused, and a fragment its message must
// contain. A fragment leaves the rest of the wording free to change.
struct BadCommandLine {
    std::vector<std::string_view> args;
    const char* messagePart;
};

// Has no state of its own; it only ties the parameter type to the tests, as TEST_P requires.
class RejectedCommandLine : public ::testing::TestWithParam<BadCommandLine> {};

TEST_P(RejectedCommandLine, GivesOnePlainLine) {
    const Result<CommandLine> p = ParseCommandLine(GetParam().args);
    ASSERT_FALSE(p);
    EXPECT_NE(p.error().find(GetParam().messagePart), std::string::npos) << p.error();
    // The message must fit on one line, so any offending argument quoted in it may not bring a
    // line break along.
    EXPECT_EQ(p.error().find('\n'), std::string::npos);
}

// Rows cover unknown words, missing or malformed values, repeated options and combinations that do
// not go together. With --size=10x10 --colour=red the first option is valid, so the message must
// name the second, and without its value. In 99999x960 the width is above the limit of 16384 that
// PixelSizeBounds pins, while 99999999999 is too large for a 32-bit integer. To test a rule about
// one value, keep the remaining arguments valid, as the --frame-times rows do by adding --headless
// --frames 1; otherwise another rule may answer first.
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

// The option is kept as its text, not as numbers, though the table above shows that malformed
// patterns are already refused while parsing.
TEST(CommandLine, FrameTimesTakeAPatternOrAFile) {
    EXPECT_EQ(Parse({"--headless", "--frames", "1", "--frame-times", "fixed:0.0333"})->frameTimes,
              "fixed:0.0333");
    // Reads as SEED 7, MIN 0.012 and MAX 0.12, which keeps the rule that MIN is no more than MAX.
    EXPECT_EQ(Parse({"--headless", "--frames", "1", "--frame-times=jitter:7:0.012:0.12"})->frameTimes,
              "jitter:7:0.012:0.12");
    // Anything else names a file, read when the run starts.
    EXPECT_EQ(Parse({"--headless", "--frames", "1", "--frame-times", "window.txt"})->frameTimes, "window.txt");
}

// The export runs on its own: the table refuses it beside --headless, --stats and --tools, but
// --data-dir is allowed because it says where the store is.
TEST(CommandLine, ExportProgressTakesItsFileAndTheStoresPlace) {
    const Result<CommandLine> p = Parse({"--export-progress", "out.csv", "--data-dir=/tmp/d"});
    ASSERT_TRUE(p) << p.error();
    EXPECT_EQ(p->exportProgress, std::filesystem::path("out.csv"));
    EXPECT_EQ(p->dataDir, std::filesystem::path("/tmp/d"));
    // Exporting does not switch headless on, so code that picks the mode has to look at
    // exportProgress itself.
    EXPECT_FALSE(p->headless);
}

TEST(CommandLine, PixelSizeBounds) {
    // The smallest size; a side of zero is refused in the table above.
    EXPECT_EQ(ParsePixelSize("1x1"), (PixelSize{1, 1}));
    EXPECT_EQ(ParsePixelSize("16384x16384"), (PixelSize{16384, 16384}));
    // One past the largest side. The limit is inclusive, as 16384 was accepted just before, and
    // one side beyond it is enough to refuse the size.
    EXPECT_FALSE(ParsePixelSize("16385x100"));
    // The separator is a lower-case x only, and leading spaces are not skipped.
    EXPECT_FALSE(ParsePixelSize("540X960"));
    EXPECT_FALSE(ParsePixelSize(" 540x960"));
}

}  // namespace
}  // namespace residue
