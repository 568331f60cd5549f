#pragma once

// The quiz on the real scene with a pair's answers typed: a typed round
// started as a learner starts one, its field waiting for text.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "unit/quiz/QuizFixture.h"

namespace residue::testing {

class TypedRoundFixture : public QuizFixture {
protected:
    TypedAnswers& typed() { return features->typedAnswers; }

    // A typed round of the pair asking these amino acids.
    void StartTypedQuiz(std::initializer_list<std::string_view> codes, std::string_view questionType = "Structure",
                        std::string_view answerType = "Name") {
        host.store.SetInt(std::string(questionType) + ":" + std::string(answerType) + ":TypeAnswer", 1);
        Select(codes);
        controller->currentQuestionType = std::string(questionType);
        controller->currentAnswerType = std::string(answerType);
        ASSERT_TRUE(Tap("m3_StartQuiz_Button"));
        for (int frame = 0; frame < 30 && controller->currentMenu != 0; ++frame) Frames(1);
        ASSERT_EQ(controller->currentMenu, 0);
        Seconds(0.5f);
        ASSERT_TRUE(typed().WantsText());
    }
};

}  // namespace residue::testing
