// Layout changes made once at start: the wide-screen adjustment and the
// start-up layout of the screens' content areas.

#include "core/GameController.h"

namespace residue {

namespace {
constexpr float kReferenceAspect = 9.0f / 16.0f;
}

void GameController::ApplyWideScreenAdjustment() {
    const float aspect = static_cast<float>(platform_.device.ScreenWidth()) /
                         static_cast<float>(platform_.device.ScreenHeight());
    // Taller than 9:16: the background is enlarged so that it still fills the margins.
    // A wider window changes nothing: the canvas keeps its 9:16 shape there too
    // (the margins are background), so the chooser's pagers keep their width; a
    // wider pager would space its pages wider than the canvas and hide the
    // neighbouring page that peeks in at the side.
    if (aspect < kReferenceAspect) background->SetLocalScale({1.1f, 1.1f, 0.0f});
}

void GameController::ApplyStartUpLayout() {
    if (hasAppliedStartUpLayout_) return;
    hasAppliedStartUpLayout_ = true;

    const auto moveDown = [](SceneObject& object, float distance) {
        Vec3 position = object.localPosition();
        position.y -= distance;
        object.SetLocalPosition(position);
    };
    moveDown(*q_MC_Options, 200.0f);
    moveDown(*q_MC_Question_Panel, 75.0f);
    // Each screen's content ends above the strip that holds the back and settings buttons.
    for (SceneObject* content : {m1_Content, m2_Content, m3_Content, m4_Content, m5_Content, m7_Content})
        content->SetOffsetMin({0.0f, 175.0f});
    standardButtons_Content->SetOffsetMin({0.0f, 25.0f});
}

}  // namespace residue
