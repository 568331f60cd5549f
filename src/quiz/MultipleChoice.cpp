// The options of each question (chosen by AssignMultipleChoiceOptions in
// OptionChoice.cpp), and what the question box and the option slots show for
// each question and answer type.

#include <array>
#include <optional>

#include "core/GameController.h"
#include "quiz/OptionChoice.h"

namespace residue {

namespace {

// What each type shows of an amino acid, as a question or as an option: a
// text for the label that shows it (none for the picture type), and the
// largest letters the question box may use for it (none: the limit is left as
// it was).
struct TypeLook {
    std::string_view type;
    std::string (*text)(GameController&, const AminoAcid&, const TextLabel& shownIn);
    std::optional<float> questionFontSizeMax;
};

constexpr std::array<TypeLook, 6> kTypeLooks{{
    {"Name", [](GameController& c, const AminoAcid& aa, const TextLabel&) { return c.NameAsShown(aa); }, 98.0f},
    {"Structure", nullptr, std::nullopt},
    {"1Letter", [](GameController&, const AminoAcid& aa, const TextLabel&) { return aa.oneLetterAbr; }, 130.0f},
    {"3Letter", [](GameController&, const AminoAcid& aa, const TextLabel&) { return aa.threeLetterAbr; }, 125.0f},
    {"Codon", [](GameController& c, const AminoAcid& aa, const TextLabel& in) { return c.CreateCodonString(aa, in); },
     98.0f},
    {"Polarity",
     [](GameController& c, const AminoAcid& aa, const TextLabel&) { return c.GetLocalizedPolarity(aa); }, 98.0f},
}};

// The look of a type; null for a type outside the six, which changes nothing.
const TypeLook* FindTypeLook(std::string_view type) {
    for (const TypeLook& look : kTypeLooks)
        if (look.type == type) return &look;
    return nullptr;
}

}  // namespace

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
    const TypeLook* look = FindTypeLook(currentQuestionType);
    if (!look) return;  // an unknown type leaves the box as it was
    if (!look->text) {
        label.SetText("");
        q_MC_Question_Box_Image->SetActive(true);
        q_MC_Question_Box_Image->image()->SetSprite(question->image);
        return;
    }
    // The limit first: the codons' lines are chosen for the size they may reach.
    if (look->questionFontSizeMax) label.SetFontSizeMax(*look->questionFontSizeMax);
    label.SetText(look->text(*this, *question, label));
    q_MC_Question_Box_Image->SetActive(false);
}

void GameController::ChangeDisplayedMCOption(SceneObject& img, SceneObject& txt, const AminoAcid& aa) {
    const TypeLook* look = FindTypeLook(currentAnswerType);
    if (!look) return;  // an unknown type leaves the slot as it was
    if (!look->text) {
        txt.text()->SetText("");
        img.SetActive(true);
        img.image()->SetSprite(aa.image);
        return;
    }
    txt.text()->SetText(look->text(*this, aa, *txt.text()));
    img.SetActive(false);
}

}  // namespace residue
