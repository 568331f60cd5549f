// The rating prompt shows after six finished quizzes until it is followed.

#include <gtest/gtest.h>

#include "ControllerFixture.h"
#include "../quiz/QuizFixture.h"

namespace residue::testing {
namespace {

// Starts the controller on a test host with chosen stored records and checks when the title screen
// offers the rating prompt and what following it does. Two records decide: NumOfGamesPlayed has to
// reach 6, and hasClickedRateApp must not be 1. The choice is made when the title is shown, so a
// test that changes a record or flag later calls ShowMenu(1, false) before it looks again. Records
// meant for the start go into the store before StartAndSettle. The same host also serves checks of
// the privacy page, the quiz counter and a test log record.
class RatingPromptTest : public ControllerFixture {};

// One row of stored state with the visibility it should lead to; -1 is kept apart from 0 so that a
// row can tell an absent key from one that holds 0.
struct PromptCase {
    int gamesPlayed;        // -1: nothing stored
    int hasClickedRateApp;  // -1: nothing stored
    bool shown;
};

class RatingPromptCaseTest : public RatingPromptTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(RatingPromptCaseTest, ShowsOnTheTitleOnlyAfterSixQuizzesAndBeforeItWasFollowed) {
    const PromptCase& c = GetParam();
    // A negative value skips the write, so the controller meets a store without the key and has to
    // fall back on its default.
    if (c.gamesPlayed >= 0) host.store.SetInt("NumOfGamesPlayed", c.gamesPlayed);
    if (c.hasClickedRateApp >= 0) host.store.SetInt("hasClickedRateApp", c.hasClickedRateApp);
    StartAndSettle();
    EXPECT_EQ(controller->m1_RateApp_Image->activeSelf(), c.shown);
    // The size matters just for a visible prompt: it starts at scale 0 and has grown to 1 by the
    // time the start has settled.
    if (c.shown) {
        EXPECT_EQ(controller->m1_RateApp_Image->localScale().x, 1.0f);
    }
}

// 5 and 6 sit on either side of the threshold, 40 shows that it is a minimum and not an exact
// match, and {6, -1} that an absent flag counts as not followed. In {6, 1} the flag outweighs the
// count.
INSTANTIATE_TEST_SUITE_P(Records, RatingPromptCaseTest,
                         ::testing::Values(PromptCase{-1, -1, false}, PromptCase{5, 0, false}, PromptCase{6, -1, true},
                                           PromptCase{40, 0, true}, PromptCase{6, 1, false}));

TEST_F(RatingPromptTest, FollowingThePromptOpensTheStorePageAndStoresIt) {
    host.store.SetInt("NumOfGamesPlayed", 7);
    StartAndSettle();
    ASSERT_TRUE(Tap("m1_RateApp_Image"));
    EXPECT_EQ(host.store.GetInt("hasClickedRateApp", 0), 1);
    // The list holds a single entry, so the fallback page is not tried once the store page has
    // opened.
    EXPECT_EQ(host.opener.opened, std::vector<std::string>{RESIDUE_STORE_URL});
    // It stays until the title screen is shown again.
    EXPECT_TRUE(controller->m1_RateApp_Image->activeSelf());
    controller->ShowMenu(1, false);
    EXPECT_FALSE(controller->m1_RateApp_Image->activeSelf());
}

TEST_F(RatingPromptTest, WhenTheStorePageCannotOpenTheFallbackPageOpensInstead) {
    host.store.SetInt("NumOfGamesPlayed", 7);
    // Refuses this one address while others still open. The opener records attempts, not
    // successes, which is why both addresses are expected below.
    host.opener.unopenable = {RESIDUE_STORE_URL};
    StartAndSettle();
    ASSERT_TRUE(Tap("m1_RateApp_Image"));
    EXPECT_EQ(host.opener.opened, (std::vector<std::string>{RESIDUE_STORE_URL, RESIDUE_STORE_FALLBACK_URL}));
    // Opening the fallback page counts as following the prompt, just as the store page does.
    EXPECT_EQ(host.store.GetInt("hasClickedRateApp", 0), 1);
    EXPECT_FALSE(host.log.Contains("Cannot open")) << "a page opened: nothing to say";
}

// A store page and a web page that do not open are one warning line, and the prompt is not
// taken as followed: it comes back on the next showing of the title.
TEST_F(RatingPromptTest, AStorePageThatDoesNotOpenLeavesThePromptAndSaysWhyInOneLine) {
    host.store.SetInt("NumOfGamesPlayed", 7);
    // Makes each attempt fail with this reason, the fallback included.
    host.opener.failWith = "no handler for that scheme";
    StartAndSettle();
    ASSERT_TRUE(Tap("m1_RateApp_Image"));
    EXPECT_EQ(host.opener.opened, (std::vector<std::string>{RESIDUE_STORE_URL, RESIDUE_STORE_FALLBACK_URL}));
    // Asks for the key itself, since a stored 0 would also read as not followed; after a failure
    // nothing may be written.
    EXPECT_FALSE(host.store.HasKey("hasClickedRateApp"));
    std::vector<std::string> warnings;
    // Debug records are left out, so the count below covers whatever is logged at another level.
    for (const LogRecord& record : host.log.records)
        if (record.level != LogLevel::Debug) warnings.push_back(record.message);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], std::string("Cannot open the store page ") + RESIDUE_STORE_URL +
                               " (no handler for that scheme) nor the web page " + RESIDUE_STORE_FALLBACK_URL +
                               ": no handler for that scheme");
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    controller->ShowMenu(1, false);
    EXPECT_TRUE(controller->m1_RateApp_Image->activeSelf());
    // Once it opens, it counts.
    host.opener.failWith.clear();
    ASSERT_TRUE(Tap("m1_RateApp_Image"));
    EXPECT_EQ(host.store.GetInt("hasClickedRateApp", 0), 1);
    controller->ShowMenu(1, false);
    EXPECT_FALSE(controller->m1_RateApp_Image->activeSelf());
}

