/*
 * Moves a keyboard focus through the controls on screen and turns keys into presses of the same
 * buttons a tap would reach. The key methods only record a wish in focused_ and ringShown_; Update
 * then decides whether the ring can show and places it. Bind has to find the ring object first,
 * since Update does nothing without it. Presses go through the scene's Click, and the checks for
 * whether a control can take one are made at the moment of the key, not when the focus was set.
 */
#include "core/KeyboardNavigation.h"

#include <algorithm>

#include "core/FocusOrder.h"
#include "core/GameController.h"
#include "core/ScreenTable.h"
#include "i18n/ReadingDirection.h"
#include "platform/SceneGeometry.h"
#include "platform/Visibility.h"

namespace residue {

// An empty list means success. On failure ring_ stays null, so Update returns at once and
// focused() reports nothing.
std::vector<std::string> KeyboardNavigation::Bind() {
    ring_ = controller_->scene().Find(kFocusRingName);
    if (!ring_) return {std::string("no object named ") + kFocusRingName + " (the keyboard's focus ring)"};
    ring_->SetActive(false);
    return {};
}

void KeyboardNavigation::PressKey(AppKey key) {
    // The demonstration plays by itself; keys would get in its way as taps would.
    if (!controller_->started() || controller_->isAutoPlay) return;
    switch (key) {
        case AppKey::Activate: Activate(); break;
        case AppKey::FocusNext: MoveFocus(true); break;
        case AppKey::FocusPrevious: MoveFocus(false); break;
        case AppKey::Left: TurnPage(false); break;
        case AppKey::Right: TurnPage(true); break;
        case AppKey::Up:
            if (controller_->currentMenu == kChooserScreen) FocusScroller(controller_->m2_Scroller_Questions);
            break;
        case AppKey::Down:
            if (controller_->currentMenu == kChooserScreen) FocusScroller(controller_->m2_Scroller_Answers);
            break;
        case AppKey::Option1: AnswerWithOption(1); break;
        case AppKey::Option2: AnswerWithOption(2); break;
        case AppKey::Option3: AnswerWithOption(3); break;
        case AppKey::Option4: AnswerWithOption(4); break;
        case AppKey::Option5: AnswerWithOption(5); break;
        case AppKey::Option6: AnswerWithOption(6); break;
        case AppKey::Hint: break;  // the hints' own key (recall/Hints)
    }
}

// The focus is forgotten, not just hidden, so the next Tab starts again from an end of the order.
// The ring itself goes at the next Update.
void KeyboardNavigation::PointerPressed() {
    focused_ = nullptr;
    ringShown_ = false;
}

// The order is built anew at each key, so it fits the screen as it is now. It wraps: with A, B, C,
// forward from C gives A and backward from A gives C. With no focus, or one no longer in the
// order, forward starts at A and backward at C.
void KeyboardNavigation::MoveFocus(bool forward) {
    const std::vector<SceneObject*> order =
        FocusOrder(controller_->scene(), IsRightToLeft(controller_->CurrentLanguage()));
    if (order.empty()) return;
    // A focused scroller sits where its previous-page arrow stands in the order.
    const SceneObject* from = focused_;
    // From here on the previous-page arrow stands in for the scroller, so Tab goes to whatever
    // follows that arrow.
    if (from && IsScroller(*from)) {
        const ScrollSnapRect* scroller = controller_->ScrollerOf(*from);
        from = scroller ? scroller->prevButton : nullptr;
        if (!forward && from) {
            // Shift+Tab from a scroller goes to what stands before its arrows.
            const auto at = std::find(order.begin(), order.end(), from);
            if (at != order.end()) {
                focused_ = at == order.begin() ? order.back() : *(at - 1);
                ringShown_ = true;
                return;
            }
        }
    }
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) {
        focused_ = forward ? order.front() : order.back();
    } else if (forward) {
        focused_ = at + 1 == order.end() ? order.front() : *(at + 1);
    } else {
        focused_ = at == order.begin() ? order.back() : *(at - 1);
    }
    ringShown_ = true;
}

// A focused control comes first. Without one that can be pressed now, as when a scroller without a
// button holds the focus, the key falls to the screen's main button.
void KeyboardNavigation::Activate() {
    if (ringShown_ && focused_ && focused_->button() && IsFocusable(*focused_)) {
        Press(*focused_);
        return;
    }
    const ScreenRow* screen = FindScreen(controller_->currentMenu);
    if (!screen || !screen->mainButton) return;
    // The screen's row holds a pointer to a controller member, so the button is read from the
    // controller at the time of the press.
    SceneObject* main = controller_->*screen->mainButton;
    // Only when a tap could press it: not while it is still coming in or on its way out.
    if (main && IsFocusable(*main)) Press(*main);
}

// Slots count from 1: slot 3 reads index 2. With numOfMCOptions at 4, key 5 is ignored even if the
// list is longer; the size check then keeps the index inside the list.
void KeyboardNavigation::AnswerWithOption(int slot) {
    if (controller_->currentMenu != kQuizScreen || slot > controller_->numOfMCOptions) return;
    if (static_cast<std::size_t>(slot) > controller_->multipleChoiceOptions.size()) return;
    SceneObject* option = controller_->multipleChoiceOptions[static_cast<std::size_t>(slot - 1)];
    if (option && IsFocusable(*option)) Press(*option);
}

