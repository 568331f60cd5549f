/*
 * Decides whether a scene object can be seen and, when it cannot, gives the reason in words.
 * CheckVisibility runs the hierarchy check first and passes its refusal on unchanged, and only
 * then looks at the object's own picture and label.
 */
#include "platform/Visibility.h"

#include <algorithm>

namespace residue {

namespace {
Visibility Hidden(std::string reason) { return {false, std::move(reason)}; }
}  // namespace

Visibility CheckShownInHierarchy(const SceneObject& object) {
    float alpha = 1.0f;
    for (const SceneObject* o = &object; o; o = o->parent()) {
        if (!o->activeSelf()) return Hidden(o == &object ? "inactive" : "inside inactive " + o->name());
        if (const Canvas* canvas = o->canvas(); canvas && !canvas->enabled())
            return Hidden(o == &object ? "its canvas is disabled" : "under disabled canvas " + o->name());
        // Group alphas multiply up the tree: 0.5 inside 0.5 leaves 0.25, and a single 0 hides
        // everything below it.
        alpha *= o->groupAlpha();
    }
    if (alpha <= 0.0f) return Hidden("faded out (group alpha 0)");
    if (!object.LocalToWorld().Invertible()) return Hidden("scaled to nothing");
    return {true, {}};
}

Visibility CheckVisibility(const SceneObject& object) {
    if (Visibility placed = CheckShownInHierarchy(object); !placed.visible) return placed;

    // A picture without a sprite draws nothing at all: it only widens where
    // the object takes taps (a touch area), like an object with no picture.
    const Image* image = object.image() && object.image()->sprite() != kNoSprite ? object.image() : nullptr;
    const TextLabel* text = object.text();
    // An object with nothing of its own to draw, such as a plain container, is visible once its
    // place in the tree allows it.
    if (!image && !text) return {true, {}};
    float drawnAlpha = 0.0f;
    bool drawsAnything = false;
    if (image && image->enabled()) {
        drawsAnything = true;
        drawnAlpha = std::max(drawnAlpha, image->color().a);
    }
    if (text && text->enabled()) {
        drawsAnything = true;
        // The stronger alpha decides, so an opaque label keeps an object visible even when its
        // picture is transparent.
        drawnAlpha = std::max(drawnAlpha, text->color().a);
    }
    if (!drawsAnything) return Hidden("its picture and label are switched off");
    if (drawnAlpha <= 0.0f) return Hidden("transparent (colour alpha 0)");
    return {true, {}};
}

}  // namespace residue
