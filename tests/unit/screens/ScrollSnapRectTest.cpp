// The page scroller on a small pager of its own: six pages of 1000 units,
// arrows and page dots, driven by drags as the host delivers them.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TestHost.h"
#include "screens/ScrollSnapRect.h"

namespace residue::testing {
namespace {

// The app side of a pager: a recording sound source and a count of refreshes.
class FakeApp : public PageScrollerApp {
public:
    explicit FakeApp(RecordingAudio& audio) : audio_(audio) {}
    AudioSource& AddScrollerPageAudioSource(SceneObject& owner) override {
        AudioSource& source = audio_.AddSource(owner);
        source.SetClip("changeScrollerPageButtonSound");
        source.SetVolume(0.25f);
        ++sourcesMade;
        return source;
    }
    void PlayScrollerPageAudio(AudioSource& source) override {
        if (isSoundOn) source.Play();
    }
    void UpdateHighScoreString_Menu2() override { ++refreshes; }

    bool isSoundOn = true;
    int refreshes = 0;
    int sourcesMade = 0;

private:
    RecordingAudio& audio_;
};

// A test calls Build, then DelayedStart itself, so it can change the scene in between. Nothing
// updates the scroller by itself: time passes only in Frames, Settle and Drag, which step the
// clock and call Update.
class ScrollSnapRectTest : public ::testing::Test {
protected:
    // A pager of `pages` pages, `iconCount` page dots and both arrows.
    void Build(int pages = 6, int iconCount = 6, bool horizontal = true, bool vertical = false,
               AppComponentSpec settings = DefaultSettings()) {
        Scene& scene = host.scene;
        scene.AddSprite({"dotOff", {10.0f, 10.0f}, "circle"});
        scene.AddSprite({"dotOn", {20.0f, 20.0f}, "circle"});
        SceneObject& root = scene.CreateObject("root", nullptr);
        pager = &scene.CreateObject("pager", &root);
        pager->SetSizeDelta({1000.0f, 1000.0f});
        content = &scene.CreateObject("pager_Content", pager);
        // Anchored to the middle across and stretched from bottom to top, so a height of 0 in
        // sizeDelta means as high as the pager, while the width is the real one.
        content->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        for (int i = 0; i < pages; ++i) scene.CreateObject("page" + std::to_string(i), content);
        ScrollArea& area = pager->AddScrollArea();
        area.content = content;
        area.horizontal = horizontal;
        area.vertical = vertical;
        for (const char* name : {"prev", "next"}) scene.CreateObject(name, &root).AddButton();
        SceneObject& icons = scene.CreateObject("icons", &root);
        // Dots begin with sprite 0, so one the scroller never touched can be told from one it set.
        for (int i = 0; i < iconCount; ++i) scene.CreateObject("icon" + std::to_string(i), &icons).AddImage().SetSprite(0);
        snap.emplace(*pager, settings, app, host.clock, host.log);
    }

    // The flick limits and the glide rate are left out, so tests with these settings run on the
    // scroller's own defaults: 0.3 s, 100 units and 10 per second, as the releases and the glide
    // below show.
    static AppComponentSpec DefaultSettings() {
        return {"ScrollSnapRect",
                {{"startingPage", "0"},
                 {"prevButton", "prev"},
                 {"nextButton", "next"},
                 {"unselectedPage", "dotOff"},
                 {"selectedPage", "dotOn"},
                 {"pageSelectionIcons", "icons"}}};
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            host.clock.Step();
            snap->Update();
        }
    }
    // 60 frames are 2 s at 30 per second, and a glide over a whole page takes 19 frames.
    void Settle() { Frames(60); }

    // A drag as the host gives it: the content follows by `distance` units over
    // `frames` frames, then the finger lifts.
    void Drag(float distance, int frames) {
        ScrollArea& area = *pager->scrollArea();
        area.BeginDrag({});
        // This move carries no distance; the release time counts from it, so 6 frames of 1/30 s
        // make a drag of 0.2 s.
        area.Drag({});
        for (int i = 0; i < frames; ++i) {
            host.clock.Step();
            snap->Update();
            area.Drag({{}, {distance / static_cast<float>(frames), 0.0f}});
        }
        area.EndDrag({});
    }

