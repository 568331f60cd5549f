// The options of each question (chosen by AssignMultipleChoiceOptions in
// OptionChoice.cpp), and what the question box and the option slots show for
// each question and answer type.

#include <array>
#include <optional>

#include "core/GameController.h"
#include "quiz/OptionChoice.h"

namespace residue {

namespace {

// What a type shows as text, and the largest letters the question box may use for it.
struct QuestionLook {
    std::string_view type;
    std::optional<float> fontSizeMax;  // none: the limit is left as it was
};

constexpr std::array<QuestionLook, 6> kQuestionLooks{{
    {"Name", 98.0f},
    {"Structure", std::nullopt},
    {"1Letter", 130.0f},
    {"3Letter", 125.0f},
    {"Codon", 98.0f},
    {"Polarity", 98.0f},
}};

const QuestionLook* FindQuestionLook(std::string_view type) {
    for (const QuestionLook& look : kQuestionLooks)
        if (look.type == type) return &look;
    return nullptr;
}

}  // namespace

AminoAcid& GameController::GetAminoAcidForMCpolarity(AminoAcid& thisAnswerAA, std::string_view thisPolarity) {
    return residue::GetAminoAcidForMCpolarity(aminoAcids, thisAnswerAA, thisPolarity);
}

void GameController::AssignMultipleChoiceOptions() {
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

// The text a question or an option shows for an amino acid; none for a
// picture type and for an unknown type.
std::optional<std::string> GameController::DisplayedText(std::string_view type, const AminoAcid& aa) {
    if (type == "Name") return aa.name;
    if (type == "1Letter") return aa.oneLetterAbr;
    if (type == "3Letter") return aa.threeLetterAbr;
    if (type == "Codon") return CreateCodonString(aa);
    if (type == "Polarity") return GetLocalizedPolarity(aa);
    return std::nullopt;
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

    const QuestionLook* look = FindQuestionLook(currentQuestionType);
    if (!look) return;  // an unknown type leaves the box as it was
    if (currentQuestionType == "Structure") {
        label.SetText("");
        q_MC_Question_Box_Image->SetActive(true);
        q_MC_Question_Box_Image->image()->SetSprite(question->image);
        return;
    }
    label.SetText(DisplayedText(currentQuestionType, *question).value_or(""));
    if (look->fontSizeMax) label.SetFontSizeMax(*look->fontSizeMax);
    q_MC_Question_Box_Image->SetActive(false);
}

void GameController::ChangeDisplayedMCOption(SceneObject& img, SceneObject& txt, const AminoAcid& aa) {
    if (currentAnswerType == "Structure") {
        txt.text()->SetText("");
        img.SetActive(true);
        img.image()->SetSprite(aa.image);
        return;
    }
    std::optional<std::string> text = DisplayedText(currentAnswerType, aa);
    if (!text) return;  // an unknown type leaves the slot as it was
    txt.text()->SetText(std::move(*text));
    img.SetActive(false);
}

}  // namespace residue