TEST_F(RatingPromptTest, APrivacyPageThatDoesNotOpenIsOneWarningLine) {
    host.opener.failWith = "cannot start xdg-open: No such file or directory";
    StartAndSettle();
    // Counted after the start has settled, so that records logged during start-up don't disturb
    // the check for exactly one new line.
    const std::size_t before = host.log.records.size();
    controller->ClickPrivacyPolicy();
    ASSERT_EQ(host.log.records.size(), before + 1);
    EXPECT_EQ(host.log.records.back().level, LogLevel::Warning);
    EXPECT_EQ(host.log.records.back().message, std::string("Cannot open the privacy policy ") + RESIDUE_PRIVACY_URL +
                                                   ": cannot start xdg-open: No such file or directory");
}

TEST_F(RatingPromptTest, DemonstrationModeHidesAnEligiblePrompt) {
    host.store.SetInt("NumOfGamesPlayed", 6);
    StartAndSettle();
    ASSERT_TRUE(controller->m1_RateApp_Image->activeSelf());
    // The prompt is already on screen at this point, so the next showing of the title has to take
    // it away, both inactive and at scale 0.
    controller->isAutoPlay = true;
    controller->ShowMenu(1, false);
    EXPECT_FALSE(controller->m1_RateApp_Image->activeSelf());
    EXPECT_EQ(controller->m1_RateApp_Image->localScale(), (Vec3{0.0f, 0.0f, 0.0f}));
}

