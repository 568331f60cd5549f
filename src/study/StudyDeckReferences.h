#pragma once

// The study deck's scene objects (screen 9) and the title screen's button
// that leads there.

#include <array>

#include "platform/Scene.h"

namespace residue {

struct StudyDeckReferences {
    SceneObject* m1_Start = nullptr;  // the deck's button rides on it
    SceneObject* m1_Study = nullptr;
    SceneObject* m9_Position = nullptr;
    SceneObject* m9_Deck = nullptr;  // the scroll area a swipe drags the card in
    SceneObject* m9_Card = nullptr;
    SceneObject* m9_Card_Structure = nullptr;
    SceneObject* m9_Card_StructureBack = nullptr;
    SceneObject* m9_Card_Name = nullptr;
    SceneObject* m9_Card_1Letter = nullptr;
    SceneObject* m9_Card_3Letter = nullptr;
    SceneObject* m9_Card_Essential = nullptr;
    SceneObject* m9_Card_Class = nullptr;
    SceneObject* m9_Card_Codons = nullptr;
    SceneObject* m9_Card_Properties_Title = nullptr;
    SceneObject* m9_Card_Properties = nullptr;
    SceneObject* m9_Card_History_Title = nullptr;
    std::array<SceneObject*, 10> m9_Card_History_Boxes{};  // the newest answer first
    SceneObject* m9_Card_Cover = nullptr;  // the chip over the covered fact
    SceneObject* m9_Card_Cover_Text = nullptr;
    SceneObject* m9_Previous = nullptr;
    SceneObject* m9_Next = nullptr;
    SceneObject* m9_Order = nullptr;
    SceneObject* m9_Order_Text = nullptr;
    SceneObject* m9_Cover = nullptr;
    SceneObject* m9_Cover_Title = nullptr;
    SceneObject* m9_Cover_Text = nullptr;
};

}  // namespace residue
