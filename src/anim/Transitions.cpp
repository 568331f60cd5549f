#include "anim/Transitions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "anim/Scheduler.h"
#include "platform/Scene.h"

namespace residue {

// An S-curve: t = 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 gives 0.5. Clamping t first lets
// callers pass an overshoot such as 1.2 and still get 1, so a step lands on its end value.
float EaseInOut(float t) {
    const float c = std::clamp(t, 0.0f, 1.0f);
    return std::clamp(c * c * (3.0f - 2.0f * c), 0.0f, 1.0f);
}

float ShorterTurn(float startRotation, float endRotation) {
    const float difference = endRotation - startRotation;
    // The floor wraps negative differences too: 350 to 10 gives -340, whose floor is -1, so 20.
    // From 10 to 350 the result is 340, which the next line turns into -20. A half turn comes out
    // as +180 in both directions.
    float delta = std::clamp(difference - std::floor(difference / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

namespace {

// The properties a step changes; each is claimed by one step at a time.
enum Property : int { kScale = 1, kRotation, kPosition, kImageColor, kTextColor, kOutlineColor };

float Mix(float from, float to, float e) { return from + (to - from) * e; }

Color Mix(Color from, Color to, float e) {
    return {Mix(from.r, to.r, e), Mix(from.g, to.g, e), Mix(from.b, to.b, e), Mix(from.a, to.a, e)};
}

Vec3 Mix(Vec3 from, Vec3 to, float e) { return {Mix(from.x, to.x, e), Mix(from.y, to.y, e), Mix(from.z, to.z, e)}; }

bool ReducesMotion(const Scheduler* scheduler) { return scheduler && scheduler->reducedMotion(); }

// The common rule of a single step: the target is prepared at the first
// advance; each advance moves t by frame time x speed and applies the eased
// value; the first advance that finds t >= 1 ends the step. Target is a small
// value type with Begin() and Apply(e), kept inside the coroutine frame, so
// nothing is allocated after the step is made. With reduced motion the
// Reduced target runs instead, for exactly as many advances, given the
// progress clamped to [0, 1] (1 at its last value); it claims the property
// the target would have, and one that fades the object's group leaves it
// opaque when a later step takes the property over.
template <typename Target, typename Reduced>
Routine RunEased(Target target, Reduced reduced, float speed) {
    float deltaTime = co_await FrameTime{};
    Scheduler* scheduler = co_await ThisScheduler{};
    const bool isReduced = ReducesMotion(scheduler);
    if (isReduced)
        reduced.Begin();
    else
        target.Begin();
    const ClaimedProperty claim(scheduler, target.Key());
    float t = 0.0f;
    while (t < 1.0f) {
        if (!claim.held()) {  // a later step changes this property now
            if constexpr (requires { reduced.LeaveOpaque(); })
                if (isReduced) reduced.LeaveOpaque();
            co_return;
        }
        t += deltaTime * speed;
        if (isReduced)
            reduced.Apply(std::clamp(t, 0.0f, 1.0f));
        else
            target.Apply(EaseInOut(t));
        deltaTime = co_await NextFrame{};
    }
}

// Fades and colour changes are not motion: reduced motion runs them as they are.
template <typename Target>
Routine RunEased(Target target, float speed) {
    return RunEased(target, target, speed);
}

struct ScaleTarget {
    SceneObject* obj;
    float from, to;
    PropertyKey Key() const { return {obj, kScale}; }
    void Begin() {}
    void Apply(float e) {
        const float v = Mix(from, to, e);
        obj->SetLocalScale({v, v, 0.0f});
    }
};

struct RotationTarget {
    SceneObject* obj;
    float from, delta;
    PropertyKey Key() const { return {obj, kRotation}; }
    void Begin() {}
    void Apply(float e) { obj->SetLocalEulerAngles({0.0f, 0.0f, from + delta * e}); }
};

struct MoveFromHereTarget {
    SceneObject* obj;
    Vec3 to;
    Vec3 from{};
    PropertyKey Key() const { return {obj, kPosition}; }
    void Begin() { from = obj->localPosition(); }
    void Apply(float e) { obj->SetLocalPosition(Mix(from, to, e)); }
};

struct MoveTarget {
    SceneObject* obj;
    Vec3 from, to;
    PropertyKey Key() const { return {obj, kPosition}; }
    void Begin() {}
    void Apply(float e) { obj->SetLocalPosition(Mix(from, to, e)); }
};

// Reduced motion's stand-ins for the moving steps.

// The object keeps its scale; at the step's last value it settles at full
// size when that is where the step ends (a press let go, the end of a pulse).
struct KeepScale {
    SceneObject* obj;
    float to;
    void Begin() {}
    void Apply(float c) {
        if (c >= 1.0f && to == 1.0f) obj->SetLocalScale({1.0f, 1.0f, 0.0f});
    }
};

// Full size at once; the object's group fades in over the step.
struct FadeInAtFullSize {
    SceneObject* obj;
    void LeaveOpaque() { obj->SetGroupAlpha(1.0f); }
    void Begin() { obj->SetLocalScale({1.0f, 1.0f, 0.0f}); }
    void Apply(float c) { obj->SetGroupAlpha(EaseInOut(c)); }
};

// The group fades out; at the last value the object takes its end scale,
// unseen, and its group is opaque again.
struct FadeOutThenScale {
    SceneObject* obj;
    float to;
    void LeaveOpaque() { obj->SetGroupAlpha(1.0f); }
    void Begin() {}
    void Apply(float c) {
        if (c < 1.0f) {
            obj->SetGroupAlpha(1.0f - EaseInOut(c));
            return;
        }
        obj->SetLocalScale({to, to, 0.0f});
        obj->SetGroupAlpha(1.0f);
    }
};

// The end angle at once.
struct TurnAtOnce {
    SceneObject* obj;
    float angle;
    void Begin() { obj->SetLocalEulerAngles({0.0f, 0.0f, angle}); }
    void Apply(float) {}
};

// Fades out at the start position over the first half, then in at the end
// position over the second; the move itself falls in a frame in which the
// object is fully transparent. Without a start position it starts where it is.
struct FadeAcross {
    SceneObject* obj;
    Vec3 to;
    std::optional<Vec3> from;
    bool arrived = false;
    void LeaveOpaque() { obj->SetGroupAlpha(1.0f); }
    void Begin() {
        if (from) obj->SetLocalPosition(*from);
    }
    void Apply(float c) {
        if (c < 0.5f) {
            obj->SetGroupAlpha(1.0f - EaseInOut(2.0f * c));
            return;
        }
        if (!arrived) {
            arrived = true;
            obj->SetLocalPosition(to);
            if (c < 1.0f) {
                obj->SetGroupAlpha(0.0f);
                return;
            }
        }
        obj->SetGroupAlpha(EaseInOut(2.0f * c - 1.0f));
    }
};

// Colour setters of the three coloured components, looked up at the first advance.
struct ImageColor {
    SceneObject* obj;
    Image* image = nullptr;
    PropertyKey Key() const { return {obj, kImageColor}; }
    bool Find() { return (image = obj->image()) != nullptr; }
    Color Read() const { return image->color(); }
    void Write(Color c) const { image->SetColor(c); }
};

struct TextColor {
    SceneObject* obj;
    TextLabel* label = nullptr;
    PropertyKey Key() const { return {obj, kTextColor}; }
    bool Find() { return (label = obj->text()) != nullptr; }
    Color Read() const { return label->color(); }
    void Write(Color c) const { label->SetColor(c); }
};

struct OutlineColor {
    Outline* outline;
    PropertyKey Key() const { return {outline, kOutlineColor}; }
    bool Find() { return outline != nullptr; }
    Color Read() const { return outline->color(); }
    void Write(Color c) const { outline->SetColor(c); }
};

template <typename Component>
struct ColorTarget {
    Component component;
    Color from, to;
    bool found = false;
    PropertyKey Key() const { return component.Key(); }
    void Begin() { found = component.Find(); }
    void Apply(float e) {
        if (found) component.Write(Mix(from, to, e));
    }
};

// A fade keeps the colour's r, g, b as read at the first advance and moves only alpha.
template <typename Component>
struct FadeTarget {
    Component component;
    float fromAlpha, toAlpha;
    Color rgb{};
    bool found = false;
    PropertyKey Key() const { return component.Key(); }
    void Begin() {
        found = component.Find();
        if (found) rgb = component.Read();
    }
    void Apply(float e) {
        if (found) component.Write(rgb.WithAlpha(Mix(fromAlpha, toAlpha, e)));
    }
};

}  // namespace

Routine Transitions::ScaleLerp(SceneObject& obj, float startScale, float endScale, float speed) {
    return RunEased(ScaleTarget{&obj, startScale, endScale}, KeepScale{&obj, endScale}, speed);
}

Routine Transitions::GrowIn(SceneObject& obj, float startScale, float endScale, float speed) {
    return RunEased(ScaleTarget{&obj, startScale, endScale}, FadeInAtFullSize{&obj}, speed);
}

Routine Transitions::ShrinkAway(SceneObject& obj, float startScale, float endScale, float speed) {
    return RunEased(ScaleTarget{&obj, startScale, endScale}, FadeOutThenScale{&obj, endScale}, speed);
}

Routine Transitions::RepeatScaleLerp(SceneObject& obj, float startScale, float endScale, float speed,
                                     int numOfRepeats) {
    float deltaTime = co_await FrameTime{};
    if (numOfRepeats <= 0) co_return;
    Scheduler* scheduler = co_await ThisScheduler{};
    const bool isReduced = ReducesMotion(scheduler);
    const ClaimedProperty claim(scheduler, {&obj, kScale});
    for (int i = 0; i < numOfRepeats; ++i) {
        for (int half = 0; half < 2; ++half) {
            ScaleTarget target{&obj, half == 0 ? startScale : endScale, half == 0 ? endScale : startScale};
            KeepScale kept{&obj, target.to};
            float t = 0.0f;
            while (t < 1.0f) {
                if (!claim.held()) co_return;
                t += deltaTime * speed;
                if (isReduced)
                    kept.Apply(std::clamp(t, 0.0f, 1.0f));
                else
                    target.Apply(EaseInOut(t));
                deltaTime = co_await NextFrame{};
            }
        }
    }
}

Routine Transitions::RotateLerp(SceneObject& obj, float startRotation, float endRotation, float speed) {
    const float turn = ShorterTurn(startRotation, endRotation);
    return RunEased(RotationTarget{&obj, startRotation, turn}, TurnAtOnce{&obj, startRotation + turn}, speed);
}

namespace {

// Runs rotation legs one after another; each leg follows the common rule and
// the next leg's first value falls in the advance at which the previous one ends.
// With reduced motion the legs only pass their time, and the object takes
// the last leg's end angle at once when `turnWhenReduced` is set.
template <std::size_t N>
Routine RotateLegs(SceneObject& obj, std::array<std::array<float, 2>, N> legs, float speed, bool turnWhenReduced) {
    float deltaTime = co_await FrameTime{};
    Scheduler* scheduler = co_await ThisScheduler{};
    const bool isReduced = ReducesMotion(scheduler);
    if (isReduced && turnWhenReduced) {
        const auto& last = legs.back();
        obj.SetLocalEulerAngles({0.0f, 0.0f, last[0] + ShorterTurn(last[0], last[1])});
    }
    const ClaimedProperty claim(scheduler, {&obj, kRotation});
    for (const auto& leg : legs) {
        RotationTarget target{&obj, leg[0], ShorterTurn(leg[0], leg[1])};
        float t = 0.0f;
        while (t < 1.0f) {
            if (!claim.held()) co_return;
            t += deltaTime * speed;
            if (!isReduced) target.Apply(EaseInOut(t));
            deltaTime = co_await NextFrame{};
        }
    }
}

}  // namespace

Routine Transitions::RotateLerpThroughZero(SceneObject& obj, float startRotation, float endRotation, float speed) {
    const float halfSpeed = speed * 0.5f;
    return RotateLegs<2>(obj, {{{startRotation, 0.0f}, {0.0f, endRotation}}}, halfSpeed, true);
}

Routine Transitions::ShakeLerp(SceneObject& obj, float startRotation, float endRotation, float speed) {
    return RotateLegs<4>(obj,
                         {{{startRotation, endRotation},
                           {endRotation, -endRotation},
                           {-endRotation, endRotation},
                           {endRotation, startRotation}}},
                         speed, false);
}

Routine Transitions::MoveObject(SceneObject& obj, float endPosX, float endPosY, float speed) {
    const Vec3 end{endPosX, endPosY, 0.0f};
    return RunEased(MoveFromHereTarget{&obj, end}, FadeAcross{&obj, end, std::nullopt}, speed);
}

Routine Transitions::MoveObjectByVector(SceneObject& obj, Vec3 startPos, Vec3 endPos, float speed) {
    return RunEased(MoveTarget{&obj, startPos, endPos}, FadeAcross{&obj, endPos, startPos}, speed);
}

Routine Transitions::FadeImageLerp(SceneObject& obj, float startAlpha, float finalAlpha, float speed) {
    return RunEased(FadeTarget<ImageColor>{{&obj}, startAlpha, finalAlpha}, speed);
}

Routine Transitions::FadeTextLerp(SceneObject& obj, float startAlpha, float finalAlpha, float speed) {
    return RunEased(FadeTarget<TextColor>{{&obj}, startAlpha, finalAlpha}, speed);
}

Routine Transitions::FadeOutlineLerp(Outline& outline, float startAlpha, float finalAlpha, float speed) {
    return RunEased(FadeTarget<OutlineColor>{{&outline}, startAlpha, finalAlpha}, speed);
}

Routine Transitions::ImageColorLerp(SceneObject& obj, Color startColor, Color finalColor, float speed) {
    return RunEased(ColorTarget<ImageColor>{{&obj}, startColor, finalColor}, speed);
}

Routine Transitions::TextColorLerp(SceneObject& obj, Color startColor, Color finalColor, float speed) {
    return RunEased(ColorTarget<TextColor>{{&obj}, startColor, finalColor}, speed);
}

Routine Transitions::SetImageColor(SceneObject& obj, Color color) {
    // Claiming the colour ends any step still changing it: it never writes over this one.
    const ClaimedProperty claim(co_await ThisScheduler{}, {&obj, kImageColor});
    if (Image* image = obj.image()) image->SetColor(color);
}

Routine Transitions::OutlineColorLerp(Outline& outline, Color startColor, Color finalColor, float speed) {
    return RunEased(ColorTarget<OutlineColor>{{&outline}, startColor, finalColor}, speed);
}

}  // namespace residue
