#pragma once

// Hints on the quiz screen: while a question waits for its answer, the Hint
// button (in the strip of the shared buttons, where the settings button stands
// on other screens) or F1 takes two wrong options out of play in a multiple-choice
// question, or shows the first letter of the answer under a typed one's
// field. One hint a question; a hinted answer counts as right but not as
// right first time, and is recorded as hinted. No hints in the
// demonstration, which plays by itself.

#include <map>
#include <string>
#include <vector>

#include "core/FeatureModule.h"

namespace residue {

class TypedAnswers;

class Hints final : public FeatureModule {
public:
    Hints(FeatureHost& host, TypedAnswers& typed) : host_(&host), typed_(&typed) {}

    std::vector<std::string> Bind(Scene& scene) override;
    std::vector<FeatureHandler> Handlers() override;
    void ScreenShown(int screen) override;
    void RoundStarting() override;
    void QuestionShown() override;
    void AnswerGiven() override;
    bool PressKey(AppKey key, bool focusShown) override;
    void AddFacts(std::map<std::string, std::string>& facts) const override;

    // The Hint button and F1.
    void ClickHint();

private:
    void ShowButton();
    // The bulb stands before the word: on its left, or on its right in a right-to-left language.
    void PlaceIcon(bool rightToLeft);
    void HideButton();
    Routine ShrinkButtonAway(int serial);

    FeatureHost* host_;
    TypedAnswers* typed_;
    SceneObject* q_Hint = nullptr;
    SceneObject* q_Hint_Text = nullptr;
    SceneObject* q_Hint_Icon = nullptr;
    bool isShown_ = false;
    bool isGiven_ = false;  // the question on screen had its hint
    int serial_ = 0;        // tells a shrinking that the button came back meanwhile
    // The scene's places of the bulb and the word, left to right.
    float iconX_ = 0.0f;
    float textStart_ = 0.0f;
    float textEnd_ = 0.0f;
};

}  // namespace residue
