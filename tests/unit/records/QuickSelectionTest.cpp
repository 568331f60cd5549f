// Quick selection: the weakest amino acids below 100 % from their histories, the
// side-chain classes, and the buttons of screen 3 writing exactly the
// selection records of the current pair.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../quiz/QuizFixture.h"
#include "core/AminoAcidTable.h"
#include "records/QuickSelection.h"

namespace residue::testing {
namespace {

// Histories in catalogue order, every one given; "" is never answered.
using Histories = std::array<std::string, kAminoAcidCount>;

// Checks quick selection at two levels. The plain functions come first: WeakestAminoAcids ranks
// history strings by their position in the catalogue, and QuickSelectionNamed turns a button's
// argument into a selection or nothing. The fixture tests then tap the buttons of screen 3 in the
// running app and follow the effect through the isToBeTested flags, the SetActive records of the
// current pair, the toggle icons and the questions of the quiz that follows. Snapshots of the
// store taken before and after a tap show that no other record was touched.
Histories AllAnswered(const std::string& history) {
    Histories histories;
    histories.fill(history);
    return histories;
}

// The catalogue position of a three-letter code.
std::size_t IndexOf(std::string_view code) {
    for (std::size_t i = 0; i < kAminoAcidTable.size(); ++i)
        if (kAminoAcidTable[i].threeLetter == code) return i;
    // The failure doesn't stop the test, so a valid position has to be returned: a misspelt code
    // is reported here and then lands on the first amino acid.
    ADD_FAILURE() << "no amino acid " << code;
    return 0;
}

// Keeps the order of the indices, so comparing the codes checks the ranking as well as the choice.
std::vector<std::string> Codes(const std::vector<std::size_t>& indices) {
    std::vector<std::string> codes;
    for (std::size_t index : indices) codes.emplace_back(kAminoAcidTable[index].threeLetter);
    return codes;
}

// One set of histories and the expected pick. `histories` names only the amino acids that matter
// to the case, which keeps the other entries from being picked by accident when `others` is a
// perfect history.
struct WeakestCase {
    const char* what;
    std::map<std::string, std::string> histories;  // by code; the rest get `others`
    std::string others;
    std::vector<std::string> weakest;  // lowest first
};

// The rank goes by share and not by the number of answers: 1 of 2 and 5 of 10 are both 0.5 and
// fall back to catalogue order. Amino acids at 100 % are left out even when fewer than five
// remain. Thr has ten right marks followed by five older wrong ones, so its newest ten give 100 %
// and only Cys, with 9 of 10, is picked.
TEST(WeakestAminoAcids, AtMostFiveBelowFullLowestSharesNeverAnsweredFirstTiesInCatalogueOrder) {
    const std::string perfect = "1:1:1:1:1:1:1:1:1:1:";
    const WeakestCase cases[] = {
        {"nothing answered: the first five of the catalogue", {}, "", {"Ala", "Arg", "Asn", "Asp", "Cys"}},
        {"all perfect: none", {}, perfect, {}},
        {"all at 100 % however few their answers: none", {{"Ala", "1:"}, {"Gly", "1:1:1:"}}, perfect, {}},
        {"never answered counts below every share, even 0 of 10, and nothing at 100 % fills up",
         {{"Val", ""}, {"Trp", "0:0:0:0:0:0:0:0:0:0:"}, {"Tyr", ""}}, perfect, {"Tyr", "Val", "Trp"}},
        {"9 of 10 is below 100 %", {{"Met", "1:1:1:1:1:1:1:1:1:0:"}}, perfect, {"Met"}},
        {"lowest share first", {{"Gly", "0:"}, {"Leu", "1:0:0:0:"}, {"Met", "1:0:"}, {"Pro", "1:1:0:"}, {"Ser", "1:1:1:0:"}},
         perfect, {"Gly", "Leu", "Met", "Pro", "Ser"}},
        {"more than five below: the five lowest",
         {{"Gly", "0:"}, {"Leu", "1:0:0:0:"}, {"Met", "1:0:"}, {"Pro", "1:1:0:"}, {"Ser", "1:1:1:0:"}, {"Val", "1:1:1:1:0:"}},
         perfect, {"Gly", "Leu", "Met", "Pro", "Ser"}},
        {"1 of 2 and 5 of 10 tie: catalogue order",
         {{"Val", "1:0:"}, {"Ala", "1:1:1:1:1:0:0:0:0:0:"}, {"His", "0:1:"}}, perfect, {"Ala", "His", "Val"}},
        {"a perfect history of one answer is not picked beside a long one below 100 %",
         {{"Phe", "1:"}, {"Lys", "1:1:1:1:1:1:1:1:1:0:"}}, perfect, {"Lys"}},
        {"only the newest ten marks count",
         {{"Thr", "1:1:1:1:1:1:1:1:1:1:0:0:0:0:0:"}, {"Cys", "1:1:1:1:1:1:1:1:1:0:"}}, perfect, {"Cys"}},
        {"unreadable marks are skipped", {{"Gln", "x:0:"}, {"Glu", "2:2:"}}, perfect, {"Glu", "Gln"}},
    };
    for (const WeakestCase& c : cases) {
        Histories histories = AllAnswered(c.others);
        // Overwrites single entries after the fill, so an entry given as "" becomes never answered
        // even where the others are perfect.
        for (const auto& [code, history] : c.histories) histories[IndexOf(code)] = history;
        EXPECT_EQ(Codes(WeakestAminoAcids(histories)), c.weakest) << c.what;
    }
}

TEST(WeakestAminoAcids, AskedForMoreThanThereAreGivesAllBelowFullInOrder) {
    // Four histories instead of twenty show that the result is a list of positions in whatever was
    // passed in. Position 2 has no answers, 1 has a share of 0 and 3 has 0.5; position 0 is at 100
    // % and is left out, so asking for ten gives three.
    const std::vector<std::string> histories{"1:", "0:", "", "1:0:"};
    EXPECT_EQ(WeakestAminoAcids(histories, 10), (std::vector<std::size_t>{2, 1, 3}));
    EXPECT_TRUE(WeakestAminoAcids({}, 5).empty());
}

TEST(QuickSelectionNamed, TheSevenArgumentsAndNothingElse) {
    // The match is exact and depends on case: "All" and the two words in one string give no
    // selection.
    const std::pair<const char*, std::optional<QuickSelection>> cases[] = {
        {"all", QuickSelection::All},         {"none", QuickSelection::None},
        {"nonpolar", QuickSelection::Nonpolar}, {"polar", QuickSelection::Polar},
        {"acidic", QuickSelection::Acidic},   {"basic", QuickSelection::Basic},
        {"weakest", QuickSelection::Weakest}, {"All", std::nullopt},
        {"", std::nullopt},                   {"acidic polar", std::nullopt},
    };
    for (const auto& [argument, selection] : cases) EXPECT_EQ(QuickSelectionNamed(argument), selection) << argument;
}

// The app on the real scene, on screen 3 for Name -> Structure.
class QuickSelectButtons : public QuizFixture {
protected:
    // Reads the flags held by the controller, not the store, so the tests can check the two
    // against each other. Being a set, it says nothing of order.
    std::set<std::string> Selected() const {
        std::set<std::string> codes;
        for (const AminoAcid* aa : controller->aminoAcids)
            if (aa->isToBeTested) codes.insert(aa->threeLetterAbr);
        return codes;
    }
};

struct ButtonCase {
    const char* button;
    std::set<std::string> selected;
};

TEST_F(QuickSelectButtons, EachWritesExactlyTheSelectionRecordsOfTheCurrentPair) {
    // Histories for the weakest five, and records of another pair that must stay as they are.
    host.store.SetString("Name:Structure:Ser:Ans", "0:0:");
    // Gly has 1 of 3, which puts it between Ser with 0 of 2 and Val with 1 of 2.
    host.store.SetString("Name:Structure:Gly:Ans", "1:0:0:");
    for (const AminoAcid* aa : controller->aminoAcids)
        if (aa != &controller->ser && aa != &controller->gly)
            host.store.SetString("Name:Structure:" + aa->threeLetterAbr + ":Ans", "1:1:");
    // Has to follow the loop, which gives Val a perfect history along with the others. Only Ser,
    // Gly and Val are then below 100 %, so the weakest button selects three and not five.
    host.store.SetString("Name:Structure:Val:Ans", "1:0:");
    // Differs from what the buttons write for the current pair, so a write under the wrong pair
    // would show up in the comparison of snapshots.
    host.store.SetInt("Structure:Name:Ala:SetActive", 0);
    host.store.SetString("Structure:Name:HighScore", "3:1:40");

    const ButtonCase cases[] = {
        {"m3_QuickSelect_Acidic", {"Asp", "Glu"}},
        {"m3_QuickSelect_Basic", {"Arg", "His", "Lys"}},
        {"m3_QuickSelect_Nonpolar", {"Ala", "Gly", "Ile", "Leu", "Met", "Phe", "Pro", "Trp", "Val"}},
        {"m3_QuickSelect_Polar", {"Asn", "Cys", "Gln", "Ser", "Thr", "Tyr"}},
        {"m3_QuickSelect_Weakest", {"Ser", "Gly", "Val"}},
        {"m3_QuickSelect_None", {}},
        {"m3_QuickSelect_All",
         {"Ala", "Arg", "Asn", "Asp", "Cys", "Glu", "Gln", "Gly", "His", "Ile", "Leu", "Lys", "Met", "Phe", "Pro",
          "Ser", "Thr", "Trp", "Tyr", "Val"}},
    };
    // The cases run one after another in the same app, so each button starts from the selection
    // the one before it left. Basic, for example, must also switch off Asp and Glu, which Acidic
    // had switched on.
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.button);
        // Taken anew in each round, because the selection records of the previous round are by
        // then part of the store.
        const std::map<std::string, std::string> before = StoreRows();
        ASSERT_TRUE(Tap(c.button));
        Seconds(0.5f);
        EXPECT_EQ(Selected(), c.selected);
        const std::map<std::string, std::string> after = StoreRows();
        // The twenty selection records of Name -> Structure, each as selected, and nothing else changed.
        int selectionRecords = 0;
        for (const auto& [key, value] : after) {
            const bool isPairSelection = key.starts_with("Name:Structure:") && key.ends_with(":SetActive");
            if (isPairSelection) {
                ++selectionRecords;
                // "Name:Structure:" is 15 characters long, so the three-letter code starts at
                // position 15.
                const std::string code = key.substr(15, 3);
                EXPECT_EQ(value, c.selected.contains(code) ? "1" : "0") << key;
            } else {
                // A key that wasn't there before is compared with "(absent)", so a new record
                // fails the test just as a changed one does.
                EXPECT_EQ(before.contains(key) ? before.at(key) : "(absent)", value) << key;
            }
        }
        // A record is expected for each amino acid, including those whose choice the button left
        // as it was.
        EXPECT_EQ(selectionRecords, 20);
        // The loop above walks the new snapshot and can't see a key that has vanished, so the old
        // one is walked too.
        for (const auto& [key, value] : before) EXPECT_TRUE(after.contains(key)) << key;
        // The tiles show it with their usual looks.
        for (const AminoAcid* aa : controller->aminoAcids) {
            // The sprite names run opposite to the state: a selected tile shows setInactiveSprite,
            // a deselected one setActiveSprite.
            const SceneObject& toggle = Object("m3_" + aa->threeLetterAbr + "_Toggle_Icon");
            EXPECT_EQ(toggle.image()->sprite(),
                      aa->isToBeTested ? controller->setInactiveSprite : controller->setActiveSprite)
                << aa->threeLetterAbr;
        }
    }
}

