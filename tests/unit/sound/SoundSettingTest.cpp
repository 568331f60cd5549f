// The sound setting, the two sound buttons and every effect's check of it.

#include <algorithm>
#include <optional>

#include "../records/RecordsFixture.h"

namespace residue::testing {
namespace {

using SoundSettingTest = RecordsFixture;

// Keeps play order and repeats, so comparing the result with a list checks sequence and count
// together.
std::vector<std::string> Clips(const RecordingAudio& audio) {
    std::vector<std::string> clips;
    for (const PlayRecord& play : audio.plays()) clips.push_back(play.clip);
    return clips;
}

TEST_F(SoundSettingTest, StoredValueReadsOnOnlyForOne) {
    // A missing value counts as on, while 2 counts as off: the rule is equality with one, not
    // merely being non-zero.
    const std::vector<std::pair<std::optional<int>, bool>> cases = {
        {std::nullopt, true}, {1, true}, {0, false}, {2, false}};
    for (const auto& [stored, on] : cases) {
        // A fresh store for each case keeps an earlier value and its write count from leaking into
        // the next one.
        host.store = MemoryStore();
        if (stored) host.store.SetInt("isSoundEnabled", *stored);
        GameController& c = *controller;
        c.InitializeIsSoundOn();
        EXPECT_EQ(c.isSoundOn, on);
        // The setting in force is the pressed-looking, unpressable button.
        EXPECT_EQ(soundOn->button()->interactable(), !on);
        EXPECT_EQ(soundOff->button()->interactable(), on);
        // The active object belongs to the setting in force, so it is the one that cannot be
        // pressed.
        SceneObject& active = on ? *soundOn : *soundOff;
        SceneObject& other = on ? *soundOff : *soundOn;
        EXPECT_EQ(active.image()->color(), c.inactiveColor);
        EXPECT_EQ(active.child(0)->image()->color(), GameController::white);
        EXPECT_FLOAT_EQ(other.image()->color().a, 0.35f);
        EXPECT_EQ(other.child(0)->image()->color(), c.inactiveColor);  // the icon stays readable
        // With a stored value, the single write is this test's own SetInt above; without one the
        // count must stay at zero.
        EXPECT_EQ(host.store.setCount(), stored ? 1 : 0);  // reading writes nothing
    }
}

TEST_F(SoundSettingTest, SevenSourcesWithTheirClipsAtFullVolume) {
    GameController& c = *controller;
    // Taken before AddSoundsToButtons so that the difference below counts only the sources that
    // call adds.
    const int pagerSources = host.audio.sourceCount();  // the chooser's two page scrollers have their own
    c.AddSoundsToButtons();
    EXPECT_EQ(host.audio.sourceCount() - pagerSources, 7);
    // Creating the sources must not start any of them.
    EXPECT_TRUE(host.audio.plays().empty());
    c.isSoundOn = true;
    c.PlayChangeMenuAudio();
    c.PlayChangeButtonActivityAudio();
    c.PlayBackButtonAudio();
    c.PlayAnswerFeedbackAudio(true);
    c.PlayAnswerFeedbackAudio(false);
    // The flag picks between the two closing clips. The frame after each call lets the first sound
    // play before the flag changes for the second.
    c._isPerfectScore = false;
    c.PlayEndOfLevelAudio(0.0f);
    Frames(1);
    c._isPerfectScore = true;
    c.PlayEndOfLevelAudio(0.0f);
    Frames(1);
    EXPECT_EQ(Clips(host.audio),
              (std::vector<std::string>{"changeMenuPageButtonSound", "changeSmallButtonActivitySound",
                                        "clickBackButtonSound", "correctAnswerSound", "incorrectAnswerSound",
                                        "endOfLevelSound", "endOfLevelHighScoreSound"}));
    for (const PlayRecord& play : host.audio.plays()) EXPECT_FLOAT_EQ(play.volume, 1.0f);
}

TEST_F(SoundSettingTest, NothingPlaysWhileOff) {
    GameController& c = *controller;
    c.AddSoundsToButtons();
    // The scroller's source is passed in by the caller, unlike the effects above, so it is checked
    // with a source made here.
    AudioSource& scroller = c.AddScrollerPageAudioSource(*c.mainCanvas);
    c.isSoundOn = false;
    c.PlayChangeMenuAudio();
    c.PlayChangeButtonActivityAudio();
    c.PlayBackButtonAudio();
    c.PlayAnswerFeedbackAudio(true);
    c.PlayScrollerPageAudio(scroller);
    c.PlayEndOfLevelAudio(0.1f);
    // The 0.1 s wait is three frames at 30 per second, so ten frames prove that the sound was
    // dropped and not merely still pending.
    Frames(10);
    EXPECT_TRUE(host.audio.plays().empty());
    // The same source now plays, which shows that the earlier silence came from the setting and
    // not from an unusable source.
    c.isSoundOn = true;
    c.PlayScrollerPageAudio(scroller);
    ASSERT_EQ(host.audio.plays().size(), 1u);
    EXPECT_EQ(host.audio.plays()[0].clip, "changeScrollerPageButtonSound");
    EXPECT_FLOAT_EQ(host.audio.plays()[0].volume, 0.25f);
}

TEST_F(SoundSettingTest, EndOfQuizSoundChecksTheSettingAfterItsWait) {
    GameController& c = *controller;
    c.AddSoundsToButtons();
    c.isSoundOn = true;
    // The setting is on at the call, so a check made only here would let the sound through; it has
    // to be read again once the wait is over.
    c.PlayEndOfLevelAudio(0.1f);
    c.isSoundOn = false;  // switched off during the wait
    Frames(10);
    EXPECT_TRUE(host.audio.plays().empty());
}

TEST_F(SoundSettingTest, OnButtonPlaysAtOnceThenPresses) {
    GameController& c = *controller;
    c.AddSoundsToButtons();
    // Starting from off makes the on button pressable and the click a real change.
    host.store.SetInt("isSoundEnabled", 0);
    c.InitializeIsSoundOn();
    c.ClickSoundOnButton();
    EXPECT_TRUE(c.isSoundOn);
    // The fallback of -1 tells a value that was never written from a stored 0 or 1.
    EXPECT_EQ(host.store.GetInt("isSoundEnabled", -1), 1);
    // No frame has run yet, so the click itself must switch the setting on before it asks for the
    // sound; in the other order the effect would be dropped.
    ASSERT_EQ(Clips(host.audio), std::vector<std::string>{"changeMenuPageButtonSound"});
    EXPECT_FALSE(soundOn->button()->interactable());
    Frames(10);  // the pressing half takes 1/8 s
    EXPECT_FALSE(soundOn->button()->interactable());
    EXPECT_TRUE(soundOff->button()->interactable());
    EXPECT_EQ(soundOn->child(0)->image()->color(), GameController::white);
}

TEST_F(SoundSettingTest, EachButtonTakesItsLookWhenItsPressingHalfEnds) {
    GameController& c = *controller;
    c.AddSoundsToButtons();
    host.store.SetInt("isSoundEnabled", 0);
    c.InitializeIsSoundOn();
    // Frames until a condition holds (-1 when it never does within a second).
    const auto framesUntil = [this](const auto& condition) {
        // The condition is tested before a frame is run, so 0 means it already held. The last test
        // comes after 30 frames, which is one second.
        for (int frame = 0; frame <= 30; ++frame) {
            if (condition()) return frame;
            Frames(1);
        }
        return -1;
    };

    c.ClickSoundOnButton();
    float smallest = 1.0f;
    // The off button becoming pressable marks the end of the on button's pressing half. The scale
    // is sampled before each test of that, so the lowest point is included: 0.125 s x 30 = 3.75,
    // hence the fourth frame.
    const int onFrames = framesUntil([&] {
        smallest = std::min(smallest, soundOn->localScale().x);
        return soundOff->button()->interactable();
    });
    // Scale 0.9 at speed 8: the pressing half lasts 1/8 s, four frames at 30 per second.
    EXPECT_EQ(onFrames, 4);
    EXPECT_NEAR(smallest, 0.9f, 0.01f);

    // A full second lets the first press run out before the second one is measured.
    Frames(30);
    c.ClickSoundOffButton();
    smallest = 1.0f;
    // Here the setting itself is the marker, because the off button changes it only when the
    // pressing half ends, whereas the on button changes it at the click.
    const int offFrames = framesUntil([&] {
        smallest = std::min(smallest, soundOff->localScale().x);
        return !c.isSoundOn;
    });
    EXPECT_EQ(offFrames, 4);
    EXPECT_NEAR(smallest, 0.9f, 0.01f);
    EXPECT_TRUE(soundOn->button()->interactable());
}

TEST_F(SoundSettingTest, OffButtonIsSilentAndTakesEffectAfterThePress) {
    GameController& c = *controller;
    c.AddSoundsToButtons();
    // This test stores no value, so it relies on a missing one reading as on.
    c.InitializeIsSoundOn();
    c.ClickSoundOffButton();
    EXPECT_TRUE(c.isSoundOn);  // still on while the button is pressed in
    // The button locks at the click although the setting follows later.
    EXPECT_FALSE(soundOff->button()->interactable());
    Frames(10);
    EXPECT_FALSE(c.isSoundOn);
    EXPECT_EQ(host.store.GetInt("isSoundEnabled", -1), 0);
    EXPECT_TRUE(soundOn->button()->interactable());
    EXPECT_FALSE(soundOff->button()->interactable());
    // Neither the click nor the later switch made a sound, and the effect requested next is
    // dropped too.
    EXPECT_TRUE(host.audio.plays().empty());
    c.PlayAnswerFeedbackAudio(true);
    EXPECT_TRUE(host.audio.plays().empty());
}

}  // namespace
}  // namespace residue::testing
