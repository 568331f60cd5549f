// The options of each question (chosen by AssignMultipleChoiceOptions in
// OptionChoice.cpp), and what the question box and the option slots show for
// each question and answer type (its row in QuizTypes.h).

#include "core/GameController.h"
#include "quiz/OptionChoice.h"
#include "quiz/QuizTypes.h"

namespace residue {

AminoAcid& GameController::GetAminoAcidForMCpolarity(AminoAcid& thisAnswerAA, std::string_view thisPolarity) {
    return residue::GetAminoAcidForMCpolarity(aminoAcids, thisAnswerAA, thisPolarity);
}

void GameController::AssignMultipleChoiceOptions() {
    if (FeatureModule* owner = QuestionOwner()) {
        owner->AssignOwnOptions();
        return;
    }
    const OptionChoice choice = residue::AssignMultipleChoiceOptions(
        {.aminoAcids = aminoAcids,
         .questionList = questionList,
         .notQuestionList = notQuestionList,
         .questionListShuffled = questionListShuffled,
         .currentQuestionNum = currentQuestionNum,
         .numOfMCOptions = numOfMCOptions,
         .currentQuestionType = currentQuestionType,
         .currentAnswerType = currentAnswerType},
        platform_.random);
    for (int slot = 1; slot <= choice.count; ++slot) McOption(slot) = choice.options[static_cast<std::size_t>(slot - 1)];
    for (int slot = 1; slot <= choice.count; ++slot) {
        const auto k = static_cast<std::size_t>(slot - 1);
        ChangeDisplayedMCOption(*q_MC_Options_Button_Images[k], *q_MC_Options_Button_Texts[k], *McOption(slot));
    }
}

void GameController::ChangeDisplayedQuestion() {
    if (!question) return;
    TextLabel& label = *q_MC_Question_Box_Text->text();
    // Outlined letters would break up the joined Arabic script.
    if (_currentLanguage == "Arabic") {
        label.SetMaterial(_fontMaterial);
        label.SetColor(black);
    } else {
        label.SetMaterial(_blackOutlineFontMaterial);
        label.SetColor(white);
    }

    if (FeatureModule* owner = QuestionOwner()) {
        owner->ShowOwnQuestion();
        return;
    }
    const QuizType* type = FindQuizType(currentQuestionType);
    if (!type) return;  // an unknown type leaves the box as it was
    if (type->ShowsPicture()) {
        label.SetText("");
        q_MC_Question_Box_Image->SetActive(true);
        q_MC_Question_Box_Image->image()->SetSprite(question->image);
        return;
    }
    // The limit first: the codons' lines are chosen for the size they may reach.
    if (type->questionFontSizeMax) label.SetFontSizeMax(*type->questionFontSizeMax);
    label.SetText(type->text(*this, *question, label));
    q_MC_Question_Box_Image->SetActive(false);
}

void GameController::ChangeDisplayedMCOption(SceneObject& img, SceneObject& txt, const AminoAcid& aa) {
    const QuizType* type = FindQuizType(currentAnswerType);
    if (!type) return;  // an unknown type leaves the slot as it was
    if (type->ShowsPicture()) {
        txt.text()->SetText("");
        img.SetActive(true);
        img.image()->SetSprite(aa.image);
        return;
    }
    txt.text()->SetText(type->text(*this, aa, *txt.text()));
    img.SetActive(false);
}

}  // namespace residue