// Weakest with every amino acid at 100 % leaves the selection and the store
// as they were and says so on the screen, in the current language.
TEST_F(QuickSelectButtons, WeakestWithEveryAminoAcidAtFullKeepsTheSelectionAndSaysSo) {
    for (const AminoAcid* aa : controller->aminoAcids)
        host.store.SetString("Name:Structure:" + aa->threeLetterAbr + ":Ans", "1:1:1:");
    // Makes a selection that is neither full nor empty first, so that keeping it can be told apart
    // from selecting all or none.
    ASSERT_TRUE(Tap("m3_QuickSelect_Acidic"));
    Seconds(0.5f);
    ASSERT_EQ(Selected(), (std::set<std::string>{"Asp", "Glu"}));
    const std::map<std::string, std::string> before = StoreRows();
    EXPECT_FALSE(Object("m3_Notice").activeInHierarchy());
    ASSERT_TRUE(Tap("m3_QuickSelect_Weakest"));
    Seconds(0.5f);
    EXPECT_EQ(Selected(), (std::set<std::string>{"Asp", "Glu"}));
    // Compares the whole store, so even rewriting the selection with other values would be
    // noticed.
    EXPECT_EQ(StoreRows(), before);
    EXPECT_TRUE(Object("m3_Notice").activeInHierarchy());
    EXPECT_EQ(Object("m3_Notice_Text").text()->text(), "Every amino acid is at 100%");
    EXPECT_EQ(Object("m3_Notice_Text").text()->color().a, 1.0f);
    // It goes after a few seconds.
    Seconds(3.5f);
    // By now 4 seconds have passed since the tap, 0.5 before the checks above and 3.5 after them.
    EXPECT_FALSE(Object("m3_Notice").activeInHierarchy());
}

