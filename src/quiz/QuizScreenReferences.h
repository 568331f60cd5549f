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
    std::array<SceneObject*, 6> multipleChoiceOptions{};
    std::array<SceneObject*, 6> q_MC_Options_Correct_Images{};
    // Each option's rotation about the screen axis as the scene placed it.
    std::vector<float> multipleChoiceOptionRotations;
    SceneObject* q_Score_Text = nullptr;
    SceneObject* timer = nullptr;
};

}  // namespace residue
