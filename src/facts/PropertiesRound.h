#pragma once

// The properties round, from the title screen: ten multiple-choice questions
// on the amino acids' chemical groups, charge, side-chain pKa, hydropathy and
// secondary-structure propensities, asked on the quiz screen with its
// feedback, sounds and recap. Each answer is recorded as an event (and a
// history) of one amino acid and one property, question type "Properties"
// and the property's key as answer type; the round keeps no best result.
// The review schedule follows these cards too: a review round that asks one
// has it asked here, as this round asks it.

#include <map>
#include <string>
#include <vector>

#include "core/FeatureModule.h"
#include "facts/PropertyQuestions.h"

namespace residue {

class PropertiesRound final : public FeatureModule {
public:
    static constexpr int kQuestionsPerRound = 10;

    explicit PropertiesRound(FeatureHost& host) : host_(&host) {}

    std::vector<std::string> Bind(Scene& scene) override;
    std::vector<FeatureHandler> Handlers() override;
    void ScreenShown(int screen) override;
    void RoundStarting() override { cardQuestionNum_ = 0; }
    bool OwnsQuestionType(std::string_view questionType) const override;
    void ShowOwnQuestion() override;
    void AssignOwnOptions() override;
    std::string RoundTitle() const override;
    bool RestartCardRound() override;
    void AddFacts(std::map<std::string, std::string>& facts) const override;

    void ClickProperties_Menu1();
    // Starts a new round of questions (the title's button and restart).
    void StartRound();
    const std::vector<PropertyQuestion>& questions() const { return questions_; }

private:
    Routine ClickProperties_Menu1_IE();
    const PropertyQuestion* QuestionOnScreen() const;
    // The question of a review's property card on screen, made once per question.
    const PropertyQuestion* CardQuestionOnScreen();
    std::string OptionText(const PropertyQuestion& question, std::size_t option) const;
    std::string_view QuestionLine(const PropertyQuestion& question) const;

    FeatureHost* host_;
    SceneObject* m1_Start = nullptr;
    SceneObject* m1_Properties = nullptr;
    std::vector<PropertyQuestion> questions_;
    bool isRound_ = false;  // a round of these questions is on the quiz or results screen
    // A review's property card: its question, and the place in the round it was made for.
    PropertyQuestion cardQuestion_;
    int cardQuestionNum_ = 0;
    bool isLeavingTitle_ = false;
};

}  // namespace residue
