// Answer histories: recording each answer, screen 3's percentages and order,
// the results screen's order and the information panel's ten-box bar.

#include <algorithm>

#include "core/GameController.h"
#include "core/LabelText.h"
#include "i18n/GameTranslations.h"
#include "records/AnswerHistory.h"
#include "records/AnswerHistoryViews.h"
#include "records/AnswerKeeping.h"

namespace residue {


void GameController::UpdatePreviousAnswersScores(bool isCorrect) {
    if (!question) return;
    question->mostRecentlyCorrect = isCorrect;
    // The same answer with its time, for the review schedule and the statistics.
    AnswerEvent event{.utcMs = platform_.device.UtcMilliseconds(),
                      .questionType = currentQuestionType,
                      .answerType = currentAnswerType,
                      .aminoAcid = question->threeLetterAbr,
                      .isCorrect = isCorrect,
                      .responseMs = answerResponseMs,
                      .roundKind = RoundKindOf(IsCardRound(), cardRoundKind, isPracticeRound),
                      // The options the learner could still choose from.
                      .options = numOfMCOptions - static_cast<int>(std::count(optionTakenAway.begin(),
                                                                              optionTakenAway.end(), true)),
                      .hinted = answerHinted};
    KeepAnswer(platform_.store, GetPreviousAnsKey(*question), isCorrect, std::move(event));
}

Color GameController::ColorDependingOnPercent(float deci) const {
    return residue::ColorDependingOnPercent(deci, lightRed, lightGreen);
}

void GameController::UpdateHighScores_Menu3() {
    for (AminoAcid* aa : aminoAcids) {
        const float d = ConvertPreviousAnsStrToDecimal(platform_.store.GetString(GetPreviousAnsKey(*aa)));
        aa->fractionCorrect = d;
        if (!aa->button) continue;
        const std::vector<Image*> pictures = aa->button->ImagesInChildren(true);
        const std::vector<TextLabel*> labels = aa->button->TextsInChildren(true);
        Image* background = pictures.size() > 1 ? pictures[1] : nullptr;
        TextLabel* nameLabel = labels.size() > 0 ? labels[0] : nullptr;
        TextLabel* percentLabel = labels.size() > 1 ? labels[1] : nullptr;
        const bool hasHistory = d != -1.0f;
        if (background) {
            background->SetColor(hasHistory ? ColorDependingOnPercent(d) : inactiveColor);
            // Before the first answer the percentage's place is an empty slot,
            // which does not pass for a button or a full bar.
            background->SetSprite(hasHistory ? percentBar : percentBarEmpty);
        }
        // The name moves up to make room for the percentage below it (its
        // place across the tile is the scene's: beside the toggle).
        if (nameLabel) {
            const float x = nameLabel->owner().localPosition().x;
            nameLabel->owner().SetLocalPosition({x, hasHistory ? 20.0f : 5.0f, 0.0f});
        }
        if (percentLabel) percentLabel->SetText(hasHistory ? LocalDigitsOf(gameTranslations, "<sprite=0> " + FormatPercentP0(d)) : "");
    }
    OrderAminoAcidsByFractionCorrect();
}

void GameController::OrderAminoAcidsByFractionCorrect() {
    for (AminoAcid* aa : TilesToFrontInOrder(aminoAcids))
        if (aa->button) aa->button->SetAsFirstSibling();
}

void GameController::OrderAminoAcidsByQuestionNum(std::span<AminoAcid* const> aminoAcidArray) {
    for (AminoAcid* aa : BoxesToEndInOrder(aminoAcidArray))
        if (aa->endButton) aa->endButton->SetAsLastSibling();
}

void GameController::UpdateProgressBar(const AminoAcid& aa) {
    const std::string history = platform_.store.GetString(GetPreviousAnsKey(aa));
    SetLabelText(m3_AminoAcidInfo_Score, LocalDigitsOf(gameTranslations, FormatPercentP0(ConvertPreviousAnsStrToDecimal(history))));
    const auto boxes = HistoryBoxes(history);
    if (!boxes.front()) {
        AdjustAminoAcidInfoBoxSize(false);
        return;
    }
    AdjustAminoAcidInfoBoxSize(true);
    if (gameTranslations) {
        SetLabelText(m3_AminoAcidInfo_ProgressBar_Title,
                 gameTranslations->GetProgressBarTitleString(currentQuestionType, currentAnswerType));
    }
    // Box10 holds the newest mark, Box1 the tenth newest.
    for (std::size_t i = 0; i < m3_ProgressBar_Boxes.size(); ++i) {
        SceneObject* box = m3_ProgressBar_Boxes[i];
        if (!box) continue;
        const std::vector<Image*> pictures = box->ImagesInChildren(true);
        Image* fill = box->image();
        Image* markPicture = pictures.size() > 1 ? pictures[1] : nullptr;
        if (i < boxes.size() && boxes[i]) {
            const bool right = *boxes[i];
            const Color color = right ? lightGreen : lightRed;
            if (fill) fill->SetColor(color);
            if (markPicture) {
                markPicture->SetEnabled(true);
                markPicture->SetSprite(right ? correctWhiteImageFaded : incorrectWhiteImageFaded);
            }
            if (i == 0 && box->outlineCount() > 0) box->outline(0)->SetColor(color);
        } else {
            if (fill) fill->SetColor(backgroundColor);
            if (markPicture) markPicture->SetEnabled(false);
        }
    }
}

}  // namespace residue
