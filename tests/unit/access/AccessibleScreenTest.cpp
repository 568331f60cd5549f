// What a screen reader is told, on the real scene and the real app: the
// title's buttons, the chooser's pagers, the selection's toggles, a quiz
// whose answer stays untold until it is given, the results and the
// announcements; names given as written even where the app shows a shaped
// form; a screen reader's press and focus; and every control the tree
// offers within reach of the keyboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TestHost.h"
#include "core/AppFactory.h"
#include "core/FocusOrder.h"
#include "core/ScreenNumbers.h"
#include "platform/AccessibleScreen.h"
#include "platform/AppInspector.h"
#include "platform/KeyboardInput.h"
#include "platform/TextInput.h"
#include "platform/SceneGeometry.h"

namespace residue::testing {
namespace {

// Shapes as a display shaper would, visibly: the text reversed between
// brackets. Whatever reaches a screen reader must be the text as written.
class MangledShaper : public ArabicShaper {
public:
    // Cuts the text into UTF-8 characters and joins them from last to first inside brackets. The
    // bracket is a mark that tests can search for, and the reversal spoils any comparison with the
    // original words: "بدء" comes out as "[ءدب]".
    std::string Shape(std::string_view text, ShapeOptions) const override {
        std::vector<std::string_view> characters;
        for (std::size_t i = 0; i < text.size();) {
            // A character is one lead byte and the continuation bytes after it, whose top two bits
            // are 10. Starting from one keeps the loop moving on any byte, so it ends for every
            // input, and empty text gives "[]".
            std::size_t length = 1;
            while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0u) == 0x80u) ++length;
            characters.push_back(text.substr(i, length));
            i += length;
        }
        std::string out = "[";
        // Whole characters are reversed, not bytes, because reversed bytes would no longer be
        // valid UTF-8 for Arabic letters.
        for (auto it = characters.rbegin(); it != characters.rend(); ++it) out += *it;
        return out + "]";
    }
};

