#pragma once

// The library of timed visual steps. Each operation builds one step that
// eases one visual property of one scene object from a start value to an end
// value. A step does nothing until it is started on a Scheduler or awaited by
// a running routine; it then advances at once and once per frame, looks its
// target component up at its first advance, and ends by itself, or as soon as
// a later step claims the same property of the same object (Scheduler.h).
//
// With reduced motion (the scheduler's setting, read at a step's first
// advance) nothing grows, turns, slides, shakes, bounces or pulses. Every step
// still lasts exactly as long, so the sequences around it keep their timing:
//  - ScaleLerp and RepeatScaleLerp (presses, bounces, pulses) keep the
//    object's scale; one that ends at full size (1) leaves the object there;
//  - GrowIn sets full size at once and fades the object's group in instead,
//    ShrinkAway fades the group out and then takes the end scale;
//  - RotateLerp and RotateLerpThroughZero take the end angle at once (the app
//    turns things only while they come in); ShakeLerp does not turn at all;
//  - MoveObject and MoveObjectByVector fade the group out where the object is
//    during the first half and in at the end position during the second.
// The group fades of reduced steps end at full opacity (group alpha 1).
// Fades and colour changes are the same either way.

#include "anim/Routine.h"
#include "platform/Math.h"

namespace residue {

class SceneObject;
class Outline;

// Smoothstep with its input and output clamped to [0, 1].
float EaseInOut(float t);
// The signed turn from start to end the shorter way, in (-180, 180].
float ShorterTurn(float startRotation, float endRotation);

class Transitions {
public:
    static Routine ScaleLerp(SceneObject& obj, float startScale, float endScale, float speed);
    // ScaleLerp for an object that appears by growing, or goes by shrinking.
    static Routine GrowIn(SceneObject& obj, float startScale, float endScale, float speed);
    static Routine ShrinkAway(SceneObject& obj, float startScale, float endScale, float speed);
    static Routine RepeatScaleLerp(SceneObject& obj, float startScale, float endScale, float speed, int numOfRepeats);
    static Routine RotateLerp(SceneObject& obj, float startRotation, float endRotation, float speed);
    static Routine RotateLerpThroughZero(SceneObject& obj, float startRotation, float endRotation, float speed);
    static Routine MoveObject(SceneObject& obj, float endPosX, float endPosY, float speed);
    static Routine MoveObjectByVector(SceneObject& obj, Vec3 startPos, Vec3 endPos, float speed);
    static Routine FadeImageLerp(SceneObject& obj, float startAlpha, float finalAlpha, float speed);
    static Routine FadeOutlineLerp(Outline& outline, float startAlpha, float finalAlpha, float speed);
    static Routine ImageColorLerp(SceneObject& obj, Color startColor, Color finalColor, float speed);
    static Routine TextColorLerp(SceneObject& obj, Color startColor, Color finalColor, float speed);
    static Routine OutlineColorLerp(Outline& outline, Color startColor, Color finalColor, float speed);
    static Routine FadeTextLerp(SceneObject& obj, float startAlpha, float finalAlpha, float speed);
    static Routine ShakeLerp(SceneObject& obj, float startRotation, float endRotation, float speed);
    // Sets the colour of the image of `obj` at once, as a step: it takes the
    // colour over from any step still changing it, and ends at its first advance.
    static Routine SetImageColor(SceneObject& obj, Color color);
};

}  // namespace residue
