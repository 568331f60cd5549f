/*
 * Shows which button the pointer is over or holding by laying one of two scene objects on it. The
 * constructor finds both looks and hides them. Each Update hit-tests the pointer, settles on at
 * most one of the two states and passes both results to ShowOver, which places the look or hides
 * it.
 */
#include "host/runtime/PointerFeedback.h"

#include <string>

#include "platform/SceneGeometry.h"

namespace residue {

PointerFeedback::PointerFeedback(Scene& scene, Log& log) : scene_(&scene) {
    const auto find = [&scene](const char* name) -> SceneObject* {
        SceneObject* look = scene.Find(name);
        // An object without an image counts as missing, so ShowOver can use look->image()
        // unchecked.
        return look && look->image() ? look : nullptr;
    };
    hover_ = find(kHoverName);
    press_ = find(kPressName);
    if (!hover_ || !press_)
        log.Warning(std::string("the scene has no pictures named ") + kHoverName + " and " + kPressName +
                    "; buttons show no hover or pressed look");
    for (SceneObject* look : {hover_, press_})
        if (look) look->SetActive(false);
}

void PointerFeedback::ShowOver(SceneObject* look, const SceneObject* button) {
    if (!look) return;
    // The look takes the button's own picture, so a round button gets a round highlight.
    const Image* picture = button ? button->image() : nullptr;
    if (!picture || picture->sprite() == kNoSprite) {
        look->SetActive(false);
        return;
    }
    look->image()->SetSprite(picture->sprite());
    look->image()->preserveAspect = picture->preserveAspect;
    PlaceOver(*look, *button, 0.0f);
    look->SetActive(true);
}

bool PointerFeedback::Update(std::optional<Vec2> pointer, const PointerInput& input) {
    const SceneObject* hovered = nullptr;
    const SceneObject* held = nullptr;
    // When disabled or without a pointer both stay null, so the calls below hide the looks;
    // SetEnabled(false) therefore shows at the next Update.
    if (enabled_ && pointer) {
        const SceneObject* under = scene_->HitTest(*pointer).button;
        if (!input.isDown()) {
            hovered = under;
        } else if (input.pressedButton() && input.pressedButton() == under) {
            held = under;  // still over the button it went down on
        }
    }
    ShowOver(hover_, hovered);
    ShowOver(press_, held);
    return hovered || held;
}

}  // namespace residue
