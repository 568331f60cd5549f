#pragma once

// Typed answers: for the answer types Name, 1Letter, 3Letter and Codon the
// learner can choose on the chooser to type the answer instead of choosing
// it (stored per pair, off until chosen). The quiz screen then shows the
// question as always and a text field in place of the options: Return or
// Check submits, the field turns green or red with an option's sounds, marks
// and timings, and after a wrong answer, or a right one with a slip, the
// right answer stands under the field. Answers are recorded as a tapped
// option's are; the best typed round of a pair is kept apart from the
// chosen ones.

#include <map>
#include <string>
#include <vector>

#include "core/FeatureModule.h"
#include "platform/TextInput.h"
#include "recall/TypedAnswersReferences.h"
#include "recall/TypedAnswersState.h"

namespace residue {

class TypedAnswers final : public FeatureModule,
                           public TextInput,
                           public TypedAnswersState,
                           public TypedAnswersReferences {
public:
    explicit TypedAnswers(FeatureHost& host) : host_(&host) {}

    std::vector<std::string> Bind(Scene& scene) override;
    std::vector<FeatureHandler> Handlers() override;
    void ScreenShown(int screen) override;
    void RoundStarting() override;
    bool TakesAnswers() const override { return isTypedRound; }
    std::optional<std::string> BestResultKey() const override;
    void ChooserPairShown(std::string_view questionType, std::string_view answerType) override;
    void QuestionShown() override;
    bool PressKey(AppKey key, bool focusShown) override;
    void AddFacts(std::map<std::string, std::string>& facts) const override;

    bool WantsText() const override;
    Vec2 TextFieldCentre() const override;
    Vec2 TextFieldSize() const override;
    void TypeText(std::string_view text) override;
    void ComposeText(std::string_view composition) override;
    void EditText(TextEdit edit) override;

    // The chooser's toggle and the field's Check button.
    void ClickTypeAnswer();
    void SubmitTypedAnswer();
    // A hint: the right answer's first letter under the field. False, showing
    // nothing, when no question waits for its answer or it had its hint.
    bool ShowHint();

    // Whether the pair's answers are typed (stored; off when never chosen or not typeable).
    bool IsTypedPair(std::string_view questionType, std::string_view answerType) const;
    // The right answer of the question on screen as the field shows it after a wrong answer.
    std::string RightAnswerText() const;

private:
    Routine AnswerFeedback(TypedVerdict verdict);
    void ShowField();
    void ShowTypedOrOptions();
    TypedAnswerKey KeyOfQuestion() const;
    std::string RightAnswerToType() const;
    // A best result's number in the digits of the language's own texts.
    std::string LocalNumber(std::string_view number) const;

    FeatureHost* host_;
};

}  // namespace residue