class AccessibleScreenTest : public ::testing::Test {
protected:
    // Brings the app up to an idle title screen. Whatever a test wants stored has to be in
    // host.store before this call, since the app is created and started here. The assertions are
    // fatal only to this helper: they return from it, not from the test that called it.
    void Start(const std::string& language = "English", bool mangle = false) {
        host.store.SetString("currentLanguage", language);
        ASSERT_TRUE(host.LoadScene());
        // Built here and not in the constructor because the choice of shaper is known only now.
        // The cast to the base class gives both arms of the conditional one common type.
        platform.emplace(Platform{host.scene, host.clock, host.audio, host.store, host.device, host.opener,
                                  host.screenshots, host.log, host.random,
                                  mangle ? static_cast<ArabicShaper&>(mangled) : host.shaper});
        app = CreateGameApp(*platform);
        app->Start();
        // The app is handed out as a FrameApp, and its other interfaces are found by asking the
        // same object. These pointers own nothing and hold only as long as app does.
        access = dynamic_cast<AccessibleApp*>(app.get());
        keyboard = dynamic_cast<KeyboardInput*>(app.get());
        inspector = dynamic_cast<AppInspector*>(app.get());
        ASSERT_NE(access, nullptr);
        // Lets the start settle and then drops what was announced meanwhile, so that the first
        // Said() in a test holds only what the test itself caused.
        Frames(90);
        access->TakeAnnouncements();
    }
    void Frames(int n) { host.Frames(*app, n); }
    // Clicks whatever button a hit test finds at the centre of the named object, so a button lying
    // over it takes the click as it would under a finger. False means there is no such object or
    // no button at that point. No frame runs here, so callers follow with Frames() to let the app
    // respond.
    bool Tap(const std::string& name) {
        SceneObject* object = host.scene.Find(name);
        if (!object) return false;
        const HitResult hit = host.scene.HitTest(WorldCentre(*object));
        if (!hit.button) return false;
        host.scene.Click(*hit.button);
        return true;
    }
    int Screen() const { return inspector->CurrentScreen(); }
    AccessibleScreen Tree() const { return access->DescribeScreen(); }
    // Takes the announcements away as it reads them: each call returns what was said since the one
    // before, oldest first, which is why tests look at back() for the latest.
    std::vector<std::string> Said() {
        std::vector<std::string> said;
        for (const Announcement& a : access->TakeAnnouncements()) said.push_back(a.text);
        return said;
    }
    static std::vector<const AccessibleNode*> Nodes(AccessibleScreen&&, AccessibleRole) = delete;  // they would dangle
    // The pointers lead into tree.nodes, so the caller has to keep the tree in a variable for as
    // long as it uses them.
    static std::vector<const AccessibleNode*> Nodes(const AccessibleScreen& tree, AccessibleRole role) {
        std::vector<const AccessibleNode*> found;
        for (const AccessibleNode& node : tree.nodes)
            if (node.role == role) found.push_back(&node);
        return found;
    }
    // Returns copies of the names, so unlike Nodes it may be given a temporary, as in
    // Names(Tree(), role).
    static std::vector<std::string> Names(const AccessibleScreen& tree, AccessibleRole role) {
        std::vector<std::string> names;
        for (const AccessibleNode* node : Nodes(tree, role)) names.push_back(node->name);
        return names;
    }
    static const AccessibleNode* Named(AccessibleScreen&&, std::string_view) = delete;  // it would dangle
    // Gives the first node of that name in tree order, whatever its role, or null when there is
    // none. Where two kinds of control could share a name, check the role too.
    static const AccessibleNode* Named(const AccessibleScreen& tree, std::string_view name) {
        for (const AccessibleNode& node : tree.nodes)
            if (node.name == name) return &node;
        return nullptr;
    }
    // Whether `expected` stand among `names` in this order.
    static bool InOrder(const std::vector<std::string>& names, const std::vector<std::string>& expected) {
        auto at = names.begin();
        for (const std::string& name : expected) {
            // Each search goes on from the last match, so other names may stand in between but
            // nothing is found backwards: Start, Progress, Settings contains Start, Settings but
            // not Settings, Start.
            at = std::find(at, names.end(), name);
            if (at == names.end()) return false;
        }
        return true;
    }
    // From the title (or the chooser) to a Name -> Structure quiz on alanine, glycine and tryptophan.
    void StartQuiz() {
        // A test that has already walked to the chooser skips the title's tap, which would fail
        // there.
        if (Screen() == kTitleScreen) {
            ASSERT_TRUE(Tap("m1_Start"));
            Frames(45);
        }
        ASSERT_TRUE(Tap("m2_Continue_Button"));
        Frames(45);
        // The selection is emptied first, because the toggles flip what they find. With none
        // selected, the three taps leave exactly three amino acids, and the tests count on a quiz
        // of three questions.
        ASSERT_TRUE(Tap("m3_QuickSelect_None"));
        for (const char* toggle : {"m3_Ala_Toggle", "m3_Gly_Toggle", "m3_Trp_Toggle"}) ASSERT_TRUE(Tap(toggle));
        Frames(10);
        ASSERT_TRUE(Tap("m3_StartQuiz_Button"));
        Frames(60);
        ASSERT_EQ(Screen(), kQuizScreen);
    }

    // A typed round's field says what is typed, as written and without the
    // caret, or its placeholder; the Hint button beside it is a button.
    void TypedFieldIsTold(bool arabic) {
        // The taps below never pick a kind of question or answer, so these three values, stored
        // before Start, are what makes the round a typed one asking for the name of a structure.
        host.store.SetInt("Structure:Name:TypeAnswer", 1);
        host.store.SetString("currentQuestionType", "Structure");
        host.store.SetString("currentAnswerType", "Name");
        // Arabic also gets the mangling shaper, so a shaped placeholder, typed text or button name
        // would show up reversed and in brackets.
        Start(arabic ? "Arabic" : "English", arabic);
        ASSERT_TRUE(Tap("m1_Start"));
        Frames(45);
        ASSERT_TRUE(Tap("m2_Continue_Button"));
        Frames(45);
        ASSERT_TRUE(Tap("m3_StartQuiz_Button"));
        Frames(60);
        ASSERT_EQ(Screen(), kQuizScreen);
        TextInput* text = dynamic_cast<TextInput*>(app.get());
        ASSERT_NE(text, nullptr);
        const std::vector<std::string> empty = Names(Tree(), AccessibleRole::EditableText);
        ASSERT_EQ(empty.size(), 1u);
        EXPECT_EQ(empty[0], arabic ? "\u0627\u0643\u062A\u0628 \u0647\u0646\u0627" : "Type here");
        const std::string typed = arabic ? "\u0627\u0644\u0627\u0646" : "Alan";
        text->TypeText(typed);
        // Moves the caret off the end, between the last two letters: for "Alan" it stands after
        // "Ala". A name taken from the field with its caret would then be broken in the middle and
        // fail the comparison.
        text->EditText(TextEdit::MoveLeft);
        Frames(1);
        const AccessibleScreen tree = Tree();
        EXPECT_EQ(Names(tree, AccessibleRole::EditableText), std::vector<std::string>{typed});
        EXPECT_NE(Named(tree, arabic ? "\u062A\u0644\u0645\u064A\u062D" : "Hint"), nullptr);
    }

