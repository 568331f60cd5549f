// Answer histories: recording each answer, screen 3's percentages and order,
// the results screen's order and the information panel's ten-box bar.

#include <algorithm>

#include "core/GameController.h"
#include "i18n/GameTranslations.h"
#include "records/AnswerHistory.h"

namespace residue {

namespace {

void SetLabel(SceneObject* object, const std::string& text) {
    if (object && object->text()) object->text()->SetText(text);
}

}  // namespace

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
                      .roundKind = IsCardRound()      ? cardRoundKind
                                   : isPracticeRound ? RoundKind::Practice
                                                     : RoundKind::Quiz,
                      // The options the learner could still choose from.
                      .options = numOfMCOptions - static_cast<int>(std::count(optionTakenAway.begin(),
                                                                              optionTakenAway.end(), true)),
                      .hinted = answerHinted};
    // Read and written in one transaction, with its event: an answer given
    // meanwhile in another instance on the same store is kept, not written
    // over, and the history and the events never tell different stories.
    platform_.store.Update([key = GetPreviousAnsKey(*question), isCorrect, event = std::move(event)](KeyValueStore& store) {
        store.SetString(key, AppendAnswerMark(store.GetString(key), isCorrect));
        store.AppendAnswerEvent(event);
    });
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
        if (percentLabel) percentLabel->SetText(hasHistory ? "<sprite=0> " + FormatPercentP0(d) : "");
    }
    OrderAminoAcidsByFractionCorrect();
}

void GameController::OrderAminoAcidsByFractionCorrect() {
    // Ascending, ties in reverse catalogue order: each button then moves to the
    // front, so the grid shows the best first and equal shares in catalogue order.
    std::vector<AminoAcid*> sorted(aminoAcids.rbegin(), aminoAcids.rend());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const AminoAcid* x, const AminoAcid* y) { return x->fractionCorrect < y->fractionCorrect; });
    for (AminoAcid* aa : sorted) {
        if (aa->button) aa->button->SetAsFirstSibling();
    }
}

void GameController::OrderAminoAcidsByQuestionNum(std::span<AminoAcid* const> aminoAcidArray) {
    std::vector<AminoAcid*> sorted(aminoAcidArray.begin(), aminoAcidArray.end());
    std::stable_sort(sorted.begin(), sorted.end(), [](const AminoAcid* x, const AminoAcid* y) {
        return x->mostRecentQuestionNum < y->mostRecentQuestionNum;
    });
    for (AminoAcid* aa : sorted) {
        if (aa->endButton) aa->endButton->SetAsLastSibling();
    }
}

void GameController::UpdateProgressBar(const AminoAcid& aa) {
    const std::string history = platform_.store.GetString(GetPreviousAnsKey(aa));
    SetLabel(m3_AminoAcidInfo_Score, FormatPercentP0(ConvertPreviousAnsStrToDecimal(history)));
    const std::vector<int> marks = HistoryMarks(history);
    if (marks.empty()) {
        AdjustAminoAcidInfoBoxSize(false);
        return;
    }
    AdjustAminoAcidInfoBoxSize(true);
    if (gameTranslations) {
        SetLabel(m3_AminoAcidInfo_ProgressBar_Title,
                 gameTranslations->GetProgressBarTitleString(currentQuestionType, currentAnswerType));
    }
    // Box10 holds the newest mark, Box1 the tenth newest.
    for (std::size_t i = 0; i < m3_ProgressBar_Boxes.size(); ++i) {
        SceneObject* box = m3_ProgressBar_Boxes[i];
        if (!box) continue;
        const std::vector<Image*> pictures = box->ImagesInChildren(true);
        Image* fill = box->image();
        Image* markPicture = pictures.size() > 1 ? pictures[1] : nullptr;
        if (i < marks.size()) {
            const bool right = marks[i] == 1;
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