TEST_F(QuickSelectButtons, TheQuizAsksExactlyTheQuickSelection) {
    ASSERT_TRUE(Tap("m3_QuickSelect_Acidic"));
    Seconds(0.5f);
    StartQuiz();
    EXPECT_EQ(controller->numOfQuestions, 2);
    std::set<int> asked(controller->questionListShuffled.begin(), controller->questionListShuffled.end());
    // The question list counts from 1: Asp is fourth in the catalogue and Glu sixth. A set is
    // compared because the list is shuffled.
    EXPECT_EQ(asked, (std::set<int>{4, 6}));  // aspartic acid and glutamic acid
}

TEST_F(QuickSelectButtons, NothingWhileTheInformationPanelIsOpen) {
    ASSERT_TRUE(Tap("m3_Ala_Button"));
    Seconds(0.1f);
    // The open panel clears this flag. It is asserted first, as the checks below would mean
    // nothing with the panel closed.
    ASSERT_FALSE(controller->canClickMoreInfoButton);
    const int writes = host.store.setCount();
    host.scene.SetCurrentSelected(&Object("m3_QuickSelect_None"));
    // Calls the handler directly instead of tapping, so it is the handler itself that has to
    // refuse while the panel is open.
    controller->ClickQuickSelect("none");
    EXPECT_EQ(host.store.setCount(), writes);
    // All twenty are selected at the start, so a "none" that got through would leave this empty.
    EXPECT_EQ(Selected().size(), 20u);
    Settle();
    // The row makes way for the panel as the start button does, and comes back with it.
    EXPECT_FALSE(Object("m3_QuickSelect").activeSelf());
    ASSERT_TRUE(Tap("m3_AminoAcidInfo_Cancel"));
    Settle();
    EXPECT_TRUE(Object("m3_QuickSelect").activeSelf());
}

TEST_F(QuickSelectButtons, AnUnknownSelectionChangesNothing) {
    const int writes = host.store.setCount();
    // Not one of the seven known arguments, so it must neither write nor fall back to a default
    // such as selecting all.
    controller->ClickQuickSelect("everything");
    EXPECT_EQ(host.store.setCount(), writes);
    EXPECT_EQ(Selected().size(), 20u);
}

}  // namespace
}  // namespace residue::testing
