#pragma once

// Which buttons the keyboard reaches and in what order. A button can take the
// focus when a finger could tap it: interactable, drawn, its centre on the
// canvas and not covered there by anything else. The order is reading order:
// rows from top to bottom, each row from left to right (right to left for a
// right-to-left language); a button inside another (a tile's toggle) comes
// right after the one that holds it.

#include <algorithm>
#include <vector>

#include "platform/Scene.h"

namespace residue {

bool IsFocusable(const SceneObject& button);

std::vector<SceneObject*> FocusOrder(const Scene& scene, bool rightToLeft);

// The height of the object's upright bounding box on the root canvas.
float UprightHeight(const SceneObject& object);

// Puts things in reading order, as the focus goes: rows from top to bottom
// (a thing whose centre lies within half the smaller height of the row's
// first thing's stands beside it), each row from left to right, or right to
// left. `centreOf` and `heightOf` give each thing's place on the root canvas.
template <typename T, typename CentreOf, typename HeightOf>
void SortInReadingOrder(std::vector<T>& things, bool rightToLeft, CentreOf centreOf, HeightOf heightOf) {
    std::stable_sort(things.begin(), things.end(),
                     [&](const T& a, const T& b) { return centreOf(a).y > centreOf(b).y; });
    for (std::size_t start = 0; start < things.size();) {
        std::size_t end = start + 1;
        const float firstY = centreOf(things[start]).y;
        const float firstHeight = heightOf(things[start]);
        while (end < things.size() &&
               firstY - centreOf(things[end]).y < 0.5f * std::min(firstHeight, heightOf(things[end])))
            ++end;
        std::stable_sort(things.begin() + static_cast<std::ptrdiff_t>(start),
                         things.begin() + static_cast<std::ptrdiff_t>(end), [&](const T& a, const T& b) {
                             return rightToLeft ? centreOf(a).x > centreOf(b).x : centreOf(a).x < centreOf(b).x;
                         });
        start = end;
    }
}

}  // namespace residue