    // The order of these members matters. They are destroyed from last to first, so the app goes
    // before the platform, the shaper and the host it was built from.
    TestHost host;
    MangledShaper mangled;
    std::optional<Platform> platform;
    std::unique_ptr<FrameApp> app;
    // Null until Start has run, so a test calls Start before Tree, Said or Screen.
    AccessibleApp* access = nullptr;
    KeyboardInput* keyboard = nullptr;
    AppInspector* inspector = nullptr;
};

TEST_F(AccessibleScreenTest, TheTitleOffersItsButtonsInReadingOrder) {
    Start();
    const AccessibleScreen tree = Tree();
    EXPECT_EQ(tree.language, "en");
    const std::vector<std::string> buttons = Names(tree, AccessibleRole::PushButton);
    // InOrder and not equality, since the title has more push buttons than these four, Review
    // among them.
    EXPECT_TRUE(InOrder(buttons, {"Start", "Progress", "Study deck", "Settings"})) << ::testing::PrintToString(buttons);
    EXPECT_EQ(Names(tree, AccessibleRole::Image), (std::vector<std::string>{"Residue"}));
    EXPECT_EQ(Names(tree, AccessibleRole::Label), (std::vector<std::string>{"Amino acid quiz"}));
    for (const AccessibleNode* button : Nodes(tree, AccessibleRole::PushButton)) {
        EXPECT_TRUE(button->pressable);
        EXPECT_TRUE(button->Has(kAccessibleSensitive) && button->Has(kAccessibleFocusable)) << button->name;
        EXPECT_GT(button->size.x, 0.0f);
        EXPECT_LE(std::abs(button->centre.x), 720.0f);
    }
}

// Twenty cards answered right a minute ago and the day's new cards used:
// Review opens its note, whose two buttons a screen reader meets in reading order.
class AccessibleReviewNoteTest : public AccessibleScreenTest,
                                 public ::testing::WithParamInterface<std::tuple<const char*, const char*, const char*>> {};

TEST_P(AccessibleReviewNoteTest, OffersBothItsChoicesInReadingOrder) {
    const auto& [language, first, second] = GetParam();
    // The answers begin 60,000 ms before the device's start time and each is one millisecond later
    // than the last, so the twentieth is 59,981 ms before it. All lie in the past, in order and
    // with no two at the same moment.
    std::int64_t at = host.device.utcMsAtStart - 60'000;
    for (const char* code : {"Ala", "Arg", "Asn", "Asp", "Cys", "Gln", "Glu", "Gly", "His", "Ile", "Leu", "Lys",
                             "Met", "Phe", "Pro", "Ser", "Thr", "Trp", "Tyr", "Val"})
        host.store.AppendAnswerEvent({at++, "Name", "3Letter", code, true, 1500, RoundKind::Quiz, 6});
    // Started only after the answers are stored, so the app meets them as earlier history.
    Start(language);
    ASSERT_TRUE(Tap("m1_Review"));
    Frames(10);
    const std::vector<std::string> buttons = Names(Tree(), AccessibleRole::PushButton);
    EXPECT_TRUE(InOrder(buttons, {first, second})) << ::testing::PrintToString(buttons);
}

