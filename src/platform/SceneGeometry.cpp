/*
 * Places rectangles through their pivot and local-to-world matrix: PlaceOver takes the target's
 * world centre and size from the two functions before it and maps them into the space of the
 * overlay's parent.
 */
#include "platform/SceneGeometry.h"

#include <cmath>

namespace residue {

Vec2 WorldCentre(const SceneObject& object) {
    const Vec2 size = object.rectSize();
    const Vec2 pivot = object.pivot();
    // Local coordinates start at the pivot: with pivot (0, 0) and size 100 by 40, the centre is
    // (50, 20) before the matrix applies.
    return object.LocalToWorld().Apply({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y});
}

Vec2 WorldSize(const SceneObject& object) {
    const Affine m = object.LocalToWorld();
    const Vec2 size = object.rectSize();
    return {size.x * std::hypot(m.a, m.b), size.y * std::hypot(m.c, m.d)};
}

void PlaceOver(SceneObject& overlay, const SceneObject& target, float margin) {
    const SceneObject* parent = overlay.parent();
    const Affine parentToWorld = parent ? parent->LocalToWorld() : Affine{};
    if (!parentToWorld.Invertible()) return;
    const Affine worldToParent = parentToWorld.Inverse();
    // The parent's own scale divides out, so the overlay's size is in its parent's units.
    const float parentScaleX = std::hypot(parentToWorld.a, parentToWorld.b);
    const float parentScaleY = std::hypot(parentToWorld.c, parentToWorld.d);

    const Vec2 size = WorldSize(target);
    const Vec2 centre = worldToParent.Apply(WorldCentre(target));
    const float tilt = target.WorldRotation() - (parent ? parent->WorldRotation() : 0.0f);

    overlay.SetLocalScale({1.0f, 1.0f, 1.0f});
    overlay.SetPivot({0.5f, 0.5f});
    // The margin is in world units, so width 100, margin 5 and parent scale 2 give (100 + 10) / 2
    // = 55.
    overlay.SetSizeDelta({(size.x + 2.0f * margin) / parentScaleX, (size.y + 2.0f * margin) / parentScaleY});
    overlay.SetLocalEulerAngles({0.0f, 0.0f, tilt});
    overlay.SetLocalPosition({centre.x, centre.y, 0.0f});
}

}  // namespace residue
