#pragma once

// Turns one pointer's down / move / up (in root canvas units) into what the
// scene understands: a click on the button under a tap, or begin-drag, drag and
// end-drag on the scroll area under a pointer that moved. Shared by the window
// (mouse and touch) and the script driver, so that scripts tap like a finger.

#include <functional>

#include "platform/Scene.h"

namespace residue {

class PointerInput {
public:
    // Movement up to this far from the press (canvas units) still counts as a tap.
    static constexpr float kDefaultDragThreshold = 24.0f;

    explicit PointerInput(Scene& scene, float dragThreshold = kDefaultDragThreshold)
        : scene_(&scene), dragThreshold_(dragThreshold) {}

    void SetDragThreshold(float units) { dragThreshold_ = units; }
    // Called at every press, before it is hit-tested (the app hides its focus ring then).
    void SetOnPress(std::function<void()> onPress) { onPress_ = std::move(onPress); }
    float dragThreshold() const { return dragThreshold_; }

    // A press; a second press while one is held is ignored (one pointer at a time).
    void Down(Vec2 point);
    void Move(Vec2 point);
    // The release: a click when nothing was dragged and the button under the
    // pointer is still the one pressed; otherwise the drag ends here.
    void Up(Vec2 point);
    // The pointer left without a release (window lost focus): a drag ends, nothing is clicked.
    void Cancel();

    bool isDown() const { return down_; }
    bool isDragging() const { return dragging_; }
    // The button pressed and not yet released or given up, or null.
    SceneObject* pressedButton() const { return pressed_; }

private:
    Scene* scene_;
    float dragThreshold_;
    std::function<void()> onPress_;
    bool down_ = false;
    bool moved_ = false;
    bool dragging_ = false;
    Vec2 downPoint_;
    Vec2 lastPoint_;
    SceneObject* pressed_ = nullptr;
    SceneObject* scrollArea_ = nullptr;
};

}  // namespace residue