    float ContainerX() const { return content->anchoredPosition().x; }
    bool PrevOn() const { return host.scene.Find("prev")->button()->interactable(); }
    bool NextOn() const { return host.scene.Find("next")->button()->interactable(); }
    SpriteId Icon(int i) const { return host.scene.Find("icon" + std::to_string(i))->image()->sprite(); }
    int Plays() const { return static_cast<int>(host.audio.plays().size()); }
    int Warnings(std::string_view text) const {
        int count = 0;
        for (const LogRecord& record : host.log.records)
            if (record.level == LogLevel::Warning && record.message.find(text) != std::string::npos) ++count;
        return count;
    }

    // Declaration order matters: `app` borrows host.audio and `snap` is built on the host and the
    // app, and destruction in reverse order takes the scroller down first.
    TestHost host;
    FakeApp app{host.audio};
    SceneObject* pager = nullptr;
    SceneObject* content = nullptr;
    std::optional<ScrollSnapRect> snap;
};

TEST_F(ScrollSnapRectTest, SixPagesOfAThousandSitSideBySide) {
    Build();
    snap->DelayedStart();
    EXPECT_EQ(content->sizeDelta(), (Vec2{6000.0f, 0.0f}));
    // The content is 6000 wide around its middle, so page i has its centre at -3000 + 500 + 1000 x
    // i. To show a page the content moves by the opposite amount, hence the minus sign below.
    const float centres[] = {-2500.0f, -1500.0f, -500.0f, 500.0f, 1500.0f, 2500.0f};
    ASSERT_EQ(snap->pagePositions().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(content->child(i)->anchoredPosition(), (Vec2{centres[i], 0.0f})) << i;
        EXPECT_EQ(snap->pagePositions()[i], (Vec2{-centres[i], 0.0f})) << i;
    }
    EXPECT_EQ(ContainerX(), 2500.0f);  // page 0 shown
    snap->SetPagePositions();
    // A new layout alone leaves the content at half its width, 6000 / 2, and not on a page;
    // whoever calls it has to set the page afterwards.
    EXPECT_EQ(content->anchoredPosition(), (Vec2{3000.0f, 0.0f}));
}

TEST_F(ScrollSnapRectTest, PageSizeDropsTheFraction) {
    Build(3);
    // 999.75 counts as 999, so three pages are 2997 wide. The halves are cut as well, to 1498 and
    // 499, and page 2 lies at 1998 - 1498 + 499 = 999, shown with the content at -999.
    pager->SetSizeDelta({999.75f, 300.0f});
    snap->DelayedStart();
    EXPECT_EQ(content->sizeDelta().x, 2997.0f);
    EXPECT_EQ(snap->pagePositions()[0].x, 999.0f);  // -(0 - 1498 + 499)
    EXPECT_EQ(snap->pagePositions()[2].x, -999.0f);
}

TEST_F(ScrollSnapRectTest, StackedPagesWhenOnlyVertical) {
    Build(3, 3, false, true);
    snap->DelayedStart();
    EXPECT_FALSE(snap->isHorizontal());
    EXPECT_EQ(content->sizeDelta(), (Vec2{0.0f, 3000.0f}));
    // The first page is at the top and y grows upwards, so page 2 has its centre at -1000 and
    // needs the content at +1000.
    EXPECT_EQ(content->child(0)->anchoredPosition(), (Vec2{0.0f, 1000.0f}));
    EXPECT_EQ(snap->pagePositions()[2], (Vec2{0.0f, 1000.0f}));
    EXPECT_EQ(Warnings("Confusing"), 0);
}

TEST_F(ScrollSnapRectTest, BothOrNeitherDirectionWarnsAndLaysOutSideBySide) {
    for (bool both : {true, false}) {
        host.log.records.clear();
        Build(3, 3, both, both);
        snap->DelayedStart();
        EXPECT_TRUE(snap->isHorizontal());
        EXPECT_EQ(Warnings("Confusing setting of horizontal/vertical direction. Default set to horizontal."), 1);
    }
}

struct Release {
    float distance;  // how far the content moved (negative: leftwards, towards the next page)
    int frames;      // frames from the drag's first move to the release
    int page;        // page shown at the end
    int plays;       // page-turn sounds
    // Time held is frames x frameTime, which lets a row hit the 0.3 s limit exactly: 6 x 0.05 or 3
    // x 0.1.
    float frameTime = 1.0f / 30.0f;
};

class ScrollSnapReleaseTest : public ScrollSnapRectTest, public ::testing::WithParamInterface<Release> {};

TEST_P(ScrollSnapReleaseTest, ReleaseSettlesOnThePageItShould) {
    const Release& release = GetParam();
    Build();
    snap->DelayedStart();
    // Page 2 leaves room on both sides, and the jump is silent, so the sounds counted below come
    // from the release.
    snap->SetPage(2);
    host.clock.SetDeltaTime(release.frameTime);
    Drag(release.distance, release.frames);
    host.clock.SetDeltaTime(1.0f / 30.0f);
    Settle();
    EXPECT_EQ(snap->_currentPage, release.page);
    EXPECT_EQ(ContainerX(), snap->pagePositions()[release.page].x);  // exactly on the page
    EXPECT_FALSE(snap->isGliding());
    EXPECT_EQ(Plays(), release.plays);
}

// A release under 0.3 s and over 100 units, but short of a page, turns one page with a sound;
// otherwise the nearest page is taken in silence. Page 2 has the content at 500 and page 3 at
// -500, so the middle is 0: a slow -499 ends at 1 and goes back, while -501 ends at -1 and goes
// on.
INSTANTIATE_TEST_SUITE_P(
    Drags, ScrollSnapReleaseTest,
    ::testing::Values(Release{-150.0f, 6, 3, 1},    // quick flick of 150 after 0.2 s: the next page
                      Release{150.0f, 6, 1, 1},     // the same to the right: the previous page
                      Release{-150.0f, 9, 2, 0},    // released after 0.3 s: back to the nearest
                      Release{-150.0f, 6, 2, 0, 0.05f},   // after 0.300 s exactly, as a window's clock reads it
                      Release{-150.0f, 3, 2, 0, 0.1f},    // the same in three frames
                      Release{-150.0f, 5, 3, 1, 0.0598f},  // 0.299 s: still a flick
                      Release{-150.0f, 15, 2, 0},   // later still
                      Release{-100.0f, 4, 2, 0},    // exactly 100: not a flick
                      Release{-1000.0f, 6, 3, 0},   // a whole page: the nearest page, silently
                      Release{-1400.0f, 6, 3, 0},   // further than a page: the nearest
                      Release{-499.0f, 30, 2, 0},   // slow, short of half a page: stays
                      Release{-501.0f, 30, 3, 0},   // slow, past half a page: the next page
                      Release{3000.0f, 30, 0, 0}));  // far past the first page: the first

TEST_F(ScrollSnapRectTest, GlideEasesInAndStopsExactlyWithTheScrollStill) {
    Build();
    snap->DelayedStart();
    snap->NextScreen();
    pager->scrollArea()->velocity = {5.0f, 0.0f};
    float previousGap = 1000.0f;
    int frames = 0;
    while (snap->isGliding() && frames < 100) {
        Frames(1);
        ++frames;
        const float gap = ContainerX() - 1500.0f;
        EXPECT_LT(gap, previousGap);
        previousGap = gap;
    }
    // Each frame a third of the rest (10 per second at 30 frames): 1000 x (2/3)^n < 0.5.
    EXPECT_EQ(frames, 19);
    // 0.68 units are left after 18 frames and 0.45 after 19; below half a unit the content is set
    // onto the page, which is why the match is exact.
    EXPECT_EQ(ContainerX(), 1500.0f);
    EXPECT_EQ(pager->scrollArea()->velocity, (Vec2{}));
}

TEST_F(ScrollSnapRectTest, BeginningADragStopsAGlideWhereItIs) {
    Build();
    snap->DelayedStart();
    snap->NextScreen();
    Frames(3);
    // Three frames of the glide from 2500 to 1500 leave 8/27 of the way, about 296 units, so this
    // is a point between two pages.
    const float where = ContainerX();
    pager->scrollArea()->BeginDrag({});
    Frames(3);
    EXPECT_EQ(ContainerX(), where);
    EXPECT_FALSE(snap->isGliding());
}

// The click depends on the page aimed at, not on where the content lies: a step that aims at the
// page already aimed at makes no sound, even if the content has to travel.
TEST_F(ScrollSnapRectTest, StepsClickOnlyWhenTheyAimElsewhere) {
    Build();
    snap->DelayedStart();
    snap->SetPage(4);
    snap->NextScreen();  // 4 -> 5
    EXPECT_EQ(Plays(), 1);
    snap->NextScreen();  // already on the last page
    EXPECT_EQ(Plays(), 1);
    EXPECT_EQ(snap->_currentPage, 5);
    Settle();
    // Dragged part-way off the last page, the arrow glides it back without a click.
    Drag(-300.0f, 30);
    snap->NextScreen();
    Settle();
    EXPECT_EQ(ContainerX(), snap->pagePositions()[5].x);
    EXPECT_EQ(Plays(), 1);
    snap->PreviousScreen();
    EXPECT_EQ(Plays(), 2);
    app.isSoundOn = false;
    snap->PreviousScreen();
    EXPECT_EQ(Plays(), 2);  // the learner's sound setting is off
    EXPECT_EQ(snap->_currentPage, 3);
    ASSERT_EQ(host.audio.plays().size(), 2u);
    EXPECT_EQ(host.audio.plays()[0].clip, "changeScrollerPageButtonSound");
    EXPECT_FLOAT_EQ(host.audio.plays()[0].volume, 0.25f);
}

// A jump or a slow snap must also count as the page last aimed at. Were page 0 still remembered
// from the start, the step from 1 back to 0 would look like no change and stay silent.
TEST_F(ScrollSnapRectTest, AStepAwayFromAJumpOrASlowSnapClicks) {
    Build();
    snap->DelayedStart();
    snap->SetPage(1);
    snap->PreviousScreen();  // 1 -> 0 after a jump: a real page turn
    EXPECT_EQ(Plays(), 1);
    Settle();
    Drag(-700.0f, 30);  // slowly onto page 1, silently
    Settle();
    EXPECT_EQ(Plays(), 1);
    snap->PreviousScreen();  // 1 -> 0 again
    EXPECT_EQ(Plays(), 2);
}

struct Jump {
    int asked;
    int shown;
    bool previousOn;
    bool nextOn;
};

class ScrollSnapJumpTest : public ScrollSnapRectTest, public ::testing::WithParamInterface<Jump> {};

TEST_P(ScrollSnapJumpTest, SetPageClampsAndTheArrowsFollow) {
    const Jump& jump = GetParam();
    Build();
    snap->DelayedStart();
    const int refreshes = app.refreshes;
    snap->SetPage(jump.asked);
    snap->UpdatePrevNextButtons(snap->_currentPage);
    EXPECT_EQ(snap->_currentPage, jump.shown);
    EXPECT_EQ(ContainerX(), snap->pagePositions()[jump.shown].x);
    EXPECT_FALSE(snap->isGliding());
    EXPECT_EQ(Plays(), 0);
    EXPECT_EQ(app.refreshes, refreshes);  // a jump refreshes nothing
    EXPECT_EQ(PrevOn(), jump.previousOn);
    EXPECT_EQ(NextOn(), jump.nextOn);
    EXPECT_EQ(Icon(jump.shown), host.scene.FindSprite("dotOn"));  // its dot shows at once
}

INSTANTIATE_TEST_SUITE_P(Pages, ScrollSnapJumpTest,
                         ::testing::Values(Jump{10, 5, true, false}, Jump{-1, 0, false, true},
                                           Jump{3, 3, true, true}, Jump{5, 5, true, false},
                                           Jump{0, 0, false, true}));

// Page 0 is both first and last here, and the rule for the last page wins: next is off, while
// previous stays on.
TEST_F(ScrollSnapRectTest, ASinglePageCountsAsTheLast) {
    Build(1, 1);
    snap->DelayedStart();
    EXPECT_TRUE(PrevOn());
    EXPECT_FALSE(NextOn());
}

TEST_F(ScrollSnapRectTest, ArrowsStepAndAreSwitchedOffAtTheEnds) {
    Build();
    snap->DelayedStart();
    SceneObject& next = *host.scene.Find("next");
    SceneObject& prev = *host.scene.Find("prev");
    EXPECT_FALSE(PrevOn());
    EXPECT_LT(prev.groupAlpha(), 1.0f);  // drawn faint while it leads nowhere
    host.scene.Click(prev);              // does nothing while off
    EXPECT_EQ(snap->_currentPage, 0);
    // The clicks come without a frame between them, so each step must count from the page aimed
    // at; counted from the content's place, they would not reach page 5.
    for (int i = 0; i < 5; ++i) host.scene.Click(next);
    EXPECT_EQ(snap->_currentPage, 5);
    EXPECT_TRUE(PrevOn());
    EXPECT_FALSE(NextOn());
    EXPECT_EQ(prev.groupAlpha(), 1.0f);
    host.scene.Click(next);
    EXPECT_EQ(Plays(), 5);
    host.scene.Click(prev);
    EXPECT_EQ(snap->_currentPage, 4);
    EXPECT_TRUE(PrevOn());
    EXPECT_TRUE(NextOn());
    // Five steps on and one back; the clicks on switched-off arrows and the start add none.
    EXPECT_EQ(app.refreshes, 6);  // every step refreshes as it starts
}

TEST_F(ScrollSnapRectTest, ASecondStartLaysOutAgainWithoutSecondListenersOrSources) {
    Build();
    snap->DelayedStart();
    snap->SetPage(3);
    snap->DelayedStart();
    EXPECT_EQ(snap->_currentPage, 0);
    // A second listener would turn two pages for one tap.
    EXPECT_EQ(host.scene.Find("next")->button()->listenerCount(), 1u);
    EXPECT_EQ(host.scene.Find("prev")->button()->listenerCount(), 1u);
    EXPECT_EQ(app.sourcesMade, 1);
}

TEST_F(ScrollSnapRectTest, PageDotsFollowTheNearestPageDuringDragsAndGlides) {
    Build();
    snap->DelayedStart();
    const SpriteId on = host.scene.FindSprite("dotOn");
    const SpriteId off = host.scene.FindSprite("dotOff");
    EXPECT_EQ(Icon(0), on);
    EXPECT_EQ(host.scene.Find("icon0")->sizeDelta(), (Vec2{20.0f, 20.0f}));  // the picture's natural size
    snap->NextScreen();
    Settle();
    EXPECT_EQ(Icon(0), off);
    EXPECT_EQ(Icon(1), on);
    EXPECT_EQ(host.scene.Find("icon0")->sizeDelta(), (Vec2{10.0f, 10.0f}));
    // Mid-drag, past half a page: the dot moves on before the release.
    ScrollArea& area = *pager->scrollArea();
    area.BeginDrag({});
    area.Drag({});
    // Page 1 has the content at 1500, so -600 puts it at 900, nearer to page 2 at 500. No frame
    // runs here: the drag calls themselves must move the dot.
    area.Drag({{}, {-600.0f, 0.0f}});
    area.Drag({{}, {-1.0f, 0.0f}});
    EXPECT_EQ(Icon(2), on);
    EXPECT_EQ(Icon(1), off);
}

TEST_F(ScrollSnapRectTest, IconsOfAnotherCountWarnOncePerStartAndNeverChange) {
    Build(6, 5);
    snap->DelayedStart();
    snap->DelayedStart();
    EXPECT_EQ(Warnings("Different count of pages and selection icons - will not show page selection"), 2);
    EXPECT_FALSE(snap->showsPageSelection());
    snap->NextScreen();
    Settle();
    Drag(-300.0f, 3);
    Settle();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Icon(i), 0) << i;
}

