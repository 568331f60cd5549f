// The transitions every screen shares: main buttons fading in and out, the
// small press animation, and the title screen building itself up at start.

#include "anim/Transitions.h"
#include "core/GameController.h"
#include "core/ScreenTable.h"

namespace residue {

namespace {
// Compared with a part's tag in MenuButtonFade, so it has to match the tag text in the scene
// exactly; a part without it fades to and from full opacity.
constexpr std::string_view kPartialFadeTag = "partialFade";
}

// Starts one routine for each image and each label and waits for none of them; what the caller
// waits for is the scaling. With isScale false it resumes the caller after a single frame, while
// the fades are still running.
Routine GameController::MenuButtonFade(SceneObject& buttonObj, bool isFadeIn, bool isScale) {
    const float speed = isFadeIn ? 4.0f : 10.0f;
    // Tagged parts are meant to stay translucent: they end at 40 % opacity.
    const auto fadeRange = [isFadeIn](const SceneObject& part) {
        const float full = part.CompareTag(kPartialFadeTag) ? 0.4f : 1.0f;
        // A tagged part goes from 0 to 0.4 on the way in and from 0.4 to 0 on the way out, so
        // leaving starts at the opacity where entering ended.
        return isFadeIn ? std::pair{0.0f, full} : std::pair{full, 0.0f};
    };
    for (Image* image : buttonObj.ImagesInChildren(false)) {
        const auto [from, to] = fadeRange(image->owner());
        StartRoutine(Transitions::FadeImageLerp(image->owner(), from, to, speed));
    }
    for (TextLabel* label : buttonObj.TextsInChildren(false)) {
        const auto [from, to] = fadeRange(label->owner());
        StartRoutine(Transitions::FadeTextLerp(label->owner(), from, to, speed));
    }
    if (isScale) {
        const float s0 = isFadeIn ? 0.4f : 1.0f;
        const float s1 = isFadeIn ? 1.0f : 0.8f;
        if (isFadeIn)
            co_await Transitions::GrowIn(buttonObj, s0, s1, speed);
        else
            co_await Transitions::ShrinkAway(buttonObj, s0, s1, speed);
    }
    co_await NextFrame{};
}

// Works from currentMenu, so that must be set before this starts, as ShowMenu does. A number
// without a row counts as Entrance::None. The other entrances use the button without a null check,
// so a row that names one of them must also name its mainButton.
Routine GameController::MenuButtonTransitionIn() {
    const ScreenRow* screen = FindScreen(currentMenu);
    const Entrance entrance = screen ? screen->entrance : Entrance::None;
    SceneObject* button = screen && screen->mainButton ? this->*screen->mainButton : nullptr;
    switch (entrance) {
        case Entrance::None:
            break;
        case Entrance::FadeUnlessDemo:
            if (!isAutoPlay) co_await MenuButtonFade(*button, true, true);
            break;
        case Entrance::Fade:
            co_await MenuButtonFade(*button, true, true);
            break;
        case Entrance::ShowAndFade:
            button->SetActive(true);
            co_await MenuButtonFade(*button, true, true);
            break;
        case Entrance::FadeOrResults:
            if (hasShownEndScoreTransition) {
                co_await MenuButtonFade(*button, true, true);
            } else {
                // The results sequence brings the button in at its end.
                button->SetLocalScale({0.0f, 0.0f, 0.0f});
                StartRoutine(EndScoreTransition());
            }
            break;
    }
    co_await NextFrame{};
}

namespace {
// The object's own button wins over one further down; the result is null when there is neither,
// which the caller has to check.
Button* ButtonOf(SceneObject& object) { return object.button() ? object.button() : object.ButtonInChildren(); }
}  // namespace

// Callers wait for this before they switch screens, so the button has shrunk away before the next
// screen appears.
Routine GameController::MenuButtonTransitionOut(SceneObject& clickedButton) {
    // Unclickable until the exit has run, so a second tap cannot start a second one.
    Button* button = ButtonOf(clickedButton);
    if (button) button->SetInteractable(false);
    co_await MenuButtonFade(clickedButton, false, true);
    if (currentMenu == kChooserScreen) {
        if (AutoChangeAnswerOptionMenu2()) co_await Seconds{0.55f};
    } else if (currentMenu == kQuizScreen) {
        menu4->canvas()->SetEnabled(false);
    }
    if (button) button->SetInteractable(true);
}

// Waits for the press but not for the release: a caller that awaits it resumes with the object at
// pressScale. The back button, with 0.75, goes from 1.0 to 0.75 and then back to 1.0 in a routine
// of its own.
Routine GameController::ClickSmallButtonLerp(SceneObject& obj, float pressScale, float speed) {
    co_await Transitions::ScaleLerp(obj, 1.0f, pressScale, speed);
    StartRoutine(Transitions::ScaleLerp(obj, pressScale, 1.0f, speed));
}

void GameController::HideObjectsForDelayedStart(bool isHide) {
    m1_Start->SetActive(!isHide);
    m1_Title_Image->SetActive(!isHide);
    m1_RateApp_Image->SetActive(!isHide);
    settingsButton->SetActive(!isHide);
}

Routine GameController::DelayedStartLerps() {
    HideObjectsForDelayedStart(true);
    // The objects stay hidden during this wait, so the title screen is not seen before its
    // language and layout are ready.
    co_await ChangeLanguageAndInitializeScrollers();

    ApplyStartUpLayout();
    m1_Start->SetLocalScale({0.0f, 0.0f, 0.0f});
    settingsButton->SetLocalScale({0.0f, 0.0f, 0.0f});
    HideObjectsForDelayedStart(false);
    // Must follow the unhiding above, which switches the rating image on regardless; this decides
    // again whether it may show. It also sets the scale, so the zero scale for the later growth
    // has to come after it.
    ShowRateApp();
    m1_RateApp_Image->SetLocalScale({0.0f, 0.0f, 0.0f});
    m1_Title_Image->SetActive(false);
    co_await Seconds{0.5f};

    m1_Title_Image->SetActive(true);
    StartRoutine(Transitions::GrowIn(*m1_Title_Image, 0.4f, 1.0f, 4.0f));
    co_await Seconds{0.5f};

    StartRoutine(MenuButtonFade(*m1_Start, true, true));
    co_await Seconds{0.3f};

    StartRoutine(Transitions::GrowIn(*settingsButton, 0.0f, 1.0f, 4.0f));
    co_await Seconds{0.3f};

    StartRoutine(Transitions::GrowIn(*m1_RateApp_Image, 0.6f, 1.0f, 4.0f));
}

}  // namespace residue