// Each tuple is the language, the button met first and the button met second. Learning new cards
// comes first in both languages.
INSTANTIATE_TEST_SUITE_P(Languages, AccessibleReviewNoteTest,
                         ::testing::Values(std::tuple{"English", "Learn new cards", "Review ahead"},
                                           std::tuple{"Arabic", "تعلّم بطاقات جديدة", "المراجعة مسبقًا"}));

TEST_F(AccessibleScreenTest, ArabicNamesAreTheTextsAsWrittenNotTheShapedOnesAndReadRightToLeft) {
    Start("Arabic", true);
    const AccessibleScreen tree = Tree();
    EXPECT_EQ(tree.language, "ar");
    // The labels show the shaped form; the tree has the words as written.
    EXPECT_EQ(host.scene.Find("start_Text")->text()->text(), "[ءدب]");
    const std::vector<std::string> buttons = Names(tree, AccessibleRole::PushButton);
    EXPECT_TRUE(InOrder(buttons, {"بدء", "التقدم", "بطاقات الدراسة", "الإعدادات"})) << ::testing::PrintToString(buttons);
    // Only the shaper writes a bracket into these names, so one found anywhere in the tree is a
    // shaped text that got through.
    for (const AccessibleNode& node : tree.nodes) EXPECT_EQ(node.name.find('['), std::string::npos) << node.name;

    StartQuiz();
    const AccessibleScreen quiz = Tree();
    // The score and the clock: one row, read from the right, in the digits of the Arabic texts beside them.
    const std::vector<std::string> labels = Names(quiz, AccessibleRole::Label);
    ASSERT_GE(labels.size(), 2u);
    EXPECT_EQ(labels[1], "صحيح ٠ خطأ ٠");
    // "Question 1 of 3" composed in Arabic (its own digits) and shaped whole: said as composed.
    EXPECT_EQ(Names(quiz, AccessibleRole::ProgressBar), (std::vector<std::string>{"السؤال ١ من ٣"}));
    for (const AccessibleNode& node : quiz.nodes) EXPECT_EQ(node.name.find('['), std::string::npos) << node.name;
    const std::vector<std::string> said = Said();
    // With position 0, rfind can match only at the very start, so this tests a prefix. The
    // question after the comma is left open. Only the last announcement counts, because Said()
    // also returns those of the screens passed on the way.
    EXPECT_EQ(said.back().rfind("السؤال ١ من ٣، ", 0), 0u) << said.back();
}

TEST_F(AccessibleScreenTest, TheChooserIsTwoPagersWhosePagesSayWhatTheyShow) {
    Start();
    ASSERT_TRUE(Tap("m1_Start"));
    Frames(45);
    const AccessibleScreen tree = Tree();
    const std::vector<const AccessibleNode*> pagers = Nodes(tree, AccessibleRole::PageTabList);
    ASSERT_EQ(pagers.size(), 2u);
    EXPECT_EQ(pagers[0]->name, "Questions");
    EXPECT_EQ(pagers[1]->name, "Answers");
    std::vector<std::string> selected;
    int pages = 0;
    for (const AccessibleNode& node : tree.nodes) {
        if (node.role != AccessibleRole::PageTab) continue;
        ++pages;
        // A node's parent is an index into the same list of nodes, which is how a page is tied to
        // its pager.
        EXPECT_TRUE(tree.nodes[static_cast<std::size_t>(node.parent)].role == AccessibleRole::PageTabList);
        if (node.Has(kAccessibleSelected)) selected.push_back(node.name + " (" + node.description + ")");
    }
    // The pages of both pagers together. Pages out of view are counted too, while only one in each
    // pager is selected.
    EXPECT_EQ(pages, 12);
    EXPECT_EQ(selected, (std::vector<std::string>{"Names (Arginine)", "Structures (Structure of Arginine)"}));
    // The arrows say where they lead; at the first page there is none before.
    const AccessibleNode* previous = Named(tree, "Previous");
    ASSERT_NE(previous, nullptr);
    // The button stays in the tree at the first page and only loses its sensitive state, so a
    // reader still finds it but is told it cannot be used.
    EXPECT_FALSE(previous->Has(kAccessibleSensitive));
    ASSERT_NE(Named(tree, "Next"), nullptr);
}