TEST_F(ScrollSnapRectTest, AnIconWithoutAPictureIsNamedAndSkipped) {
    Build(6, 5);
    // This sixth icon makes the counts agree, so the dots are in use and the missing picture is
    // met at position 5 alone.
    host.scene.CreateObject("icon5", host.scene.Find("icons"));  // no picture
    snap->DelayedStart();
    EXPECT_EQ(Warnings("Page selection icon at position 5 is missing Image component"), 1);
    // Going to page 5 and away again passes the icon without a picture both as the new dot and as
    // the old one.
    snap->SetPage(5);
    snap->SetPage(4);
    EXPECT_EQ(Icon(4), host.scene.FindSprite("dotOn"));
}

TEST_F(ScrollSnapRectTest, WithoutBothDotPicturesThereAreNoDots) {
    AppComponentSpec settings = DefaultSettings();
    settings.fields.erase("selectedPage");
    Build(6, 6, true, false, settings);
    snap->DelayedStart();
    EXPECT_FALSE(snap->showsPageSelection());
    EXPECT_EQ(Warnings("Different count"), 0);
}

// DelayedStart makes the scroller live. Until then steps, jumps, drags and updates must leave the
// content and the page as they are, and LerpToPage answers 0.
TEST_F(ScrollSnapRectTest, BeforeItsStartItIgnoresDragsAndSteps) {
    Build();
    const Vec2 before = content->anchoredPosition();
    snap->NextScreen();
    snap->SetPage(3);
    EXPECT_EQ(snap->LerpToPage(2), 0);
    ScrollArea& area = *pager->scrollArea();
    area.BeginDrag({});
    area.Drag({});
    area.EndDrag({});
    Frames(5);
    EXPECT_EQ(content->anchoredPosition(), before);
    EXPECT_EQ(snap->_currentPage, 0);
    EXPECT_EQ(Plays(), 0);
}

