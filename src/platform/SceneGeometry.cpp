/*
 * Measures where an object's rectangle lands on the root canvas and lays another object over it.
 * Measurements pass through the target's local-to-world matrix, and Place then takes them back
 * through the inverse of the overlay's parent, because size, angle and position are set relative
 * to that parent. Both public placing functions end in Place, the one function here that changes
 * the overlay.
 */
#include "platform/SceneGeometry.h"

#include <algorithm>
#include <cmath>

namespace residue {

Vec2 WorldCentre(const SceneObject& object) {
    const Vec2 size = object.rectSize();
    const Vec2 pivot = object.pivot();
    // Local coordinates start at the pivot, so a 200 by 100 rectangle with pivot (0, 0) has its
    // centre at local (100, 50).
    return object.LocalToWorld().Apply({(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y});
}

Vec2 WorldSize(const SceneObject& object) {
    const Affine m = object.LocalToWorld();
    const Vec2 size = object.rectSize();
    return {size.x * std::hypot(m.a, m.b), size.y * std::hypot(m.c, m.d)};
}

namespace {

// Lays `overlay` at a world centre, world size and tilt relative to its parent.
void Place(SceneObject& overlay, Vec2 worldCentre, Vec2 worldSize, float worldTilt) {
    const SceneObject* parent = overlay.parent();
    const Affine parentToWorld = parent ? parent->LocalToWorld() : Affine{};
    // A parent scaled to nothing has no inverse, so the overlay is left exactly as it was.
    if (!parentToWorld.Invertible()) return;
    const Affine worldToParent = parentToWorld.Inverse();
    // The parent's own scale divides out, so the overlay's size is in its parent's units.
    const float parentScaleX = std::hypot(parentToWorld.a, parentToWorld.b);
    const float parentScaleY = std::hypot(parentToWorld.c, parentToWorld.d);
    const Vec2 centre = worldToParent.Apply(worldCentre);
    overlay.SetLocalScale({1.0f, 1.0f, 1.0f});
    overlay.SetPivot({0.5f, 0.5f});
    overlay.SetSizeDelta({worldSize.x / parentScaleX, worldSize.y / parentScaleY});
    overlay.SetLocalEulerAngles({0.0f, 0.0f, worldTilt - (parent ? parent->WorldRotation() : 0.0f)});
    overlay.SetLocalPosition({centre.x, centre.y, 0.0f});
}

}  // namespace

void PlaceOver(SceneObject& overlay, const SceneObject& target, float margin) {
    const Vec2 size = WorldSize(target);
    Place(overlay, WorldCentre(target), {size.x + 2.0f * margin, size.y + 2.0f * margin}, target.WorldRotation());
}

void PlaceOverWithinCanvas(SceneObject& overlay, const SceneObject& target, float margin, float inset) {
    const float tilt = target.WorldRotation();
    // The remainder folds whole turns away: 359.995 degrees becomes about -0.005 and counts as
    // untilted.
    if (std::fabs(std::remainder(tilt, 360.0f)) > 0.01f) {
        PlaceOver(overlay, target, margin);
        return;
    }
    const Vec2 centre = WorldCentre(target);
    const Vec2 half = WorldSize(target) * 0.5f + Vec2{margin, margin};
    const Vec2 edge{Scene::kReferenceWidth / 2.0f - inset, Scene::kReferenceHeight / 2.0f - inset};
    // Each side is clamped on its own: centre 380, half width 50 and edge 400 give 330 to 400, so
    // the overlay becomes 70 wide, centred on 365.
    const Vec2 low{std::max(centre.x - half.x, -edge.x), std::max(centre.y - half.y, -edge.y)};
    const Vec2 high{std::min(centre.x + half.x, edge.x), std::min(centre.y + half.y, edge.y)};
    if (high.x <= low.x || high.y <= low.y) {
        PlaceOver(overlay, target, margin);  // wholly off the canvas: nothing to keep in
        return;
    }
    Place(overlay, (low + high) * 0.5f, high - low, tilt);
}

}  // namespace residue
