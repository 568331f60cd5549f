#pragma once

// How far a round has got, above the quiz, practice or review questions:
// "Question n of N" (a practice round says it is one) and a thin bar that
// fills as the questions go by, from the right in a right-to-left language.

#include <string>
#include <string_view>
#include <vector>

#include "core/FeatureModule.h"

namespace residue {

// "Question {n} of {total}" with the numbers put in.
std::string QuestionOfText(std::string_view pattern, int questionNum, int numOfQuestions);

// The share of the bar filled: questions reached of all, 0 to 1.
float ProgressShare(int questionNum, int numOfQuestions);

class RoundProgress final : public FeatureModule {
public:
    explicit RoundProgress(FeatureHost& host) : host_(&host) {}

    std::vector<std::string> Bind(Scene& scene) override;
    std::vector<FeatureHandler> Handlers() override { return {}; }
    void QuestionShown() override;

private:
    FeatureHost* host_;
    SceneObject* q_Progress_Text = nullptr;
    SceneObject* q_Progress_Track = nullptr;
    SceneObject* q_Progress_Fill = nullptr;
};

}  // namespace residue
