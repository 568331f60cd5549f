/*
 * Shows how far a round has got by rewriting a text line and resizing a bar whenever a question is
 * shown. QuestionShown reads the place and the language from the host each time, so nothing
 * carries over from the question before. It uses the three scene objects unchecked and therefore
 * needs a Bind that returned no faults.
 */
#include "recall/RoundProgress.h"

#include <algorithm>

#include "i18n/Language.h"
#include "i18n/ReadingDirection.h"
#include "i18n/SourceTexts.h"
#include "i18n/TextSlots.h"

namespace residue {

namespace {

constexpr std::string_view kNumberSlot = "{n}";
constexpr std::string_view kTotalSlot = "{total}";
constexpr std::string_view kCountSeparator = " \u00B7 ";

}  // namespace

std::string QuestionOfText(std::string_view pattern, int questionNum, int numOfQuestions) {
    std::string text(pattern);
    FillSlot(text, kNumberSlot, questionNum);
    FillSlot(text, kTotalSlot, numOfQuestions);
    return text;
}

float ProgressShare(int questionNum, int numOfQuestions) {
    // Avoids dividing by zero; a round without questions shows an empty bar. Otherwise 3 of 10
    // gives 0.3, and a number past the total is held at 1.
    if (numOfQuestions <= 0) return 0.0f;
    return std::clamp(static_cast<float>(questionNum) / static_cast<float>(numOfQuestions), 0.0f, 1.0f);
}

std::vector<std::string> RoundProgress::Bind(Scene& scene) {
    std::vector<std::string> faults;
    // Notes each missing object and carries on, so one Bind reports them all.
    const auto find = [&](std::string_view name) {
        SceneObject* object = scene.Find(name);
        if (!object) faults.push_back("no object named " + std::string(name) + " (how far a round has got)");
        return object;
    };
    q_Progress_Text = find("q_Progress_Text");
    q_Progress_Track = find("q_Progress_Track");
    q_Progress_Fill = find("q_Progress_Fill");
    // The label is looked into only when all objects were found, as the pointer may be null
    // otherwise.
    if (faults.empty() && !q_Progress_Text->text()) faults.push_back("q_Progress_Text has no text label");
    return faults;
}

void RoundProgress::QuestionShown() {
    const RoundPlace place = host_->CurrentRoundPlace();
    const std::string& language = host_->CurrentTexts().languageName;
    const LanguageTexts& texts = SourceTextsOf(language);
    std::string line = QuestionOfText(texts.questionOf, place.questionNum, place.numOfQuestions);
    if (place.isPractice) line = std::string(texts.practiceRound) + std::string(kCountSeparator) + line;
    // Put in front after the practice wording, so the review wording leads if both flags are set.
    if (place.isReview) line = std::string(texts.reviewRound) + std::string(kCountSeparator) + line;
    q_Progress_Text->text()->SetText(DisplayLine(line, language, host_->platform().shaper));

    // The bar grows from the side a line of the language starts on.
    const bool rightToLeft = IsRightToLeft(language);
    const float edge = rightToLeft ? 1.0f : 0.0f;
    q_Progress_Fill->SetAnchors({edge, 0.0f}, {edge, 1.0f});
    // The pivot sits on the same edge as the anchors, so a change of width moves only the far end.
    q_Progress_Fill->SetPivot({edge, 0.5f});
    q_Progress_Fill->SetAnchoredPosition({0.0f, 0.0f});
    const float width = q_Progress_Track->sizeDelta().x * ProgressShare(place.questionNum, place.numOfQuestions);
    q_Progress_Fill->SetSizeDelta({width, 0.0f});
}

}  // namespace residue
