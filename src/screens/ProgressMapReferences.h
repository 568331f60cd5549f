#pragma once

// The progress map's scene references (screen 8) and the title screen's
// button that leads there.

#include <array>

#include "platform/Scene.h"
#include "records/ProgressSummary.h"

namespace residue {

struct ProgressMapCell {
    SceneObject* cell = nullptr;   // coloured card, the button that opens the chooser on its pair
    SceneObject* score = nullptr;  // best result: right of all answered
    SceneObject* time = nullptr;   // best result: its time
};

struct ProgressMapReferences {
    SceneObject* m1_Progress = nullptr;
    SceneObject* m8_Content = nullptr;
    // The heading that runs down the side of the grid ("Questions").
    SceneObject* m8_Questions_Text = nullptr;
    // One cell per pair, in the order of AllQuestionAnswerPairs().
    std::array<ProgressMapCell, kPairCount> m8_Cells{};
    SceneObject* m8_AnswersRecorded_Value = nullptr;
    SceneObject* m8_Mastered_Value = nullptr;
    // The legend's colour ramp at 0, 25, 50, 75 and 100 %.
    std::array<SceneObject*, 5> m8_Legend_Ramp{};
    // The percentages at the ramp's two ends.
    SceneObject* m8_Legend_Low_Text = nullptr;
    SceneObject* m8_Legend_High_Text = nullptr;
    // The colour of a pair never played; from the scene.
    Color notPlayedColor{};
    // Set while a tapped cell leads to the chooser, so that a second tap starts nothing.
    bool isLeavingProgressMap = false;
};

}  // namespace residue
