// Best results as the controller keeps them per pair, and the chooser's line.

#include "RecordsFixture.h"

namespace residue::testing {
namespace {

using HighScoreRecordsTest = RecordsFixture;

// Plays the end of a quiz without a quiz: the tests put counts and seconds into the controller,
// call CheckAndUpdateHighScore, then read the flags, the results text and the stored
// "right:wrong:seconds" string. The store lives through a whole test, so a result kept by one call
// is the best that the next call is measured against. The last test runs the other way: it stores
// strings and reads the trophy and texts that UpdateHighScoreString_Menu2 makes of them.
TEST_F(HighScoreRecordsTest, FirstResultNeedsOneRightAnswer) {
    GameController& c = *controller;
    c.correctVal = 0;
    c.incorrectVal = 4;
    c.timerVal = 30;
    c.CheckAndUpdateHighScore();
    EXPECT_FALSE(c.isNewHighScore);
    EXPECT_FALSE(c._isPerfectScore);
    // The results text is drawn even for a refused result, but nothing at all may be written to
    // the store.
    EXPECT_EQ(host.store.setCount(), 0);
    EXPECT_EQ(c.m4_EndScore_Text->text()->text(), " <sprite=0>0   <sprite=1>4");

    c.correctVal = 1;
    c.CheckAndUpdateHighScore();
    EXPECT_TRUE(c.isNewHighScore);
    EXPECT_EQ(host.store.GetString("Name:Structure:HighScore"), "1:4:30");
    // The results text gains the new-best line.
    EXPECT_EQ(c.m4_EndScore_Text->text()->text().rfind(" <sprite=0>1   <sprite=1>4<font=", 0), 0u);
}

TEST_F(HighScoreRecordsTest, AroundAStoredBest) {
    struct Case {
        int correct, incorrect, seconds;
        bool isNew;
        const char* stored;
    };
    // The best to beat is 10 right in 95 seconds. Ten in 90 wins in spite of five wrong answers,
    // ten in 95 is a tie and loses, eleven win at any speed, and nine lose even in 10 seconds.
    const Case cases[] = {
        {10, 5, 90, true, "10:5:90"},
        {10, 0, 95, false, "10:0:95"},
        {11, 0, 300, true, "11:0:300"},
        {9, 0, 10, false, "10:0:95"},
    };
    for (const Case& k : cases) {
        // Stored afresh for each case, since a winning case overwrites it: the second case would
        // otherwise be measured against 10:5:90.
        host.store.SetString("Name:Structure:HighScore", "10:0:95");
        GameController& c = *controller;
        c.correctVal = k.correct;
        c.incorrectVal = k.incorrect;
        c.timerVal = k.seconds;
        c.CheckAndUpdateHighScore();
        EXPECT_EQ(c.isNewHighScore, k.isNew) << k.correct << " in " << k.seconds;
        // A perfect score is judged apart from the best: 9 right and 0 wrong is perfect and still
        // no new best.
        EXPECT_EQ(c._isPerfectScore, k.incorrect == 0);
        EXPECT_EQ(host.store.GetString("Name:Structure:HighScore"), k.stored);
        // The pair the other way round has its own key, and the default "-" coming back shows that
        // it was not touched.
        EXPECT_EQ(host.store.GetString("Structure:Name:HighScore", "-"), "-");
    }
}

// Another instance on the same store finished a better quiz of the pair just
// before this one: the comparison reads it, and the better result stays.
TEST_F(HighScoreRecordsTest, ABestResultOnlyEverImprovesWithAnotherWriter) {
    GameController& c = *controller;
    host.store.SetString("Name:Structure:HighScore", "3:0:50");
    // The hook runs inside CheckAndUpdateHighScore, so the 3:0:50 above is gone when the results
    // are compared. Ten right would beat a 3 read beforehand and wrongly replace the 12.
    host.store.SetWriteBeforeEachUpdate(
        [](MemoryStore& store) { store.SetString("Name:Structure:HighScore", "12:0:20"); });
    c.correctVal = 10;
    c.incorrectVal = 2;
    c.timerVal = 40;
    c.CheckAndUpdateHighScore();
    EXPECT_FALSE(c.isNewHighScore);
    EXPECT_EQ(host.store.GetString("Name:Structure:HighScore"), "12:0:20");
    // Against a worse one it is a new best, written in the same change.
    host.store.SetWriteBeforeEachUpdate([](MemoryStore& store) { store.SetString("Name:Structure:HighScore", "9:0:5"); });
    // The counts are still 10, 2 and 40. The hook first puts 9:0:5 in place of 12:0:20, and ten
    // right beat nine although 5 seconds is faster.
    c.CheckAndUpdateHighScore();
    EXPECT_TRUE(c.isNewHighScore);
    EXPECT_EQ(host.store.GetString("Name:Structure:HighScore"), "10:2:40");
}

TEST_F(HighScoreRecordsTest, UnreadableStoredBestCountsAsNone) {
    // The readable 95 must not be used on its own: two right in 400 seconds then count as a first
    // result.
    host.store.SetString("Name:Structure:HighScore", "ten:zero:95");
    GameController& c = *controller;
    c.correctVal = 2;
    c.incorrectVal = 0;
    c.timerVal = 400;
    c.CheckAndUpdateHighScore();
    EXPECT_TRUE(c.isNewHighScore);
    EXPECT_EQ(host.store.GetString("Name:Structure:HighScore"), "2:0:400");
}

TEST_F(HighScoreRecordsTest, ChooserLine) {
    GameController& c = *controller;
    SceneObject& score = *c.m2_highScore_Text;
    SceneObject& time = *c.m2_highScore_Time_Text;

    c.UpdateHighScoreString_Menu2();  // the pages shown are Name and Structure
    EXPECT_FALSE(c.m2_Trophy->activeSelf());
    EXPECT_EQ(score.text()->text(), "");

    // The score is right answers out of all answers, 12 of 12 + 3, and 95 seconds are one minute
    // and 35.
    host.store.SetString("Name:Structure:HighScore", "12:3:95");
    c.UpdateHighScoreString_Menu2();
    EXPECT_TRUE(c.m2_Trophy->activeSelf());
    EXPECT_EQ(score.text()->text(), "12/15");
    EXPECT_EQ(time.text()->text(), "1:35");

    // The texts still hold 12/15 and 1:35 from the step before, so hiding the trophy is not
    // enough: both must be emptied.
    host.store.SetString("Name:Structure:HighScore", "4:0:0");  // finished within its first second
    c.UpdateHighScoreString_Menu2();
    EXPECT_FALSE(c.m2_Trophy->activeSelf());
    EXPECT_EQ(score.text()->text(), "");
    EXPECT_EQ(time.text()->text(), "");

    // One part that is not a number makes the whole string count as no result.
    host.store.SetString("Name:Structure:HighScore", "4:x:20");
    c.UpdateHighScoreString_Menu2();
    EXPECT_FALSE(c.m2_Trophy->activeSelf());
}

}  // namespace
}  // namespace residue::testing
