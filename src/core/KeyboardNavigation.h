#pragma once

// The app without a mouse. Return or Space presses the focused control, or the
// screen's main button while nothing has the focus; Tab and Shift+Tab walk the
// focus through the buttons in reading order; on the quiz-type chooser Up and
// Down pick the question or the answer scroller and Left and Right turn its
// pages; in a quiz 1 to 6 answer with the option in that slot. Keys press
// buttons exactly as a tap would, so the input gates hold for them too.
//
// The focus ring is a scene object laid over the focused control each frame;
// it shows only after a key moved the focus, and a pointer press hides it, so
// a learner who never uses the keyboard never sees it.

#include <string>
#include <vector>

#include "platform/KeyboardInput.h"
#include "platform/Scene.h"

namespace residue {

class GameController;

class KeyboardNavigation {
public:
    // The ring's scene object, laid this far outside the focused control.
    static constexpr const char* kFocusRingName = "desktop_FocusRing";
    static constexpr float kFocusRingMargin = 38.0f;
    // A ring that would pass the canvas edge (around a corner button) stops this far inside it.
    static constexpr float kFocusRingEdgeInset = 6.0f;

    explicit KeyboardNavigation(GameController& controller) : controller_(&controller) {}

    // Finds the focus ring in the scene; what the scene lacks, one entry each.
    std::vector<std::string> Bind();

    void PressKey(AppKey key);
    void PointerPressed();
    // After the controller's update: the ring follows its control, and goes
    // away while that control cannot take the focus (hidden, covered, busy).
    void Update();

    // The control the ring shows on, or null when no ring shows.
    const SceneObject* focused() const;
    // Puts the focus, with its ring, on a control that can hold it now (a
    // screen reader moving it); false when it cannot.
    bool FocusOn(SceneObject& control);

private:
    void MoveFocus(bool forward);
    void Activate();
    void AnswerWithOption(int slot);
    // The chooser's scroller that Left and Right turn: the focused one, else the question scroller.
    SceneObject* CurrentScroller() const;
    void TurnPage(bool forward);
    void FocusScroller(SceneObject* scroller);
    bool IsScroller(const SceneObject& object) const;
    bool CanHoldFocus(const SceneObject& object) const;
    bool IsOption(const SceneObject& object) const;
    // An option keeps the focus for its own question only: once that question
    // is answered (or the quiz left) the next one starts with no option ringed.
    void DropFocusOnAnsweredOption();
    const SceneObject& RingTarget(const SceneObject& focused) const;
    void Press(SceneObject& button);

    GameController* controller_;
    SceneObject* ring_ = nullptr;
    SceneObject* focused_ = nullptr;
    bool ringShown_ = false;
    bool focusedOptionAnswerable_ = false;  // the focused option's question has taken answers
};

}  // namespace residue