TEST_F(AccessibleScreenTest, SelectionTogglesAreCheckedAsSelected) {
    Start();
    ASSERT_TRUE(Tap("m1_Start"));
    Frames(45);
    ASSERT_TRUE(Tap("m2_Continue_Button"));
    Frames(45);
    // Describes the screen anew on each call, because a tree is a snapshot and does not follow
    // later taps. The missing toggle is reported with EXPECT, as a fatal assertion needs a
    // function returning void, and the null test on return keeps the failed case from crashing.
    const auto checked = [&](const std::string& name) {
        const AccessibleScreen tree = Tree();
        const AccessibleNode* toggle = nullptr;
        for (const AccessibleNode* node : Nodes(tree, AccessibleRole::ToggleButton))
            if (node->name == name) toggle = node;
        EXPECT_NE(toggle, nullptr) << name;
        return toggle && toggle->Has(kAccessibleChecked);
    };
    // Nothing has been tapped on this screen yet: alanine starts out selected, so the tap below
    // switches it off.
    EXPECT_TRUE(checked("Alanine"));
    ASSERT_TRUE(Tap("m3_Ala_Toggle"));
    Frames(5);
    EXPECT_FALSE(checked("Alanine"));
    // The tile and its toggle are separate nodes. The tile goes by the short "Ala" and carries the
    // full name as its description, while the toggle is named "Alanine".
    const AccessibleScreen selection = Tree();
    const AccessibleNode* tile = Named(selection, "Ala");
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->role, AccessibleRole::PushButton);
    EXPECT_EQ(tile->description, "Alanine");
}

TEST_F(AccessibleScreenTest, AQuizTellsNoDrawingBeforeTheAnswerAndAnnouncesTheVerdict) {
    Start();
    ASSERT_TRUE(Tap("m1_Statistics"));
    Frames(45);
    // Compared as a whole list, so a change of screen has to say its name once and nothing else.
    // The same holds for the two changes after it.
    EXPECT_EQ(Said(), (std::vector<std::string>{"Statistics"}));
    ASSERT_TRUE(Tap("backButton"));
    Frames(45);
    EXPECT_EQ(Said(), (std::vector<std::string>{"Residue"}));
    ASSERT_TRUE(Tap("m1_Start"));
    Frames(45);
    EXPECT_EQ(Said(), (std::vector<std::string>{"Choose a quiz"}));
    // A failed assertion in StartQuiz returns only from StartQuiz; this wrapper stops the test as
    // well, before it reads a quiz that never began.
    ASSERT_NO_FATAL_FAILURE(StartQuiz());
    std::vector<std::string> said = Said();
    ASSERT_FALSE(said.empty());
    const AccessibleScreen asked = Tree();
    // Other push buttons share the screen, so the options are picked out by the start of their
    // names. The pointers lead into asked, which lives until the end of the test.
    const std::vector<const AccessibleNode*> options = [&] {
        std::vector<const AccessibleNode*> found;
        for (const AccessibleNode* node : Nodes(asked, AccessibleRole::PushButton))
            if (node->name.rfind("Option ", 0) == 0) found.push_back(node);
        return found;
    }();
    ASSERT_EQ(options.size(), 4u);
    for (const AccessibleNode* option : options) {
        // The description would name the structure drawn and so give the answer away; it has to
        // stay empty until an option is chosen.
        EXPECT_EQ(option->description, "") << option->name;
        EXPECT_TRUE(option->Has(kAccessibleSensitive));
    }
    const std::vector<std::string> labels = Names(asked, AccessibleRole::Label);
    // The question is the last label in reading order. Its text is reused below as the name the
    // verdict must give and the name that marks the right option.
    const std::string question = labels.back();
    EXPECT_EQ(said.back(), "Question 1 of 3, " + question);
    const AccessibleNode* progress = Nodes(asked, AccessibleRole::ProgressBar).front();
    EXPECT_EQ(progress->value, 1.0f);
    EXPECT_EQ(progress->maximum, 3.0f);

    // The first option, whatever it holds.
    ASSERT_TRUE(Tap("q_MC_Option_1_Button"));
    Frames(10);
    said = Said();
    ASSERT_EQ(said.size(), 1u);
    // The quiz decides which option is right, so both verdicts are accepted, but a wrong one has
    // to name the answer.
    EXPECT_TRUE(said[0] == "Right" || said[0] == "Wrong, the answer was " + question) << said[0];
    const AccessibleScreen answered = Tree();
    int toldRight = 0;
    for (const AccessibleNode* node : Nodes(answered, AccessibleRole::PushButton)) {
        if (node->name.rfind("Option ", 0) != 0) continue;
        EXPECT_EQ(node->description.rfind("Structure of ", 0), 0u) << node->name;
        EXPECT_FALSE(node->Has(kAccessibleSensitive)) << "no second answer";
        // If the question is "Alanine", the right option now reads "Structure of Alanine". Exactly
        // one of the four may do so, whichever was tapped.
        if (node->description == "Structure of " + question) ++toldRight;
    }
    EXPECT_EQ(toldRight, 1);

    // The results say their name and score.
    for (int answer = 0; answer < 2; ++answer) {
        Frames(120);
        ASSERT_TRUE(Tap("q_MC_Option_1_Button"));
    }
    Frames(150);
    ASSERT_EQ(Screen(), kResultsScreen);
    said = Said();
    // Only the beginning is fixed, as the score depends on whether the first option happened to be
    // right.
    EXPECT_EQ(said.back().rfind("Results, Right ", 0), 0u) << said.back();
}

