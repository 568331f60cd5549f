// One property of one object is changed by one step at a time, whatever the
// frame times: the step started last owns it, an overtaken step never writes
// again, and steps that write in the same frame write in start order.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "SteppedClock.h"
#include "anim/Scheduler.h"
#include "anim/Transitions.h"
#include "platform/FrameTimes.h"
#include "platform/Scene.h"
#include "platform/SeededGenerator.h"

namespace residue {
namespace {

using testing::SteppedClock;

// Frame patterns a window produces: steady, a short frame between long ones,
// nearly steady, fast, slow and random.
std::vector<FrameTimes> Patterns() {
    return {FrameTimes::Fixed(1.0f / 30.0f), FrameTimes::Fixed(0.0333333f), FrameTimes::Cycle({0.0126f, 0.0334f}),
            FrameTimes::Cycle({0.0332f, 0.0334f}), FrameTimes::Fixed(1.0f / 60.0f), FrameTimes::Fixed(0.05f),
            FrameTimes::Jitter(5, 0.012f, 0.120f)};
}

struct ClaimFixture : ::testing::Test {
    SteppedClock clock;
    Scheduler scheduler{clock};
    Scene scene;

    void StepFrame(FrameTimes& times) {
        clock.SetDeltaTime(times.Next());
        clock.Step();
        scheduler.Advance();
    }
};

// What a ScaleLerp applies, worked out on its own: the value after each of
// its advances, from the frame times it sees.
struct ScaleModel {
    float from, to, speed;
    float t = 0.0f;
    float value = 0.0f;
    bool applied = false;
    void Advance(float deltaTime) {
        if (t >= 1.0f) return;
        t += deltaTime * speed;
        value = from + (to - from) * EaseInOut(t);
        applied = true;
    }
};

// Random steps on three objects' scale, started at random frames, overlapping
// at will: after every frame each object's scale is the value of the step
// started on it last, never an older one's.
TEST_F(ClaimFixture, AnObjectAlwaysShowsTheValueOfTheStepStartedOnItLast) {
    std::array<SceneObject*, 3> objects{&scene.CreateObject("a", nullptr), &scene.CreateObject("b", nullptr),
                                        &scene.CreateObject("c", nullptr)};
    int overtaken = 0;
    for (FrameTimes times : Patterns()) {
        SeededGenerator random(17);
        std::array<std::vector<ScaleModel>, 3> started;
        for (int frame = 0; frame < 600; ++frame) {
            StepFrame(times);
            for (std::size_t o = 0; o < objects.size(); ++o)
                for (ScaleModel& model : started[o]) model.Advance(clock.DeltaTime());
            // Now and then a new step on a random object, at a random speed.
            if (random.Next32() % 4 == 0) {
                const std::size_t o = random.Next32() % objects.size();
                const float from = static_cast<float>(random.Next32() % 100) / 10.0f;
                const float to = static_cast<float>(random.Next32() % 100) / 10.0f;
                const float speed = 1.0f + static_cast<float>(random.Next32() % 90) / 10.0f;
                if (!started[o].empty() && started[o].back().t < 1.0f) ++overtaken;
                started[o].push_back({from, to, speed});
                started[o].back().Advance(clock.DeltaTime());
                scheduler.Start(Transitions::ScaleLerp(*objects[o], from, to, speed));
            }
            for (std::size_t o = 0; o < objects.size(); ++o) {
                if (started[o].empty()) continue;
                ASSERT_EQ(objects[o]->localScale().x, started[o].back().value)
                    << "object " << o << " at frame " << frame << ", " << started[o].size() << " steps started";
            }
        }
    }
    EXPECT_GT(overtaken, 50) << "the steps hardly ever overlapped";
}

// The shape of the quiz's answer: a card fades out over 0.2 s while the
// sequence waits the same 0.2 s and then sets the card's colour. The two may
// end in the same frame; the colour set last stays, under every pattern and
// from every moment within a frame pattern.
Routine FadeWaitAndSet(SceneObject& card, Color reset) {
    co_await NextFrame{};
    // The fade starts inside this routine's advance, as the quiz starts it.
    Scheduler* scheduler = co_await ThisScheduler{};
    scheduler->Start(Transitions::FadeImageLerp(card, 1.0f, 0.0f, 5.0f));
    co_await Seconds{0.2f};
    scheduler->Start(Transitions::SetImageColor(card, reset));
}

TEST_F(ClaimFixture, AColourSetAsAFadeOfTheSameLengthEndsStays) {
    SceneObject& card = scene.CreateObject("card", nullptr);
    Image& image = card.AddImage();
    const Color tint{0.6f, 1.0f, 0.5f, 1.0f};
    const Color reset{1.0f, 1.0f, 1.0f, 0.0f};
    int runs = 0;
    for (FrameTimes times : Patterns()) {
        for (int offset = 0; offset < 7; ++offset) {
            for (int skip = 0; skip < offset; ++skip) times.Next();
            image.SetColor(tint);
            scheduler.Start(FadeWaitAndSet(card, reset));
            for (int frame = 0; frame < 40; ++frame) StepFrame(times);
            ASSERT_EQ(image.color(), reset) << "run " << runs << " kept (" << image.color().r << ", "
                                            << image.color().g << ", " << image.color().b << ", " << image.color().a
                                            << ")";
            ++runs;
        }
    }
}

// Two routines that write the same property in the same frame: the one
// started later writes last, and its value is what the frame shows.
Routine WriteScaleAfter(SceneObject& obj, float seconds, float value) {
    co_await Seconds{seconds};
    obj.SetLocalScale({value, value, 0.0f});
}

TEST_F(ClaimFixture, WritesInTheSameFrameFollowTheStartOrder) {
    SceneObject& obj = scene.CreateObject("target", nullptr);
    for (FrameTimes times : Patterns()) {
        scheduler.Start(WriteScaleAfter(obj, 0.3f, 2.0f));
        scheduler.Start(WriteScaleAfter(obj, 0.3f, 3.0f));
        for (int frame = 0; frame < 40; ++frame) StepFrame(times);
        EXPECT_EQ(obj.localScale().x, 3.0f);
    }
}

// An overtaken step ends at its next advance, so a sequence waiting for it
// goes on at once instead of waiting out its time.
TEST_F(ClaimFixture, AnOvertakenStepEndsAndItsWaiterGoesOn) {
    SceneObject& obj = scene.CreateObject("target", nullptr);
    bool waited = false;
    const auto awaitScale = [&]() -> Routine {
        co_await Transitions::ScaleLerp(obj, 0.0f, 1.0f, 0.5f);  // two seconds
        waited = true;
    };
    scheduler.Start(awaitScale());
    FrameTimes steady = FrameTimes::Fixed(1.0f / 30.0f);
    StepFrame(steady);
    scheduler.Start(Transitions::ScaleLerp(obj, 5.0f, 6.0f, 10.0f));
    StepFrame(steady);
    EXPECT_TRUE(waited);
    for (int frame = 0; frame < 10; ++frame) StepFrame(steady);
    EXPECT_EQ(obj.localScale().x, 6.0f);
}

}  // namespace
}  // namespace residue
