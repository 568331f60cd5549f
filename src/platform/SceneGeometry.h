#pragma once

// Where an object is on the root canvas: its rectangle's centre, its drawn size
// and its tilt, and laying one object exactly over another (the focus ring and
// the pointer's looks follow the button they mark this way).

#include "platform/Scene.h"

namespace residue {

// The centre of the object's rectangle in root canvas units, wherever its pivot is.
Vec2 WorldCentre(const SceneObject& object);

// The rectangle's width and height as drawn, in root canvas units (scales up the tree applied).
Vec2 WorldSize(const SceneObject& object);

// Puts `overlay` over `target`: the same centre, tilt and drawn size, grown by
// `margin` on every side. The overlay keeps its own scale of 1 and is centred
// on its pivot; its parent may be anywhere that is not scaled to nothing.
void PlaceOver(SceneObject& overlay, const SceneObject& target, float margin);

// As PlaceOver, but kept on the canvas: an untilted overlay whose side would
// pass the canvas edge has that side drawn in to `inset` inside the edge, so
// all of it shows. A tilted one is placed as PlaceOver places it.
void PlaceOverWithinCanvas(SceneObject& overlay, const SceneObject& target, float margin, float inset);

}  // namespace residue
