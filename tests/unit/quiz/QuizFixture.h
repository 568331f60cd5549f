#pragma once

// A started app on the real scene with a quiz of a chosen pair over a chosen
// selection, and taps on the right or a wrong option as a finger gives them.

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "../core/ControllerFixture.h"

namespace residue::testing {

class QuizFixture : public ControllerFixture {
protected:
    // Starts the app (in startLanguage when one is set) and walks to screen 3
    // for the pair Name -> Structure.
    void SetUp() override {
        if (!startLanguage.empty()) host.store.SetString("currentLanguage", startLanguage);
        StartAndSettle();
        ASSERT_TRUE(Tap("m1_Start"));
        Settle();
        ASSERT_TRUE(Tap("m2_Continue_Button"));
        Settle();
        ASSERT_EQ(controller->currentMenu, 3);
    }

    // Only these amino acids (three-letter codes) take part.
    void Select(std::initializer_list<std::string_view> codes) {
        for (AminoAcid* aa : controller->aminoAcids) {
            aa->isToBeTested = false;
            for (std::string_view code : codes)
                if (aa->threeLetterAbr == code) aa->isToBeTested = true;
        }
    }

    // Taps the screen's start (or restart) button and lets the first options come in.
    void StartQuiz(std::string_view questionType = "Name", std::string_view answerType = "Structure") {
        controller->currentQuestionType = std::string(questionType);
        controller->currentAnswerType = std::string(answerType);
        ASSERT_TRUE(Tap(controller->currentMenu == 4 ? "m4_Button_Restart" : "m3_StartQuiz_Button"));
        // The button's exit transition runs first; the quiz starts as it ends.
        for (int frame = 0; frame < 30 && controller->currentMenu != 0; ++frame) Frames(1);
        ASSERT_EQ(controller->currentMenu, 0);
        ASSERT_FALSE(controller->canClickOption);
        scoreAtStart = Label("q_Score_Text");
        clockAtStart = Label("timer");
        Seconds(1.0f);
        ASSERT_TRUE(controller->canClickOption);
    }

    // The option button that holds the right answer, and one that does not.
    SceneObject& RightOption() {
        for (int slot = 1; slot <= controller->numOfMCOptions; ++slot)
            if (controller->McOption(slot) == controller->question) return *controller->multipleChoiceOptions[slot - 1];
        ADD_FAILURE() << "no slot holds the question";
        return *controller->multipleChoiceOptions[0];
    }
    SceneObject& WrongOption() {
        for (int slot = 1; slot <= controller->numOfMCOptions; ++slot)
            if (controller->McOption(slot) != controller->question) return *controller->multipleChoiceOptions[slot - 1];
        ADD_FAILURE() << "every slot holds the question";
        return *controller->multipleChoiceOptions[0];
    }

    // Answers and waits until the next question can be answered (or the quiz has ended).
    void Answer(bool right) {
        ASSERT_TRUE(Tap((right ? RightOption() : WrongOption()).name()));
        Seconds(right ? 2.5f : 4.5f);
    }

    const std::string& Label(std::string_view name) { return Object(name).text()->text(); }

    // The store as it stands: every key with its value as text.
    std::map<std::string, std::string> StoreRows() const {
        std::map<std::string, std::string> rows;
        for (const auto& [key, value] : host.store.values())
            rows[key] = std::holds_alternative<std::string>(value) ? std::get<std::string>(value)
                                                                    : std::to_string(std::get<std::int32_t>(value));
        return rows;
    }

    std::string startLanguage;
    std::string scoreAtStart, clockAtStart;  // the labels as the quiz screen appeared

    void SoundOn() {
        controller->isSoundOn = true;
        host.audio.ClearPlays();
    }
};

}  // namespace residue::testing
