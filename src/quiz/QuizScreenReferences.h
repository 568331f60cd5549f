#pragma once

// The quiz screen's scene references (screen 0).

#include <array>
#include <vector>

#include "platform/Scene.h"

namespace residue {

struct QuizScreenReferences {
    SceneObject* q_MC_Options = nullptr;
    SceneObject* q_MC_Question = nullptr;
    SceneObject* q_MC_Question_Panel = nullptr;
    SceneObject* q_MC_Question_Box_Text = nullptr;
    SceneObject* q_MC_Question_Box_Image = nullptr;
    // Per option slot, slot 1 first: the button, its mark, its picture and its label.
    std::array<SceneObject*, 6> multipleChoiceOptions{};
    std::array<SceneObject*, 6> q_MC_Options_Correct_Images{};
    std::array<SceneObject*, 6> q_MC_Options_Button_Images{};
    std::array<SceneObject*, 6> q_MC_Options_Button_Texts{};
    // Each option's rotation about the screen axis as the scene placed it.
    std::vector<float> multipleChoiceOptionRotations;
    // Each option card's colour as the scene gives it: every question starts in it.
    std::vector<Color> multipleChoiceOptionColors;
    SceneObject* q_Score_Text = nullptr;
    SceneObject* timer = nullptr;

    // Pictures of the marks shown on an answered option.
    SpriteId correctWhiteImageFadedLarge = kNoSprite;
    SpriteId incorrectWhiteImageFadedLarge = kNoSprite;
};

}  // namespace residue