TEST_F(ScrollSnapRectTest, AReleaseWithoutADragOnlySnaps) {
    Build();
    snap->DelayedStart();
    // 200 units off page 0 would be enough for a flick; without a BeginDrag there is none, so the
    // content goes back in silence.
    content->SetAnchoredPosition({2300.0f, 0.0f});
    pager->scrollArea()->EndDrag({});
    Settle();
    EXPECT_EQ(snap->_currentPage, 0);
    EXPECT_EQ(Plays(), 0);
}

TEST_F(ScrollSnapRectTest, SettingsThatAreNotNumbersOrNameNothingAreFaults) {
    // Faults are gathered while the scroller is built, so DelayedStart is not needed. Settings
    // left out, such as nextButton, are no fault, and a number must fill its whole text: "10x" is
    // refused.
    Build(6, 6, true, false,
          {"ScrollSnapRect",
           {{"startingPage", "two"},
            {"decelerationRate", "10x"},
            {"prevButton", "nowhere"},
            {"selectedPage", "noSuchPicture"},
            {"pageSelectionIcons", "icons"},
            {"speed", "3"}}});
    const std::vector<std::string> expected = {
        "ScrollSnapRect on pager: unknown setting speed",
        "ScrollSnapRect on pager: startingPage is not a number: \"two\"",
        "ScrollSnapRect on pager: decelerationRate is not a number: \"10x\"",
        "ScrollSnapRect on pager: prevButton names no object \"nowhere\"",
        "ScrollSnapRect on pager: selectedPage names no sprite \"noSuchPicture\""};
    EXPECT_EQ(snap->faults(), expected);
}

TEST_F(ScrollSnapRectTest, SettingsFromTheSceneAreRead) {
    Build(6, 6, true, false,
          {"ScrollSnapRect",
           {{"startingPage", "2"},
            {"fastSwipeThresholdTime", "0.5"},
            {"fastSwipeThresholdDistance", "40"},
            {"decelerationRate", "30"}}});
    EXPECT_TRUE(snap->faults().empty());
    snap->DelayedStart();
    EXPECT_EQ(snap->_currentPage, 2);
    // Under the defaults this drag would fail on both counts, being longer than 0.3 s and shorter
    // than 100 units.
    Drag(-50.0f, 12);  // 0.4 s and 50 units: a flick under these settings
    EXPECT_EQ(snap->_currentPage, 3);
    Frames(1);  // at 30 per second the glide covers the whole way in one frame
    EXPECT_EQ(ContainerX(), snap->pagePositions()[3].x);
}

}  // namespace
}  // namespace residue::testing
