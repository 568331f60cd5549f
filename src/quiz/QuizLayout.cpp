// The quiz screen's arrangement (four large or six small options, the
// question box above them), the options' font size limits and marks, and the
// entrance with which every question's options appear.

#include <array>
#include <span>

#include "anim/Transitions.h"
#include "core/GameController.h"
#include "quiz/QuizTypes.h"

namespace residue {

namespace {

// Slot positions, slot 1 first. The columns of six are not quite symmetric.
constexpr std::array<Vec2, 4> kFourOptionPositions{{{-300, 371}, {300, 371}, {-300, -185}, {300, -185}}};
constexpr std::array<Vec2, 6> kSixOptionPositions{
    {{-411, 205}, {0, 205}, {406, 205}, {-406, -205}, {0, -205}, {407, -205}}};

struct Arrangement {
    int options;
    Vec3 buttonSize;
    Vec3 pictureSize;
    std::span<const Vec2> positions;
    float markSide;
    float questionBoxY;
};

constexpr std::array<Arrangement, 2> kArrangements{{
    {4, {550, 520, 0}, {900, 900, 0}, kFourOptionPositions, 575, 675},
    // Six cards as wide as their columns allow, so that a long name stays 12 sp on a phone.
    {6, {395, 395, 0}, {625, 625, 0}, kSixOptionPositions, 500, 565},
}};

const Arrangement* FindArrangement(int options) {
    for (const Arrangement& arrangement : kArrangements)
        if (arrangement.options == options) return &arrangement;
    return nullptr;
}

// The question box grows by this much after it is sized.
constexpr float kQuestionBoxGrowth = 1.1f;

// A picture answer's mark lies over the picture; a text answer keeps a strip
// at the foot of its card for a small mark, so that the mark never covers the
// text (its label ends above the strip). Sides and margins as drawn; the
// marks are drawn at half their size.
constexpr float kMarkScale = 0.5f;
constexpr float kTextMarkSide = 96.0f;
constexpr float kTextMarkMargin = 12.0f;
constexpr float kOptionTextInset = 16.0f;
constexpr float kOptionTextAboveMark = kTextMarkMargin + kTextMarkSide + 4.0f;

}  // namespace

void GameController::SetMCSizes(std::span<SceneObject* const> mcOpts, std::span<SceneObject* const> mcOptsImgs,
                                Vec3 mcSize, Vec3 mcImgSize) {
    for (SceneObject* option : mcOpts) option->SetSizeDelta(mcSize.xy());
    for (SceneObject* picture : mcOptsImgs) picture->SetSizeDelta(mcImgSize.xy());
}

void GameController::InitializeMultipleChoiceOptionPositions() {
    const Arrangement* arrangement = FindArrangement(numOfMCOptions);
    if (!arrangement) return;
    const bool sixShown = arrangement->options == 6;
    multipleChoiceOptions[4]->SetActive(sixShown);
    multipleChoiceOptions[5]->SetActive(sixShown);
    SetMCSizes(multipleChoiceOptions, q_MC_Options_Button_Images, arrangement->buttonSize, arrangement->pictureSize);
    for (std::size_t slot = 0; slot < arrangement->positions.size(); ++slot) {
        const Vec2 at = arrangement->positions[slot];
        multipleChoiceOptions[slot]->SetLocalPosition({at.x, at.y, 0.0f});
    }
}

void GameController::InitializeQuestionPosition() {
    const Arrangement* arrangement = FindArrangement(numOfMCOptions);
    if (!arrangement) return;  // nothing is placed, and nothing grows
    questionBoxPositionY = arrangement->questionBoxY;
    q_MC_Question->SetLocalPosition({0.0f, questionBoxPositionY, 0.0f});
    if (arrangement->options == 4)
        q_MC_Question->SetSizeDelta({560, 515});
    else
        q_MC_Question->SetSizeDelta(ShowsPicture(currentQuestionType) ? Vec2{750, 675} : Vec2{600, 600});
    q_MC_Question->SetSizeDelta(q_MC_Question->sizeDelta() * kQuestionBoxGrowth);
}

void GameController::AdjustMCFontSize() {
    const QuizType* type = FindQuizType(currentAnswerType);
    const float limit = type ? type->optionFontSizeMax : kOtherOptionFontSizeMax;
    for (SceneObject* label : q_MC_Options_Button_Texts) label->text()->SetFontSizeMax(limit);
}

void GameController::AdjustMCCorrectImageSizes() {
    const Arrangement* arrangement = FindArrangement(numOfMCOptions);
    if (!arrangement) return;
    const bool textAnswers = !ShowsPicture(currentAnswerType);
    const float side = textAnswers ? kTextMarkSide / kMarkScale : arrangement->markSide;
    const float markY = textAnswers ? -arrangement->buttonSize.y * 0.5f + kTextMarkMargin + kTextMarkSide * 0.5f : 0.0f;
    for (SceneObject* mark : q_MC_Options_Correct_Images) {
        mark->SetSizeDelta({side, side});
        mark->SetLocalPosition({0.0f, markY, 0.0f});
    }
    for (SceneObject* label : q_MC_Options_Button_Texts)
        label->SetOffsetMin({kOptionTextInset, textAnswers ? kOptionTextAboveMark : kOptionTextInset});
}

Routine GameController::InitializeMultipleChoiceOptions() {
    const int n = numOfMCOptions;
    for (SceneObject* mark : q_MC_Options_Correct_Images) mark->image()->SetEnabled(false);
    AssignMultipleChoiceOptions();
    const int shown = std::min(n, static_cast<int>(multipleChoiceOptions.size()));
    for (int i = 0; i < shown; ++i) multipleChoiceOptions[static_cast<std::size_t>(i)]->SetActive(false);

    // One after another, each growing, turning to its resting tilt and fading in.
    for (int i = 0; i < shown; ++i) {
        const auto k = static_cast<std::size_t>(i);
        SceneObject& button = *multipleChoiceOptions[k];
        button.SetActive(true);
        // Each card fades in from its own colour, whatever an earlier answer left on it.
        if (k < multipleChoiceOptionColors.size())
            StartRoutine(Transitions::SetImageColor(button, multipleChoiceOptionColors[k].WithAlpha(0.0f)));
        StartRoutine(Transitions::GrowIn(button, 0.4f, 1.0f, 5.0f));
        const float tilt = k < multipleChoiceOptionRotations.size() ? multipleChoiceOptionRotations[k] : 0.0f;
        StartRoutine(Transitions::RotateLerp(button, 0.0f, tilt, 4.0f));
        StartRoutine(Transitions::FadeTextLerp(*q_MC_Options_Button_Texts[k], 0.0f, 1.0f, 4.0f));
        StartRoutine(Transitions::FadeImageLerp(button, 0.0f, 1.0f, 5.0f));
        if (ShowsPicture(currentAnswerType))
            StartRoutine(Transitions::FadeImageLerp(*q_MC_Options_Button_Images[k], 0.0f, 1.0f, 5.0f));
        co_await Seconds{0.05f};
    }

    // The back button shrank away at the previous tap; the first question had none.
    if (currentQuestionNum != 1 && !isAutoPlay) StartRoutine(Transitions::GrowIn(*backButton, 0.0f, 1.0f, 3.5f));
    co_await Seconds{0.25f};
    canClickOption = true;
    canClickBackButton = true;
    optionsReadyTime = platform_.clock.RealTime();
}

}  // namespace residue