TEST_F(RatingPromptTest, ReturningToTheTitleShowsAnEligiblePromptAtFullSizeAtOnce) {
    host.store.SetInt("NumOfGamesPlayed", 5);
    StartAndSettle();
    EXPECT_FALSE(controller->m1_RateApp_Image->activeSelf());
    // The sixth quiz is counted while another screen is up; the return to the title then has to
    // notice that 5 has become 6.
    controller->ShowMenu(2, false);
    Settle();
    controller->IncreaseNumOfGamesPlayed();
    controller->ShowMenu(1, false);
    // No Settle comes before this check: on a return the prompt stands at full size at once,
    // unlike the growth from 0 at start-up.
    EXPECT_TRUE(controller->m1_RateApp_Image->activeSelf());
    EXPECT_EQ(controller->m1_RateApp_Image->localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
}

TEST_F(RatingPromptTest, PrivacyPolicyOpensItsAddressAndStoresNothing) {
    StartAndSettle();
    // setCount counts writes, so even storing a value that was already there would show up.
    const int setsBefore = host.store.setCount();
    controller->ClickPrivacyPolicy();
    ASSERT_EQ(host.opener.opened.size(), 1u);
    EXPECT_EQ(host.opener.opened.front(), RESIDUE_PRIVACY_URL);
    EXPECT_EQ(host.store.setCount(), setsBefore);
}

TEST_F(RatingPromptTest, FinishedQuizzesAreCountedFromNothing) {
    StartAndSettle();
    controller->IncreaseNumOfGamesPlayed();
    controller->IncreaseNumOfGamesPlayed();
    EXPECT_EQ(host.store.GetInt("NumOfGamesPlayed", 0), 2);
}

// Another instance on the same store finished a quiz just before: both count.
TEST_F(RatingPromptTest, AQuizFinishedInAnotherInstanceCountsToo) {
    StartAndSettle();
    // The hook adds 1 just before the controller's own update: 0 becomes 1, then 2. A controller
    // that wrote back a count read earlier would end at 1 and lose the other instance's quiz.
    host.store.SetWriteBeforeEachUpdate(
        [](MemoryStore& store) { store.SetInt("NumOfGamesPlayed", store.GetInt("NumOfGamesPlayed", 0) + 1); });
    controller->IncreaseNumOfGamesPlayed();
    EXPECT_EQ(host.store.GetInt("NumOfGamesPlayed", 0), 2);
}

TEST_F(RatingPromptTest, EveryFourthPickOfEnglishWritesOneTestRecord) {
    StartAndSettle();
    // Nine calls give records at the fourth and the eighth; the ninth leaves the counter at 1, so
    // it begins again after each record.
    for (int i = 0; i < 9; ++i) controller->EnterCode();
    int records = 0;
    for (const LogRecord& record : host.log.records)
        if (record.level == LogLevel::Exception && record.message == "Testing Cloud Diagnostics") ++records;
    EXPECT_EQ(records, 2);
    EXPECT_EQ(controller->_code, 1);
}

// Five quizzes finished before: the sixth, played to its results, makes the
// prompt appear when the learner is back on the title screen.
class RatingAfterAQuizTest : public QuizFixture {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which brings the controller up; the test body uses it
        // without starting it.
        host.store.SetInt("NumOfGamesPlayed", 5);
        QuizFixture::SetUp();
    }
};

TEST_F(RatingAfterAQuizTest, TheSixthFinishedQuizBringsThePromptOnTheNextReturnToTheTitle) {
    EXPECT_FALSE(controller->m1_RateApp_Image->activeSelf());
    // With Trp alone selected, one right answer ends the quiz and leads to screen 4, the results.
    Select({"Trp"});
    StartQuiz();
    Answer(true);
    ASSERT_EQ(controller->currentMenu, 4);
    EXPECT_EQ(host.store.GetInt("NumOfGamesPlayed", 0), 6);
    // The count is already 6, but the prompt waits for the next showing of the title.
    EXPECT_FALSE(controller->m1_RateApp_Image->activeSelf());
    // Back leads from the results through 3 and 2 to the title, 1. Settling before and after each
    // click lets one change of screen finish before the next begins.
    for (int screen : {3, 2, 1}) {
        Settle();
        controller->ClickBackButton();
        Settle();
        ASSERT_EQ(controller->currentMenu, screen);
    }
    EXPECT_TRUE(controller->m1_RateApp_Image->activeInHierarchy());
    EXPECT_EQ(controller->m1_RateApp_Image->localScale(), (Vec3{1.0f, 1.0f, 1.0f}));
    // Followed once, it is gone from the next showing of the title on.
    ASSERT_TRUE(Tap("m1_RateApp_Image"));
    controller->ShowMenu(1, false);
    EXPECT_FALSE(controller->m1_RateApp_Image->activeSelf());
}

}  // namespace
}  // namespace residue::testing
