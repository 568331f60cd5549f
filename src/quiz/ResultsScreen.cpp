// The results screen: the score line with the new-best line, the boxes of the
// asked amino acids in asking order, tinted by their answer, and the entrance
// that springs the score in with the end-of-quiz sound.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "anim/Transitions.h"
#include "core/GameController.h"
#include "i18n/GameTranslations.h"
#include "quiz/ScoreText.h"

namespace residue {

namespace {

// The area and its backing panel sized for the number of boxes shown.
struct ResultsFrame {
    int maxBoxes;
    Vec2 areaSize;
    Vec2 panelSize;
    Vec2 panelPosition;
};

// Five boxes a row: the area holds the score (400 units) over the rows of
// boxes, and the panel lies behind the rows, 30 units past them each way.
constexpr std::array<ResultsFrame, 4> kResultsFrames{{
    {5, {1360, 620}, {1360, 250}, {0, -185}},
    {10, {1360, 826}, {1360, 456}, {0, -185}},
    {15, {1360, 1032}, {1360, 662}, {0, -185}},
    {20, {1360, 1238}, {1360, 868}, {0, -185}},
}};

}  // namespace

void GameController::SetEndScoreText() {
    std::optional<std::string_view> newBestLine;
    if (isNewHighScore)
        newBestLine = gameTranslations ? std::string_view(gameTranslations->CurrentOrEnglish().newHighScore) : "";
    m4_EndScore_Text->text()->SetText(LocalDigitsOf(gameTranslations, EndScoreText(correctVal, incorrectVal, newBestLine)));
}

void GameController::UpdateEndAminoAcidBoxes() {
    // The selected amino acids, each right or wrong by its answer in this quiz.
    std::vector<std::optional<bool>> results;
    results.reserve(aminoAcids.size());
    for (const AminoAcid* aa : aminoAcids)
        results.push_back(aa->isToBeTested ? std::optional<bool>(aa->mostRecentlyCorrect) : std::nullopt);
    FillEndAminoAcidBoxes(results);
}

void GameController::FillEndAminoAcidBoxes(const std::vector<std::optional<bool>>& resultsInCatalogueOrder) {
    std::vector<AminoAcid*> shown;
    endBoxShown.assign(aminoAcids.size(), false);
    for (std::size_t i = 0; i < aminoAcids.size(); ++i) {
        AminoAcid* aa = aminoAcids[i];
        SceneObject* box = aa->endButton;
        if (!box) continue;
        const std::optional<bool> result = i < resultsInCatalogueOrder.size() ? resultsInCatalogueOrder[i] : std::nullopt;
        if (!result) {
            box->SetActive(false);
            continue;
        }
        box->SetActive(true);
        endBoxShown[i] = true;
        const bool right = *result;
        // The box's own picture, its tint panel, its mark and its toggle icon.
        const std::vector<Image*> pictures = box->ImagesInChildren(true);
        if (pictures.size() > 1) pictures[1]->SetColor(right ? lightGreen : lightRed);
        if (pictures.size() > 2) {
            pictures[2]->SetSprite(right ? correctWhiteImage : incorrectWhiteImage);
            pictures[2]->SetColor(black);
        }
        if (pictures.size() > 3) {
            pictures[3]->SetColor(black);
            pictures[3]->SetSprite(setInactiveSprite);
        }
        const std::vector<TextLabel*> labels = box->TextsInChildren(true);
        if (!labels.empty()) labels.front()->SetColor(black);
        shown.push_back(aa);
    }
    OrderAminoAcidsByQuestionNum(shown);

    const int count = static_cast<int>(shown.size());
    for (const ResultsFrame& frame : kResultsFrames) {
        if (count > frame.maxBoxes) continue;
        m4_AminoAcids->SetSizeDelta(frame.areaSize);
        m4_BackFade->SetSizeDelta(frame.panelSize);
        m4_BackFade->SetLocalPosition({frame.panelPosition.x, frame.panelPosition.y, 0.0f});
        break;
    }
}

Routine GameController::EndScoreTransition() {
    if (hasShownEndScoreTransition) co_return;
    hasShownEndScoreTransition = true;
    SceneObject& text = *m4_EndScore_Text;
    StartRoutine(EndAminoAcidsTransition(true));
    m4_BackFade->image()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    for (SceneObject* hidden : {backButton, settingsButton, &text}) hidden->SetLocalScale({0.0f, 0.0f, 0.0f});
    co_await Seconds{0.175f};

    // The score springs in: past full size, back under it, and settles.
    PlayEndOfLevelAudio(0.1f);
    StartRoutine(Transitions::FadeTextLerp(text, 0.0f, 1.0f, 5.0f));
    co_await Transitions::GrowIn(text, 0.55f, 1.1f, 4.0f);
    co_await Transitions::ScaleLerp(text, 1.1f, 0.925f, 8.0f);
    StartRoutine(Transitions::ScaleLerp(text, 0.925f, 1.0f, 6.0f));
    co_await Seconds{0.25f};

    StartRoutine(Transitions::FadeImageLerp(*m4_BackFade, 0.0f, 1.0f, 2.0f));
    StartRoutine(EndAminoAcidsTransition(false));
}

Routine GameController::EndAminoAcidsTransition(bool isHide) {
    for (SceneObject* box : m4_GridLayoutGroup->children()) {
        if (!box->activeSelf()) continue;
        for (Image* image : box->ImagesInChildren(true)) {
            if (isHide)
                image->SetColor(image->color().WithAlpha(0.0f));
            else
                StartRoutine(Transitions::FadeImageLerp(image->owner(), 0.0f, 1.0f, 2.0f));
        }
        for (TextLabel* label : box->TextsInChildren(true)) {
            if (isHide)
                label->SetColor(label->color().WithAlpha(0.0f));
            else
                StartRoutine(Transitions::FadeTextLerp(label->owner(), 0.0f, 1.0f, 2.0f));
        }
    }
    // The recap comes and goes with the boxes, the practice button with restart.
    if (isHide) {
        HideRecap();
        co_return;
    }
    FadeInRecap();

    co_await Seconds{0.35f};
    StartRoutine(PracticeButtonFadeIn());
    co_await MenuButtonFade(*m4_Button_Restart, true, true);
    co_await Seconds{0.05f};
    StartRoutine(Transitions::GrowIn(*backButton, 0.0f, 1.0f, 5.0f));
    StartRoutine(Transitions::GrowIn(*settingsButton, 0.0f, 1.0f, 5.0f));
}

}  // namespace residue
