#pragma once

// The scene objects of typed answers: the chooser's toggle with the pair's
// best result line, and the quiz screen's answer field.

#include "platform/Scene.h"

namespace residue {

struct TypedAnswersReferences {
    SceneObject* m2_TypeAnswer = nullptr;
    SceneObject* m2_TypeAnswer_Icon = nullptr;
    SceneObject* m2_TypeAnswer_Text = nullptr;
    SceneObject* m2_highScore_Text = nullptr;
    SceneObject* m2_highScore_Time_Text = nullptr;
    SceneObject* m2_Trophy = nullptr;
    SceneObject* q_MC_Options = nullptr;  // the option buttons' area, hidden in a typed round
    SceneObject* q_Typed = nullptr;
    SceneObject* q_Typed_Field = nullptr;
    SceneObject* q_Typed_Text = nullptr;
    SceneObject* q_Typed_Mark = nullptr;  // the right or wrong mark, as on an option
    SceneObject* q_Typed_Check = nullptr;
    SceneObject* q_Typed_Check_Text = nullptr;
    SceneObject* q_Typed_Feedback = nullptr;
    SceneObject* q_Typed_Hint = nullptr;  // a hint's first letter, where the feedback comes
    SpriteId toggleOn = kNoSprite;
    SpriteId toggleOff = kNoSprite;
    SpriteId rightMark = kNoSprite;
    SpriteId wrongMark = kNoSprite;
};

}  // namespace residue
