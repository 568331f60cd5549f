// The faint background pictures drift slowly downwards behind every screen
// and wrap round from below the screen to above it.

#include <algorithm>

#include "core/GameController.h"

namespace residue {

namespace {
constexpr float kTopSpeed = 50.0f;       // layout units per second
constexpr float kAcceleration = 25.0f;   // reaches the top speed in two seconds
constexpr float kWrapBelow = -1350.0f;
constexpr float kWrapTo = 1350.0f;
}  // namespace

void GameController::MoveBackgroundElementsDown() {
    // Weaker devices keep the background still.
    if (!isHardwareGood) return;
    // Idle animations: they hold still while nobody can see the app.
    for (SceneObject* picture : backgroundImages) scheduler().StartIdleAnimation(MoveBackgroundImagesDown(*picture));
}

Routine GameController::MoveBackgroundImagesDown(SceneObject& obj) {
    float speed = 0.0f;
    bool accelerating = true;
    while (moveBackgroundImagesDown) {
        const float frameTime = co_await FrameTime{};
        // With reduced motion the pictures stand still, and pick up speed
        // again from rest when motion returns.
        if (scheduler_.reducedMotion()) {
            speed = 0.0f;
            accelerating = true;
            co_await NextFrame{};
            continue;
        }
        Vec3 position = obj.localPosition();
        if (accelerating) {
            speed = std::clamp(speed + frameTime * kAcceleration, 0.0f, kTopSpeed);
            if (speed == kTopSpeed) accelerating = false;
        }
        if (position.y < kWrapBelow) position.y = kWrapTo;
        const float factor = isQuizRunning ? 0.5f : 1.0f;
        position.y -= frameTime * speed * factor;
        obj.SetLocalPosition(position);
        co_await NextFrame{};
    }
}

}  // namespace residue