TEST_F(AccessibleScreenTest, ATypedAnswersFieldSaysWhatIsTypedWithoutTheCaretAndTheHintIsAButton) {
    TypedFieldIsTold(false);
}

TEST_F(AccessibleScreenTest, AnArabicTypedAnswersFieldSaysTheLettersAsWrittenNotAsShaped) {
    TypedFieldIsTold(true);
}

TEST_F(AccessibleScreenTest, APressDoesWhatATapDoesAndOnlyWhereATapCouldReach) {
    Start();
    const AccessibleScreen title = Tree();
    // Points into the title's snapshot, which is kept, so the id can still be tried after the
    // screen has changed.
    const AccessibleNode* start = Named(title, "Start");
    ASSERT_NE(start, nullptr);
    EXPECT_TRUE(access->PressAccessible(start->id));
    Frames(45);
    EXPECT_EQ(Screen(), kChooserScreen);
    // The title's button is no longer on the screen.
    EXPECT_FALSE(access->PressAccessible(start->id));
    EXPECT_FALSE(access->PressAccessible(12345));
    // A label takes no press.
    const AccessibleScreen chooser = Tree();
    EXPECT_FALSE(access->PressAccessible(Nodes(chooser, AccessibleRole::Label).front()->id));
}

TEST_F(AccessibleScreenTest, FocusMovesWithTheTabRingAndAScreenReaderMovesIt) {
    Start();
    const std::uint64_t idle = access->AccessibleRevision();
    // The background drifts: nothing a screen reader is told changes.
    Frames(60);
    // The revision is how a reader learns that the tree is worth reading again. If mere animation
    // raised it, the reader would be called back every frame for nothing.
    EXPECT_EQ(access->AccessibleRevision(), idle);

    keyboard->PressKey(AppKey::FocusNext);
    Frames(1);
    EXPECT_NE(access->AccessibleRevision(), idle);
    const AccessibleScreen tree = Tree();
    // Collects every focused node instead of looking at Start alone, so a second focused control
    // would fail the comparison too.
    std::vector<std::string> focused;
    for (const AccessibleNode& node : tree.nodes)
        if (node.Has(kAccessibleFocused)) focused.push_back(node.name);
    EXPECT_EQ(focused, (std::vector<std::string>{"Start"}));

    const AccessibleNode* settings = Named(tree, "Settings");
    // Uses an id from the earlier snapshot; it still holds because the screen is the same. The
    // state has to be read from a new tree after a frame, since the old one goes on showing Start
    // as focused.
    ASSERT_TRUE(access->FocusAccessible(settings->id));
    Frames(1);
    const AccessibleScreen after = Tree();
    EXPECT_TRUE(Named(after, "Settings")->Has(kAccessibleFocused));
    EXPECT_FALSE(Named(after, "Start")->Has(kAccessibleFocused));
    EXPECT_FALSE(access->FocusAccessible(Nodes(tree, AccessibleRole::Label).front()->id));
}

