#include "core/FocusOrder.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/SceneGeometry.h"
#include "platform/Visibility.h"

namespace residue {

namespace {

bool CentreOnCanvas(Vec2 centre) {
    return std::abs(centre.x) <= Scene::kReferenceWidth / 2.0f && std::abs(centre.y) <= Scene::kReferenceHeight / 2.0f;
}

// A button with the buttons inside it, placed as one thing on the screen.
struct Group {
    SceneObject* button;
    std::vector<SceneObject*> inner;
    Vec2 centre;
    float height;  // of the tilted rectangle's upright bounding box
};

std::vector<Group> InReadingOrder(std::vector<Group> groups, bool rightToLeft) {
    SortInReadingOrder(
        groups, rightToLeft, [](const Group& g) { return g.centre; }, [](const Group& g) { return g.height; });
    return groups;
}

}  // namespace

float UprightHeight(const SceneObject& object) {
    const Vec2 size = WorldSize(object);
    const float radians = object.WorldRotation() * 3.14159265358979f / 180.0f;
    return std::abs(size.x * std::sin(radians)) + std::abs(size.y * std::cos(radians));
}

bool IsFocusable(const SceneObject& button) {
    const Button* b = button.button();
    if (!b || !b->interactable() || !CheckVisibility(button).visible) return false;
    const Vec2 centre = WorldCentre(button);
    return CentreOnCanvas(centre) && button.scene().HitTest(centre).button == &button;
}

std::vector<SceneObject*> FocusOrder(const Scene& scene, bool rightToLeft) {
    std::vector<SceneObject*> focusable;
    scene.ForEachInHierarchy([&](SceneObject& object) {
        if (object.button() && IsFocusable(object)) focusable.push_back(&object);
    });
    const std::set<const SceneObject*> isFocusable(focusable.begin(), focusable.end());

    // Hierarchy order puts a holder before what it holds, so holders open their group first.
    std::vector<Group> groups;
    for (SceneObject* button : focusable) {
        const SceneObject* holder = nullptr;
        for (const SceneObject* o = button->parent(); o; o = o->parent())
            if (isFocusable.count(o)) holder = o;
        if (!holder) {
            groups.push_back({button, {}, WorldCentre(*button), UprightHeight(*button)});
            continue;
        }
        for (Group& group : groups)
            if (group.button == holder) group.inner.push_back(button);
    }

    std::vector<SceneObject*> order;
    for (Group& group : InReadingOrder(std::move(groups), rightToLeft)) {
        order.push_back(group.button);
        // What a button holds is read in the same order, within it.
        std::vector<Group> inner;
        for (SceneObject* button : group.inner) inner.push_back({button, {}, WorldCentre(*button), UprightHeight(*button)});
        for (const Group& held : InReadingOrder(std::move(inner), rightToLeft)) order.push_back(held.button);
    }
    return order;
}

}  // namespace residue
