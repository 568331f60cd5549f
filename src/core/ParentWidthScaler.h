#pragma once

// A scene component that keeps an element as wide as its parent: the element
// keeps its own layout size and is scaled uniformly by the parent's width over
// its own, again whenever the parent's width changes.

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace residue {

class ParentWidthScaler {
public:
    // The component on `owner`; faults() says why the scene's placement cannot work.
    ParentWidthScaler(SceneObject& owner, const AppComponentSpec& settings);
    ParentWidthScaler(const ParentWidthScaler&) = delete;
    ParentWidthScaler& operator=(const ParentWidthScaler&) = delete;

    const std::vector<std::string>& faults() const { return faults_; }
    SceneObject& owner() const { return *rectTransform_; }

    // Start step: finds the parent's layout rectangle, then scales once.
    void Start();
    // Per-frame step: scales again when the parent's width has changed.
    void Update();
    void ScaleToParentWidth();

    // The parent width at the last scaling, in layout units.
    float parentWidth = 0.0f;

private:
    SceneObject* rectTransform_;
    SceneObject* parentRectTransform_ = nullptr;
    std::vector<std::string> faults_;
};

}  // namespace residue