bool KeyboardNavigation::IsScroller(const SceneObject& object) const {
    return &object == controller_->m2_Scroller_Questions || &object == controller_->m2_Scroller_Answers;
}

// A focus on either arrow counts as being on its scroller. Any other focus, or none, gives the
// questions' scroller, which may be null.
SceneObject* KeyboardNavigation::CurrentScroller() const {
    for (SceneObject* scrollerObject : {controller_->m2_Scroller_Questions, controller_->m2_Scroller_Answers}) {
        if (!scrollerObject || !focused_) continue;
        if (focused_ == scrollerObject) return scrollerObject;
        const ScrollSnapRect* scroller = controller_->ScrollerOf(*scrollerObject);
        if (scroller && (focused_ == scroller->prevButton || focused_ == scroller->nextButton)) return scrollerObject;
    }
    return controller_->m2_Scroller_Questions;
}

void KeyboardNavigation::TurnPage(bool forward) {
    if (controller_->currentMenu != kChooserScreen) return;
    SceneObject* scrollerObject = CurrentScroller();
    if (!scrollerObject) return;
    // Done before the arrow is tried, so the focus goes to the scroller even at the last page, and
    // the next Left or Right stays with the same scroller.
    FocusScroller(scrollerObject);
    const ScrollSnapRect* scroller = controller_->ScrollerOf(*scrollerObject);
    if (!scroller) return;
    // The arrow is pressed as a tap would press it; at the first or last page it is off.
    SceneObject* arrow = forward ? scroller->nextButton : scroller->prevButton;
    if (arrow && IsFocusable(*arrow)) Press(*arrow);
}

// On false the earlier focus and ring are left as they were.
bool KeyboardNavigation::FocusOn(SceneObject& control) {
    if (!controller_->started() || controller_->isAutoPlay || !CanHoldFocus(control)) return false;
    focused_ = &control;
    ringShown_ = true;
    return true;
}

void KeyboardNavigation::FocusScroller(SceneObject* scroller) {
    if (!scroller || !CheckShownInHierarchy(*scroller).visible) return;
    focused_ = scroller;
    ringShown_ = true;
}

bool KeyboardNavigation::CanHoldFocus(const SceneObject& object) const {
    if (IsScroller(object)) return controller_->currentMenu == kChooserScreen && CheckShownInHierarchy(object).visible;
    return IsFocusable(object);
}

// Each missing link falls back one step: no content or page rings the scroller itself, a page
// without pictures rings the page. _currentPage is used as a child index, so the content's
// children must stand in page order.
const SceneObject& KeyboardNavigation::RingTarget(const SceneObject& focused) const {
    // A scroller is ringed where its page shows: the page's card, which moves as the page glides.
    const ScrollSnapRect* scroller = IsScroller(focused) ? controller_->ScrollerOf(focused) : nullptr;
    const ScrollArea* area = focused.scrollArea();
    if (!scroller || !area || !area->content) return focused;
    const SceneObject* page = area->content->child(scroller->_currentPage);
    if (!page) return focused;
    const std::vector<Image*> pictures = page->ImagesInChildren(false);
    return pictures.empty() ? *page : pictures.front()->owner();
}

void KeyboardNavigation::Press(SceneObject& button) { controller_->scene().Click(button); }

// Null while the ring is hidden, even if focused_ is still kept. After a first Tab it stays null
// until Update shows the ring.
const SceneObject* KeyboardNavigation::focused() const {
    return ring_ && ring_->activeSelf() ? focused_ : nullptr;
}

bool KeyboardNavigation::IsOption(const SceneObject& object) const {
    const auto& options = controller_->multipleChoiceOptions;
    return std::find(options.begin(), options.end(), &object) != options.end();
}

// focusedOptionAnswerable_ remembers that options could be clicked while one held the focus. Going
// from clickable to not clickable therefore means the question was answered, and the focus is
// dropped. An option focused before clicking opens has the flag still false and keeps its focus.
// Leaving the quiz screen drops it either way.
void KeyboardNavigation::DropFocusOnAnsweredOption() {
    if (!focused_ || !IsOption(*focused_)) {
        focusedOptionAnswerable_ = false;
        return;
    }
    if (controller_->currentMenu == kQuizScreen && controller_->canClickOption) {
        focusedOptionAnswerable_ = true;
    } else if (focusedOptionAnswerable_ || controller_->currentMenu != kQuizScreen) {
        focused_ = nullptr;
        ringShown_ = false;
        focusedOptionAnswerable_ = false;
    }
}

void KeyboardNavigation::Update() {
    if (!ring_) return;
    // Runs before the ring is decided, so an answered option loses its ring in this same update.
    DropFocusOnAnsweredOption();
    // A control that cannot take the focus just now (a main button on its way
    // out, a tile under the information panel) keeps it, without a ring, and
    // shows the ring again when it can.
    const bool show = ringShown_ && focused_ && CanHoldFocus(*focused_);
    // Placed anew on each update because the target may be moving, and before SetActive so the
    // ring doesn't appear at its old place.
    if (show) PlaceOverWithinCanvas(*ring_, RingTarget(*focused_), kFocusRingMargin, kFocusRingEdgeInset);
    ring_->SetActive(show);
}

}  // namespace residue
