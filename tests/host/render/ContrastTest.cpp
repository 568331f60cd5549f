// Every text on every screen that can be reached must stand out from what is
// behind it by at least 4.5:1, and every icon and state indicator by 3:1
// (WCAG 2.1 AA), in a Latin, an Arabic and a CJK language. The real app is
// walked headless from a store that holds answers and deselected amino acids,
// so that every look of the selection tiles shows; on each screen every label
// and icon is measured from the scene's colours and from the rendered pixels
// (ContrastProbe), and each one below its bound is reported by name.
//
// With RESIDUE_CONTRAST_REPORT=FOLDER every measurement is written to
// FOLDER/contrast-LANGUAGE.tsv.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ContrastProbe.h"
#include "RenderTestSupport.h"
#include "core/AppFactory.h"
#include "core/GameController.h"
#include "host/runtime/HeadlessHost.h"
#include "host/runtime/ScriptParser.h"
#include "host/services/SqliteStore.h"

namespace residue::test {
namespace {

constexpr double kTextBound = 4.5;
constexpr double kIconBound = 3.0;

// The answers and selection the walk starts from, for the chooser's first pair.
struct StoredValue {
    const char* key;
    const char* text;  // a string value, or null for `number`
    int number;
};
constexpr StoredValue kStartingStore[] = {
    {"Name:Structure:Arg:Ans", "1:1:1:1:", 0},      // 100 %
    {"Name:Structure:Cys:Ans", "1:1:1:0:", 0},      // 75 %
    {"Name:Structure:Ala:Ans", "1:0:", 0},          // 50 %
    {"Name:Structure:Asp:Ans", "1:0:0:0:", 0},      // 25 %
    {"Name:Structure:Ile:Ans", "0:0:0:", 0},        // 0 %
    {"Name:Structure:Asn:Ans", "0:0:", 0},          // 0 %
    {"Name:Structure:Asn:SetActive", nullptr, 0},   // deselected, with answers
    {"Name:Structure:Gly:SetActive", nullptr, 0},   // deselected, without
    {"NumOfGamesPlayed", nullptr, 6},               // the rating button shows
};

// Inks whose colour the app's record looks fix and which no background can
// bring to the bound; each must still reach what it reaches where the app
// puts it, so that nothing behind them gets worse.
struct FixedInk {
    const char* what;
    Color colour;
    double floor;
};

struct Finding {
    std::string object, what, verdict;
    double scene, pixels, bound;
    int glyphPixels;
};

bool SameColour(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
           std::abs(a.a - b.a) < 1e-3f;
}

class Contrast : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        UseHeadlessDrivers();
        dir = std::filesystem::path(::testing::TempDir()) /
              ("residue-contrast-" + std::string(GetParam()) + "-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        SqliteStore::Opened opened = SqliteStore::Open(dir / "store.sqlite");
        ASSERT_TRUE(opened.store) << opened.error;
        for (const StoredValue& value : kStartingStore) {
            if (value.text) opened.store->SetString(value.key, value.text);
            else opened.store->SetInt(value.key, value.number);
        }
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Start(PixelSize size) {
        CommandLine options;
        options.headless = true;
        options.assetsDir = RESIDUE_BUILT_ASSETS;
        options.dataDir = dir;
        options.seed = 5;
        options.size = size;
        int status = 0;
        host = HeadlessHost::Create(options, AppMaker{CreateGameApp, GameAppStartError}, status);
        ASSERT_TRUE(host) << "status " << status;
        probe = std::make_unique<ContrastProbe>(host->scene(), RESIDUE_BUILT_ASSETS, size.width, size.height);
        fixedInks = {
            // A deselected tile is meant to recede: its texts (20 % black) and
            // its toggle (27 % black) lie on a card faded to 20 %, so no
            // background can lift them; they must still reach what they reach today.
            {"a deselected tile's text", GameController::fadedBlack, 1.35},
            {"a deselected tile's toggle", Color{0.0f, 0.0f, 0.0f, 0.27f}, 1.55},
        };
    }

    void Run(const std::string& script) {
        const Result<std::vector<ScriptCommand>, ScriptError> parsed = ParseScript(script);
        ASSERT_TRUE(parsed) << parsed.error().message;
        ScriptDriver driver(*host);
        const Result<void, ScriptFailure> ran = driver.Run(*parsed);
        ASSERT_TRUE(ran) << "line " << ran.error().line << ": " << ran.error().message << "\n" << script;
    }

    // Measures the screen as it stands, or only what lies under `within`.
    void Measure(const std::string& screen, const char* within = nullptr) {
        const SceneObject* root = within ? host->scene().Find(within) : nullptr;
        ASSERT_TRUE(!within || root) << within;
        probe->Prepare();
        for (const Measured& m : probe->Labels(root)) Judge(screen, m, kTextBound);
        for (const Measured& m : probe->Icons(root)) Judge(screen, m, kIconBound);
    }

    void Judge(const std::string& screen, const Measured& m, double bound) {
        std::string verdict = "ok";
        if (m.switchedOff) {
            verdict = "switched off";
        } else {
            for (const FixedInk& ink : fixedInks) {
                if (!SameColour(m.colour, ink.colour)) continue;
                verdict = std::string("fixed ink: ") + ink.what;
                bound = ink.floor;
            }
        }
        if (!m.switchedOff && m.Worst() < bound) {
            verdict = "FAILS";
            ADD_FAILURE() << GetParam() << ", " << screen << ": " << m.object->name() << " \"" << m.what << "\" is "
                          << std::setprecision(3) << m.Worst() << ":1 (scene colours " << m.sceneRatio << ", pixels "
                          << m.pixelRatio << "), below " << bound << ":1";
        }
        findings.push_back({screen + ": " + m.object->name(), m.what, verdict, m.sceneRatio, m.pixelRatio, bound,
                            m.glyphPixels});
    }

    void WriteReport() const {
        const char* folder = std::getenv("RESIDUE_CONTRAST_REPORT");
        if (!folder) return;
        std::ofstream out(std::filesystem::path(folder) / ("contrast-" + std::string(GetParam()) + ".tsv"));
        out << "where\tscene colours\tpixels\tbound\tglyph pixels\tverdict\twhat\n";
        for (const Finding& f : findings)
            out << f.object << '\t' << std::fixed << std::setprecision(2) << f.scene << '\t' << f.pixels << '\t'
                << f.bound << '\t' << f.glyphPixels << '\t' << f.verdict << '\t' << f.what << '\n';
    }

    // Runs frames until the options take taps again, or the quiz screen is
    // left (at most ten seconds); whether they take taps.
    bool WaitForOptions() {
        const auto open = [&] { return host->inspector()->Gates()["canClickOption"] == "true"; };
        for (int frame = 0; frame < 300 && !open() && host->inspector()->CurrentScreen() == 0; ++frame) Run("frames 1\n");
        return open();
    }

    // The option that holds the right answer, and another one.
    std::string RightOption() const { return host->inspector()->Facts()["quiz.rightOption"]; }
    std::string WrongOption() const {
        return RightOption() == "q_MC_Option_1_Button" ? "q_MC_Option_2_Button" : "q_MC_Option_1_Button";
    }

    // From the selection screen: a quiz of four structure options to its
    // results (a wrong answer first, then right ones), and the first question
    // of a quiz of six name options; back on the selection screen at the end.
    void WalkQuizzes() {
        Run("tap m3_StartQuiz_Button\nwait 1\nexpect-screen 0\n");
        ASSERT_TRUE(WaitForOptions());
        Measure("quiz, four options");
        Run("tap " + WrongOption() + "\nwait 0.45\n");
        Measure("quiz, a wrong answer");
        bool measuredRight = false;
        for (int guard = 0; guard < 25 && WaitForOptions(); ++guard) {
            Run("tap " + RightOption() + "\nwait 0.5\n");
            if (!measuredRight) Measure("quiz, a right answer");
            measuredRight = true;
            Run("wait 0.3\n");
        }
        Run("wait 2\nexpect-screen 4\n");
        Measure("results");
        // Structures asked, names answered: six options.
        Run("tap backButton\nwait 1.5\ntap backButton\nwait 1.5\nexpect-screen 2\n"
            "tap m2_Scroller_Questions_Next\nwait 1\ntap m2_Scroller_Answers_Prev\nwait 1\n"
            "tap m2_Continue_Button\nwait 1.5\ntap m3_StartQuiz_Button\nwait 1\nexpect-screen 0\n");
        ASSERT_TRUE(WaitForOptions());
        Measure("quiz, six options");
        // A hint: two options switched off, the others as they were.
        Run("key F1\nwait 0.5\n");
        Measure("quiz, six options, a hint");
        Run("tap-fact quiz.wrongOption\nwait 0.45\n");
        Measure("quiz, six options, a wrong answer");
        ASSERT_TRUE(WaitForOptions());
        Run("tap backButton\nwait 1.5\nexpect-screen 3\n");
    }

    std::filesystem::path dir;
    std::unique_ptr<HeadlessHost> host;
    std::unique_ptr<ContrastProbe> probe;
    std::vector<FixedInk> fixedInks;
    std::vector<Finding> findings;
};

// The probe itself, on cards of known colours: both ways of measuring must
// find the ratio the colours give, just below and just above the bound too.
struct KnownCase {
    const char* name;
    Color card;         // behind the label
    Color ink;          // the label's colour
    Color overlay;      // drawn over the label (alpha 0: none)
    double expected;
};

constexpr KnownCase kKnownCases[] = {
    {"white on #777777, just below 4.5", {0.4667f, 0.4667f, 0.4667f, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, 4.478},
    {"white on #767676, just above 4.5", {0.4627f, 0.4627f, 0.4627f, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, 4.542},
    {"50 % black on white", {1, 1, 1, 1}, {0, 0, 0, 0.5f}, {0, 0, 0, 0}, 3.977},
    {"black on white under a 50 % black layer", {1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0.5f}, 5.281},
};

TEST(ContrastProbe, FindsTheRatioOfKnownColoursFromTheSceneAndFromThePixels) {
    for (const KnownCase& known : kKnownCases) {
        SCOPED_TRACE(known.name);
        Scene scene;
        scene.SetColor("backgroundColor", Color{0.1f, 0.2f, 0.3f, 1.0f});
        scene.AddSprite({"rect", {100, 100}, "roundrect:0"});
        MakeImage(scene, "card", nullptr, {0, 0}, {1200, 600}, "rect", known.card);
        SceneObject& labelObject = MakeObject(scene, "label", scene.Find("card"), {0, 0}, {1000, 400});
        TextLabel& label = labelObject.AddText();
        label.SetText("Contrast");
        label.SetColor(known.ink);
        label.SetFontSize(200);
        if (known.overlay.a > 0) MakeImage(scene, "layer", nullptr, {0, 0}, {1200, 600}, "rect", known.overlay);
        ContrastProbe probe(scene, "/nonexistent", 540, 960);
        probe.Prepare();
        const std::vector<Measured> labels = probe.Labels();
        ASSERT_EQ(labels.size(), 1u);
        // Colours are exact; pixels are 8-bit and anti-aliased.
        EXPECT_NEAR(labels[0].sceneRatio, known.expected, known.expected * 0.01);
        EXPECT_NEAR(labels[0].pixelRatio, known.expected, known.expected * 0.03);
        EXPECT_EQ(labels[0].Worst() < kTextBound, known.expected < kTextBound);
    }
}

// An indicator (a small disc) is measured against the card it sits on.
TEST(ContrastProbe, MeasuresASmallDiscAgainstItsCard) {
    Scene scene;
    scene.SetColor("backgroundColor", Color{0.1f, 0.2f, 0.3f, 1.0f});
    scene.AddSprite({"rect", {100, 100}, "roundrect:0"});
    scene.AddSprite({"circle", {100, 100}, "circle"});
    MakeImage(scene, "card", nullptr, {0, 0}, {1200, 600}, "rect", {1, 1, 1, 1});
    MakeImage(scene, "dot", scene.Find("card"), {0, 0}, {60, 60}, "circle", {0.6f, 0.6f, 0.6f, 1});
    ContrastProbe probe(scene, "/nonexistent", 540, 960);
    probe.Prepare();
    const std::vector<Measured> icons = probe.Icons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].object->name(), "dot");
    EXPECT_NEAR(icons[0].sceneRatio, 2.849, 2.849 * 0.01);
    EXPECT_NEAR(icons[0].pixelRatio, 2.849, 2.849 * 0.03);
}

TEST_P(Contrast, EveryTextAndIconOnEveryScreenStandsOut) {
    const std::string language = GetParam();
    Start({1080, 1920});
    Run("wait 3\n");
    if (language != "English")
        Run("tap settingsButton\nwait 1\ntap m7_Button_ChangeLanguage\nwait 1\ntap m5_" + language +
            "\nwait 0.5\ntap m5_Confirm_Button\nwait 3\n");
    Measure("title");
    // The progress map and, from it, the statistics of a fresh store.
    Run("tap m1_Progress\nwait 1.5\nexpect-screen 8\n");
    Measure("progress map");
    Run("tap m8_Statistics\nwait 1.5\nexpect-screen 10\n");
    Measure("statistics, nothing answered");
    Run("tap backButton\nwait 1.5\ntap backButton\nwait 1.5\nexpect-screen 1\n");
    // The study deck on alanine, which has answers, then with its name covered.
    Run("tap m1_Study\nwait 1.5\nexpect-screen 9\n");
    Measure("study deck");
    Run("tap m9_Cover\nwait 0.3\ntap m9_Cover\nwait 0.5\n");
    Measure("study deck, a fact covered");
    Run("tap backButton\nwait 1.5\nexpect-screen 1\n");
    Run("tap m1_Start\nwait 1.5\n");
    Measure("chooser");
    Run("tap m2_Continue_Button\nwait 1.5\n");
    Measure("selection");
    Run("tap m3_Arg_Button\nwait 1.5\n");
    Measure("information with answers", "m3_AminoAcidInfo");
    Run("tap m3_AminoAcidInfo_Cancel\nwait 1.5\ntap m3_Gln_Button\nwait 1.5\n");
    Measure("information without answers", "m3_AminoAcidInfo");
    Run("tap m3_AminoAcidInfo_Cancel\nwait 1.5\n");
    WalkQuizzes();
    // The same pair with typing on: the chooser's toggle, the empty field, a wrong answer.
    Run("tap backButton\nwait 1.5\nexpect-screen 2\ntap m2_TypeAnswer\nwait 0.5\n");
    Measure("chooser, typing on");
    Run("tap m2_Continue_Button\nwait 1.5\ntap m3_StartQuiz_Button\nwait 1.5\nexpect-screen 0\n");
    Measure("typed answer, empty");
    Run("type \"xyz\"\n");
    Measure("typed answer, typed");
    Run("key F1\nwait 0.5\n");
    Measure("typed answer, a hint");
    Run("key Return\nwait 0.8\n");
    Measure("typed answer, a wrong answer");
    Run("wait 3\ntap backButton\nwait 1.5\nexpect-screen 3\n");
    // A properties question with a wrong answer's marks (after the quizzes, whose options it would change).
    Run("tap backButton\nwait 1.5\ntap backButton\nwait 1.5\nexpect-screen 1\n");
    Run("tap m1_Properties\nwait 1.5\nexpect-screen 0\n");
    Measure("properties quiz");
    Run("tap-fact quiz.wrongOption\nwait 0.45\n");
    Measure("properties quiz, a wrong answer");
    // No new cards a day: a review of what the quizzes got wrong, answered right, leaves
    // nothing due, and Review opens its note.
    std::string review = "wait 4\ntap backButton\nwait 1.5\nexpect-screen 1\ntap settingsButton\nwait 1\n"
                         "tap m7_NewCards_Down\ntap m7_NewCards_Down\ntap m7_NewCards_Down\ntap m7_NewCards_Down\n"
                         "tap backButton\nwait 1.5\nexpect-screen 1\ntap m1_Review\nwait 1.5\nexpect-screen 0\n";
    for (int question = 0; question < 20; ++question) review += "tap-fact quiz.rightOption\nwait 3\n";
    Run(review + "wait 4\nexpect-screen 4\ntap backButton\nwait 1.5\nexpect-screen 1\ntap m1_Review\nwait 1\n"
                 "expect-visible m1_ReviewAhead\nexpect-visible m1_ReviewNew\n");
    Measure("review note", "m1_ReviewNote");
    Run("tap m1_Review\nwait 1\nexpect-hidden m1_ReviewNote\ntap m1_Start\nwait 1.5\ntap m2_Continue_Button\nwait 1.5\nexpect-screen 3\n");
    Run("tap settingsButton\nwait 1\n");
    Measure("settings, sound on");
    Run("tap m7_Button_Sound_Off\nwait 1\n");
    Measure("settings, sound off");
    Run("tap m7_Button_Sound_On\nwait 1\ntap m7_Button_ChangeLanguage\nwait 1\n");
    Measure("languages");
    WriteReport();
    EXPECT_GT(findings.size(), 100u);
}

INSTANTIATE_TEST_SUITE_P(Languages, Contrast, ::testing::Values("English", "Arabic", "Japanese"),
                         [](const ::testing::TestParamInfo<const char*>& test) { return std::string(test.param); });

}  // namespace
}  // namespace residue::test
