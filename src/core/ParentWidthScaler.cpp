/*
 * Scales an element to its parent's width, first in Start and then from Update whenever that width
 * differs from the last one used.
 */
#include "core/ParentWidthScaler.h"

namespace residue {

ParentWidthScaler::ParentWidthScaler(SceneObject& owner, const AppComponentSpec& settings) : rectTransform_(&owner) {
    const std::string where = "ParentWidthScaler on " + owner.name() + ": ";
    // The component takes no settings, so each one given is a fault.
    for (const auto& entry : settings.fields) faults_.push_back(where + "unknown setting " + entry.first);
    if (!owner.parent()) faults_.push_back(where + "the object has no parent to take its width from");
}

void ParentWidthScaler::Start() {
    parentRectTransform_ = rectTransform_->parent();
    ScaleToParentWidth();
}

void ParentWidthScaler::Update() {
    if (parentRectTransform_ && parentRectTransform_->rectSize().x != parentWidth) ScaleToParentWidth();
}

void ParentWidthScaler::ScaleToParentWidth() {
    if (!parentRectTransform_) return;
    // Recorded before the width check, so an element without width is not tried again every frame.
    parentWidth = parentRectTransform_->rectSize().x;
    const float ownWidth = rectTransform_->rectSize().x;
    // An element without width cannot be brought to any width; it keeps its scale.
    if (!(ownWidth > 0.0f)) return;
    // A parent 900 wide and an element 600 wide give 1.5.
    const float s = parentWidth / ownWidth;
    rectTransform_->SetLocalScale({s, s, 0.0f});
}

}  // namespace residue
