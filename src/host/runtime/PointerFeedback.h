#pragma once

// What the mouse shows on the desktop: a soft highlight over the button under
// it, a darker look over the button held down, and whether the cursor should
// be the hand. The looks are two scene objects (desktop_HoverHighlight and
// desktop_PressedLook) laid over the button with its own picture, so they
// take its shape; a press dragged off its button shows nothing, and the
// release there does nothing, as before. Off in the demonstration; headless
// runs (screenshots) never make one.

#include <optional>

#include "host/runtime/PointerInput.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace residue {

class PointerFeedback {
public:
    static constexpr const char* kHoverName = "desktop_HoverHighlight";
    static constexpr const char* kPressName = "desktop_PressedLook";

    // Finds the two looks; a scene without them gets a one-line warning and the cursor alone.
    PointerFeedback(Scene& scene, Log& log);

    // Once a frame, after the app's update: `pointer` is where the mouse is in
    // canvas units (null while it is outside the window). True when the hand
    // cursor belongs there: over a button a click would press.
    bool Update(std::optional<Vec2> pointer, const PointerInput& input);

    // Off: both looks hidden and the plain cursor.
    void SetEnabled(bool enabled) { enabled_ = enabled; }

private:
    static void ShowOver(SceneObject* look, const SceneObject* button);

    Scene* scene_;
    SceneObject* hover_ = nullptr;
    SceneObject* press_ = nullptr;
    bool enabled_ = true;
};

}  // namespace residue