TEST_F(AccessibleScreenTest, SettingsTogglesAreCheckedAsSet) {
    Start();
    ASSERT_TRUE(Tap("settingsButton"));
    Frames(45);
    const auto checked = [&](const std::string& name) {
        const AccessibleScreen tree = Tree();
        const AccessibleNode* node = Named(tree, name);
        EXPECT_NE(node, nullptr) << name;
        // True only for a toggle button that is checked. Sound on and Sound off are two toggles,
        // of which just the first is checked at the start.
        return node && node->role == AccessibleRole::ToggleButton && node->Has(kAccessibleChecked);
    };
    EXPECT_TRUE(checked("Sound on"));
    EXPECT_FALSE(checked("Sound off"));
    EXPECT_FALSE(checked("Reduce motion"));
    ASSERT_TRUE(Tap("m7_Button_ReduceMotion"));
    Frames(10);
    EXPECT_TRUE(checked("Reduce motion"));
}

// What a study card covers (the learner is to recall it) no node tells, in
// any words: not the drawing, not the name, not a description naming it.
TEST_F(AccessibleScreenTest, AFactCoveredOnAStudyCardIsToldByNothing) {
    Start();
    ASSERT_TRUE(Tap("m1_Study"));
    Frames(60);
    const auto told = [&](std::string_view words) {
        // The loop's range is a member of the temporary tree, which keeps the whole tree alive
        // until the loop ends. Reaching the nodes through a function that returns a reference
        // would not do so before C++23.
        for (const AccessibleNode& node : Tree().nodes)
            if (node.name.find(words) != std::string::npos || node.description.find(words) != std::string::npos)
                return true;
        return false;
    };
    // The fact has to be told while uncovered; otherwise its absence later would prove nothing.
    ASSERT_TRUE(told("Structure of Alanine"));
    ASSERT_TRUE(Tap("m9_Cover"));  // the structure covered
    Frames(30);
    EXPECT_FALSE(told("Structure of Alanine"));
    ASSERT_TRUE(Tap("m9_Cover"));  // the name covered
    Frames(30);
    // Searches for part of a text, so this also rules out a drawing still described as "Structure
    // of Alanine".
    EXPECT_FALSE(told("Alanine"));
    // The drawing is shown again but named without its amino acid, which also shows that the tree
    // has not simply gone empty.
    EXPECT_TRUE(told("Structure"));
}

// Every control the tree offers as pressable and able to take a press now
// is one the Tab key reaches, on every screen.
TEST_F(AccessibleScreenTest, EveryPressableControlIsWithinReachOfTheKeyboard) {
    Start();
    const auto check = [&](const char* where) {
        const std::vector<SceneObject*> order = FocusOrder(host.scene, false);
        std::set<std::uint64_t> reachable;
        // A node's id is the address of its scene object, so the keyboard's order and the tree can
        // be compared by number.
        for (const SceneObject* object : order) reachable.insert(reinterpret_cast<std::uintptr_t>(object));
        int pressable = 0;
        for (const AccessibleNode& node : Tree().nodes) {
            if (!node.pressable || !node.Has(kAccessibleSensitive)) continue;
            ++pressable;
            EXPECT_TRUE(reachable.count(node.id)) << where << ": " << node.name;
        }
        // Guards against an empty tree, for which the loop above would pass without checking
        // anything.
        EXPECT_GT(pressable, 0) << where;
    };
    check("title");
    // The taps lead from the title to the chooser and on to the selection. Each check is labelled
    // with the button that opened the screen, not with the screen's own name.
    for (const char* button : {"m1_Start", "m2_Continue_Button"}) {
        ASSERT_TRUE(Tap(button));
        Frames(45);
        check(button);
    }
    ASSERT_TRUE(Tap("m3_Ala_Button"));
    Frames(45);
    check("the information panel");
    ASSERT_TRUE(Tap("m3_AminoAcidInfo_Cancel"));
    Frames(45);
    ASSERT_TRUE(Tap("settingsButton"));
    Frames(45);
    check("settings");
    ASSERT_TRUE(Tap("m7_Button_ChangeLanguage"));
    Frames(45);
    check("language");
}

}  // namespace
}  // namespace residue::testing
