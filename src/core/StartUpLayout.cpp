// Layout changes made once at start: the wide-screen adjustment and the
// start-up layout of the screens' content areas.

#include <algorithm>

#include "core/GameController.h"

namespace residue {

namespace {
constexpr float kReferenceAspect = 9.0f / 16.0f;
// The strip of the back and settings buttons stands this far above the bottom edge.
constexpr float kStandardButtonsLift = 25.0f;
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
    standardButtons_Content->SetOffsetMin({0.0f, kStandardButtonsLift - standardButtonsBelowCanvas_});
}

void GameController::KeepStandardButtonsAtTheBottomEdge() {
    // A window taller than the canvas (a tall phone) shows background above and
    // below it; the back and settings buttons keep to the window's bottom edge,
    // where a thumb finds them, instead of floating above that margin.
    const int width = platform_.device.ScreenWidth(), height = platform_.device.ScreenHeight();
    float below = 0.0f;
    if (width > 0 && height > 0) {
        const float canvasHeight = Scene::kReferenceWidth * static_cast<float>(height) / static_cast<float>(width);
        below = std::max(canvasHeight - Scene::kReferenceHeight, 0.0f) / 2.0f;
    }
    if (below == standardButtonsBelowCanvas_) return;
    standardButtonsBelowCanvas_ = below;
    const Vec2 offset = standardButtons_Content->offsetMin();
    // Before the start-up layout the strip still has the scene's offset; it takes its lift there.
    const float lift = hasAppliedStartUpLayout_ ? kStandardButtonsLift : offset.y;
    standardButtons_Content->SetOffsetMin({offset.x, lift - below});
}

}  // namespace residue
