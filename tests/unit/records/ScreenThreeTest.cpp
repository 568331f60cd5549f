// Answer histories as the controller records them, and screen 3's
// percentages, colours and order.

#include "RecordsFixture.h"

#include "records/AnswerHistory.h"

namespace residue::testing {
namespace {

using ScreenThreeTest = RecordsFixture;

// Checks how the controller records answers and how screen 3 turns them into percentages, colours
// and order. UpdatePreviousAnswersScores puts a new mark at the front of the history of the
// current question and pair, and UpdateHighScores_Menu3 reads the histories back and lays out the
// tiles. Both work on the controller's current question and answer types, so a test that changes a
// type moves on to another record. The last test orders the result boxes by the number at which
// each amino acid was asked.
TEST_F(ScreenThreeTest, AnswersLandInTheQuestionsHistoryForThePair) {
    GameController& c = *controller;
    c.question = &c.his;
    c.UpdatePreviousAnswersScores(true);
    c.UpdatePreviousAnswersScores(false);
    EXPECT_EQ(host.store.GetString("Name:Structure:His:Ans"), "0:1:");
    EXPECT_FALSE(c.his.mostRecentlyCorrect);
    c.currentAnswerType = "1Letter";
    c.UpdatePreviousAnswersScores(true);
    EXPECT_EQ(host.store.GetString("Name:1Letter:His:Ans"), "1:");
    EXPECT_EQ(host.store.GetString("Name:Structure:His:Ans"), "0:1:");
    EXPECT_TRUE(c.his.mostRecentlyCorrect);
}

// Another instance on the same store answered just before this one: its
// answer is kept, as the history is read inside the change that writes it.
TEST_F(ScreenThreeTest, AnAnswerIsAddedToWhatTheStoreHoldsWhenItIsWritten) {
    GameController& c = *controller;
    c.question = &c.his;
    host.store.SetString("Name:Structure:His:Ans", "1:");
    // Puts a wrong answer in front just before the controller's own change runs. The store then
    // holds "0:1:" and the new right answer makes it "1:0:1:"; a history read any earlier would
    // give "1:1:" and lose the other answer.
    host.store.SetWriteBeforeEachUpdate([](MemoryStore& store) {
        store.SetString("Name:Structure:His:Ans", "0:" + store.GetString("Name:Structure:His:Ans"));
    });
    c.UpdatePreviousAnswersScores(true);
    EXPECT_EQ(host.store.GetString("Name:Structure:His:Ans"), "1:0:1:");
    EXPECT_EQ(host.store.updateCount(), 1);
}

TEST_F(ScreenThreeTest, PercentagesColoursAndOrderBestFirst) {
    GameController& c = *controller;
    host.store.SetString("Name:Structure:Ala:Ans", "1:0:");                    // 50%
    host.store.SetString("Name:Structure:Trp:Ans", "1:1:1:1:1:1:1:1:1:1:");    // 100%
    host.store.SetString("Name:Structure:Gly:Ans", "0:0:");                    // 0%
    host.store.SetString("Name:Structure:Val:Ans", "1:0:1:1:1:1:1:0:1:1:");    // 80%
    host.store.SetString("Structure:Name:Cys:Ans", "1:");                     // another pair
    // Works out the shares, then fills the labels and sorts the tiles, so everything below depends
    // on this one call.
    c.UpdateHighScores_Menu3();

    EXPECT_FLOAT_EQ(c.ala.fractionCorrect, 0.5f);
    EXPECT_EQ(PercentLabel("Ala").text(), "<sprite=0> 50%");
    EXPECT_EQ(PercentBack("Ala"), (Color{1.0f, 1.0f, 0.5f, 1.0f}));
    EXPECT_EQ(PercentBack("Trp"), GameController::lightGreen);
    EXPECT_EQ(PercentBack("Gly"), GameController::lightRed);
    EXPECT_EQ(PercentLabel("Gly").text(), "<sprite=0> 0%");
    EXPECT_EQ(host.scene.Find("m3_Ala_Name")->localPosition().y, 20.0f);

    // No history for this pair: no percentage, the inactive colour, name lower.
    EXPECT_FLOAT_EQ(c.cys.fractionCorrect, -1.0f);
    EXPECT_EQ(PercentLabel("Cys").text(), "");
    EXPECT_EQ(PercentBack("Cys"), c.inactiveColor);
    EXPECT_EQ(host.scene.Find("m3_Cys_Name")->localPosition().y, 5.0f);

    // The children of the grid are in display order. The four tiles with answers come first, by
    // falling share: 1.0, 0.8, 0.5 and 0.
    const auto& tiles = grid->children();
    EXPECT_EQ(tiles[0]->name(), "m3_Trp");
    EXPECT_EQ(tiles[1]->name(), "m3_Val");
    EXPECT_EQ(tiles[2]->name(), "m3_Ala");
    EXPECT_EQ(tiles[3]->name(), "m3_Gly");
    EXPECT_EQ(tiles.size(), 20u);
    // Equal shares (here: no history) keep their catalogue order.
    EXPECT_EQ(tiles[4]->name(), "m3_Arg");
    EXPECT_EQ(tiles[5]->name(), "m3_Asn");
    // Val, the last of the catalogue, has moved up to second place, which leaves Tyr at the end.
    EXPECT_EQ(tiles[19]->name(), "m3_Tyr");
    EXPECT_EQ(host.store.setCount(), 5);  // reading writes nothing
}

TEST_F(ScreenThreeTest, UnreadableMarksAreSkippedNotFatal) {
    GameController& c = *controller;
    host.store.SetString("Name:Structure:Ser:Ans", "1:maybe:0:1:");
    host.store.SetString("Name:Structure:Pro:Ans", "x:y:");
    c.UpdateHighScores_Menu3();
    // The readable marks are 1, 0 and 1, so the share is 2 of 3. Pro has no readable mark and
    // looks like an amino acid never answered.
    EXPECT_EQ(PercentLabel("Ser").text(), "<sprite=0> 67%");
    EXPECT_EQ(PercentLabel("Pro").text(), "");
    c.question = &c.ser;
    c.UpdatePreviousAnswersScores(true);
    // Recording an answer writes back only the marks that could be read, so "maybe" is gone from
    // the store.
    EXPECT_EQ(host.store.GetString("Name:Structure:Ser:Ans"), "1:1:0:1:");
}

TEST_F(ScreenThreeTest, ResultsBoxesInTheOrderAsked) {
    GameController& c = *controller;
    SceneObject& results = host.scene.CreateObject("m4_GridLayoutGroup", nullptr);
    std::vector<AminoAcid*> asked = {&c.lys, &c.ala, &c.met};
    // The boxes are created in the order Lys, Ala, Met, which differs from the order asked, so the
    // call below has to move them.
    for (AminoAcid* aa : asked) aa->endButton = &host.scene.CreateObject("m4_" + aa->threeLetterAbr, &results);
    c.lys.mostRecentQuestionNum = 3;
    c.ala.mostRecentQuestionNum = 1;
    c.met.mostRecentQuestionNum = 2;
    // Orders the boxes by mostRecentQuestionNum, lowest first: Ala with 1, Met with 2, Lys with 3.
    c.OrderAminoAcidsByQuestionNum(asked);
    EXPECT_EQ(results.child(0)->name(), "m4_Ala");
    EXPECT_EQ(results.child(1)->name(), "m4_Met");
    EXPECT_EQ(results.child(2)->name(), "m4_Lys");
}

}  // namespace
}  // namespace residue::testing
