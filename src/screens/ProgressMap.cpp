// The progress map (screen 8): one cell per question/answer pair, coloured by
// the mean share of right answers of its amino acids as the selection screen
// colours a share, labelled with the pair's best result as the chooser shows
// it; under the grid the answers kept and the amino acids mastered. A cell
// opens the chooser on its pair.

#include <algorithm>
#include <string>

#include "core/GameController.h"
#include "core/LabelText.h"
#include "i18n/GameTranslations.h"
#include "i18n/Language.h"
#include "i18n/ReadingDirection.h"
#include "quiz/QuizParameters.h"
#include "records/AnswerHistory.h"
#include "records/HighScore.h"
#include "records/ProgressSummary.h"

namespace residue {

namespace {

// The shares the legend's colour ramp shows, swatch by swatch.
constexpr float kLegendShares[] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f};

// The side heading runs up the grid's side as a line turned a quarter, or,
// in a language that writes such a heading upright, stands unturned as a
// column as narrow as the line was high: one character wide, so that each
// character takes a line of its own.
constexpr float kSideHeadingTurn = 90.0f;

void LayOutSideHeading(SceneObject& heading, bool upright) {
    const Vec2 size = heading.rectSize();
    const float length = std::max(size.x, size.y), thickness = std::min(size.x, size.y);
    heading.SetLocalEulerAngles({0.0f, 0.0f, upright ? 0.0f : kSideHeadingTurn});
    heading.SetSizeDelta(upright ? Vec2{thickness, length} : Vec2{length, thickness});
}


// A cell that led to the chooser faded and shrank on its way out; shown
// again, it stands as laid out.
void RestoreLook(SceneObject& cell) {
    cell.SetLocalScale({1.0f, 1.0f, 1.0f});
    for (TextLabel* label : cell.TextsInChildren(true)) {
        Color color = label->color();
        color.a = 1.0f;
        label->SetColor(color);
    }
}

// The index of the pair "Question:Answer" in AllQuestionAnswerPairs(), or -1.
int PairIndexOf(std::string_view argument) {
    const std::span<const QuestionAnswerPair> pairs = AllQuestionAnswerPairs();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string name = std::string(pairs[i].questionType) + ":" + std::string(pairs[i].answerType);
        if (name == argument) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

void GameController::ClickProgress_Menu1() {
    // The button rides on the start button: while that is on its way out, a tap starts nothing.
    if (const Button* start = m1_Start->button(); start && !start->interactable()) return;
    StartRoutine(ClickProgress_Menu1_IE());
}

Routine GameController::ClickProgress_Menu1_IE() {
    PlayChangeMenuAudio();
    co_await MenuButtonTransitionOut(*m1_Start);
    ShowMenu(kProgressMapScreen, false);
}

void GameController::UpdateProgressMap() {
    isLeavingProgressMap = false;
    // Every number on the map in the digits of the language's own texts beside them.
    const auto digits = [this](const std::string& number) {
        return gameTranslations ? gameTranslations->LocalDigits(number) : number;
    };
    if (m8_Questions_Text && gameTranslations && gameTranslations->currentLanguage)
        LayOutSideHeading(*m8_Questions_Text, WritesUprightColumns(gameTranslations->currentLanguage->languageName));
    const std::vector<PairProgress> progress = ReadAllPairProgress(platform_.store);
    for (std::size_t i = 0; i < m8_Cells.size() && i < progress.size(); ++i) {
        const ProgressMapCell& cell = m8_Cells[i];
        const PairProgress& pair = progress[i];
        RestoreLook(*cell.cell);
        cell.cell->image()->SetColor(pair.played() ? ColorDependingOnPercent(pair.meanFraction) : notPlayedColor);
        const HighScoreLine best = MakeHighScoreLine(pair.best);
        SetLabelText(cell.score, digits(best.score));
        SetLabelText(cell.time, digits(best.time));
    }
    const ProgressTotals totals = SumProgress(progress);
    SetLabelText(m8_AnswersRecorded_Value, digits(std::to_string(totals.answersKept)));
    SetLabelText(m8_Mastered_Value,
             digits(std::to_string(totals.mastered) + " / " + std::to_string(ProgressTotals::kCombinations)));
    for (std::size_t i = 0; i < m8_Legend_Ramp.size(); ++i)
        m8_Legend_Ramp[i]->image()->SetColor(ColorDependingOnPercent(kLegendShares[i]));
    SetLabelText(m8_Legend_Low_Text, digits(FormatPercentP0(kLegendShares[0])));
    SetLabelText(m8_Legend_High_Text, digits(FormatPercentP0(kLegendShares[std::size(kLegendShares) - 1])));
}

void GameController::ClickProgressMapCell(std::string_view pairArgument) {
    if (isLeavingProgressMap || currentMenu != kProgressMapScreen) return;
    const int index = PairIndexOf(pairArgument);
    if (index < 0) return;  // the scene names pairs only as the map lists them
    const QuestionAnswerPair pair = AllQuestionAnswerPairs()[static_cast<std::size_t>(index)];
    isLeavingProgressMap = true;
    StartRoutine(ClickProgressMapCell_IE(*m8_Cells[static_cast<std::size_t>(index)].cell,
                                         ParamaterTypeToPageNum(pair.questionType, 0),
                                         ParamaterTypeToPageNum(pair.answerType, 1)));
}

Routine GameController::ClickProgressMapCell_IE(SceneObject& cell, int questionPage, int answerPage) {
    PlayChangeMenuAudio();
    co_await MenuButtonTransitionOut(cell);
    // The pagers jump to the pair, silently, as when the chooser restores the last pair.
    JumpChooserPagers(questionPage, answerPage);
    ShowMenu(kChooserScreen, false);
}

}  // namespace residue
