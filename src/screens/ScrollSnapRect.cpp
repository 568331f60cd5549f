/*
 * Turns a scroll area into a pager that comes to rest on whole pages, steps by arrow buttons or
 * swipes, and marks the current page with an icon. Construction reads the settings and hooks up
 * the drags, but the pages have no positions until DelayedStart lays them out; before that, steps
 * and jumps do nothing. A step or release only sets a target, and Update, run once per frame,
 * brings the content there by a glide or, with reduced motion, a fade. The current page is the
 * target from the moment a glide starts, not the page in view.
 */
#include "screens/ScrollSnapRect.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "anim/Transitions.h"

namespace residue {

namespace {

constexpr float kSnapDistanceSquared = 0.25f;  // closer than half a unit: the glide ends on the page
constexpr float kArrowOffAlpha = 0.3f;         // an arrow that leads nowhere is drawn faint
constexpr double kTimeTolerance = 1e-6;        // seconds: times this close count as equal

// Left squared to save the root, so limits compared with it must be squared too: 0.25 stands for
// 0.5 units.
float DistanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

// The whole text must be the number. For an int, "12" is read, while "12px" and "1.5" stop early
// and fail, as does empty text. The value is written only on success, so a failed read keeps the
// default.
template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
    Number parsed{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, parsed);
    if (error != std::errc() || stop != end) return false;
    value = parsed;
    return true;
}

}  // namespace

// Problems in the settings are gathered in faults_ and do not stop construction. The drag handlers
// capture this, so the pager must stay at its address for as long as the scroll area can call
// them.
ScrollSnapRect::ScrollSnapRect(SceneObject& owner, const AppComponentSpec& settings, PageScrollerApp& app,
                               const FrameClock& clock, Log& log)
    : owner_(&owner), app_(&app), clock_(&clock), log_(&log) {
    ReadSettings(settings);
    ScrollArea* area = owner.scrollArea();
    if (!area || !area->content) {
        faults_.push_back("ScrollSnapRect on " + owner.name() + " needs a scroll area with content");
        return;
    }
    // The host delivers the scroll area's drags to the pager.
    area->onBeginDrag = [this](const DragEvent& event) { OnBeginDrag(event); };
    area->onDrag = [this](const DragEvent& event) { OnDrag(event); };
    area->onEndDrag = [this](const DragEvent& event) { OnEndDrag(event); };
}

void ScrollSnapRect::ReadSettings(const AppComponentSpec& settings) {
    const Scene& scene = owner_->scene();
    const std::string where = "ScrollSnapRect on " + owner_->name() + ": ";
    // A missing field is no fault and leaves the member's default in place.
    const auto number = [&](const std::string& field, auto& value) {
        const std::string* text = settings.Field(field);
        if (text && !ParseNumber(*text, value)) faults_.push_back(where + field + " is not a number: \"" + *text + "\"");
    };
    // Missing or empty text leaves the pointer as it was, which is how a pager goes without an
    // arrow or icons; a name that is not found sets it to null and is reported.
    const auto object = [&](const std::string& field, SceneObject*& value, bool needsButton) {
        const std::string* text = settings.Field(field);
        if (!text || text->empty()) return;
        value = scene.Find(*text);
        if (!value)
            faults_.push_back(where + field + " names no object \"" + *text + "\"");
        else if (needsButton && !value->button())
            faults_.push_back(where + field + " " + *text + " has no button");
    };
    const auto sprite = [&](const std::string& field, SpriteId& value) {
        const std::string* text = settings.Field(field);
        if (!text || text->empty()) return;
        value = scene.FindSprite(*text);
        if (value == kNoSprite) faults_.push_back(where + field + " names no sprite \"" + *text + "\"");
    };
    static constexpr std::string_view kKnownFields[] = {
        "startingPage", "fastSwipeThresholdTime", "fastSwipeThresholdDistance", "decelerationRate", "prevButton",
        "nextButton",   "unselectedPage",         "selectedPage",               "pageSelectionIcons"};
    // The lookups below ask for fields by name and would pass over a misspelt one in silence. A
    // new setting therefore needs an entry in this list as well as its own read.
    for (const auto& [field, text] : settings.fields) {
        if (std::find(std::begin(kKnownFields), std::end(kKnownFields), field) == std::end(kKnownFields))
            faults_.push_back(where + "unknown setting " + field);
    }
    number("startingPage", startingPage);
    number("fastSwipeThresholdTime", fastSwipeThresholdTime);
    number("fastSwipeThresholdDistance", fastSwipeThresholdDistance);
    number("decelerationRate", decelerationRate);
    object("prevButton", prevButton, true);
    object("nextButton", nextButton, true);
    sprite("unselectedPage", unselectedPage);
    sprite("selectedPage", selectedPage);
    object("pageSelectionIcons", pageSelectionIcons, false);
}

// May run again to lay the pages out anew. The order matters: positions come first because SetPage
// ignores calls while there are none, and the arrows come last because they follow the page
// SetPage has chosen.
void ScrollSnapRect::DelayedStart() {
    gameController = app_;
    _scrollRectComponent = owner_->scrollArea();
    _scrollRectRect = owner_;
    _container = _scrollRectComponent ? _scrollRectComponent->content : nullptr;
    if (!_container) return;
    _pageCount = _container->childCount();

    const bool horizontal = _scrollRectComponent->horizontal;
    const bool vertical = _scrollRectComponent->vertical;
    // Exactly one direction must be on; both or neither falls back to horizontal.
    if (horizontal != vertical) {
        _horizontal = horizontal;
    } else {
        log_->Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    _lerp = false;
    SetPagePositions();
    SetPage(startingPage);
    InitPageSelection();
    // InitPageSelection has just forgotten which icon was lit, so the starting one is drawn here.
    // On a later start, SetPage above has already put out the old icon while its index was still
    // known.
    if (_showPageSelection) SetPageSelection(startingPage);
    InitializeButtonInteractability();

    // Listeners and the sound source are made once; later starts (one per
    // demonstration language) only lay the pages out again.
    if (hasRunDelayedStart_) return;
    hasRunDelayedStart_ = true;
    if (nextButton) {
        Button* button = nextButton->button();
        // The lock leaves the arrow buttons interactable, so the listener has to test it
        // separately.
        button->AddListener([this, button] {
            if (button->interactable() && !inputLocked_) NextScreen();
        });
    }
    if (prevButton) {
        Button* button = prevButton->button();
        button->AddListener([this, button] {
            if (button->interactable() && !inputLocked_) PreviousScreen();
        });
    }
    InitializeAudioSource();
}

// Pages are centred round the container's middle, and each stored position is the container offset
// that brings that page into view, hence the opposite sign. Three horizontal pages of 300 make a
// container of 900 with pages at -300, 0 and 300, and stored positions of 300, 0 and -300.
// Vertical pages run downwards, so their stored positions rise instead: -300, 0, 300.
void ScrollSnapRect::SetPagePositions() {
    if (!_container) return;
    const Vec2 rect = _scrollRectRect->rectSize();
    // Whole units, so that every page position is exact.
    const int size = static_cast<int>(_horizontal ? rect.x : rect.y);
    _fastSwipeThresholdMaxLimit = size;
    const int containerWidth = _horizontal ? size * _pageCount : 0;
    const int containerHeight = _horizontal ? 0 : size * _pageCount;
    _container->SetSizeDelta({static_cast<float>(containerWidth), static_cast<float>(containerHeight)});
    _container->SetAnchoredPosition(
        {static_cast<float>(containerWidth / 2), static_cast<float>(containerHeight / 2)});

    _pagePositions.clear();
    for (int i = 0; i < _pageCount; ++i) {
        Vec2 point;
        if (_horizontal)
            point.x = static_cast<float>(i * size - containerWidth / 2 + size / 2);
        else
            point.y = static_cast<float>(-(i * size - containerHeight / 2 + size / 2));
        _container->child(i)->SetAnchoredPosition(point);
        _pagePositions.push_back({-point.x, -point.y});
    }
}

// Taking the minimum first makes an empty pager give 0 rather than -1. That 0 is still no valid
// index, so callers check _pagePositions before using it.
int ScrollSnapRect::ClampPage(int aPageIndex) const {
    return std::max(std::min(aPageIndex, _pageCount - 1), 0);
}

// Jumps without glide or sound. The arrows are left alone, so the caller must follow with
// UpdatePrevNextButtons.
void ScrollSnapRect::SetPage(int aPageIndex) {
    if (_pagePositions.empty()) return;  // not started, or no pages: nothing to show
    aPageIndex = ClampPage(aPageIndex);
    SetContainerPosition(_pagePositions[aPageIndex]);
    _currentPage = aPageIndex;
    // A jump is also where the next step starts from, so that a step away
    // from it clicks; and its icon shows at once, not only after a glide.
    _currentLerpToPage = aPageIndex;
    if (_showPageSelection) SetPageSelection(aPageIndex);
}

void ScrollSnapRect::SetArrows(bool previousOn, bool nextOn) {
    const auto set = [](SceneObject* arrow, bool on) {
        if (!arrow) return;
        if (Button* button = arrow->button()) button->SetInteractable(on);
        arrow->SetGroupAlpha(on ? 1.0f : kArrowOffAlpha);
    };
    set(prevButton, previousOn);
    set(nextButton, nextOn);
}

// Compares the index as given, without clamping it.
void ScrollSnapRect::UpdatePrevNextButtons(int aPageIndex) {
    // A single page counts as the last one.
    if (aPageIndex == _pageCount - 1)
        SetArrows(true, false);
    else if (aPageIndex == 0)
        SetArrows(false, true);
    else
        SetArrows(true, true);
}

void ScrollSnapRect::InitializeButtonInteractability() { UpdatePrevNextButtons(_currentPage); }

// Sets the target and returns the clamped page. Arrows, sound and _currentLerpToPage are left to
// the caller, which needs the old _currentLerpToPage to tell whether the page really changed.
int ScrollSnapRect::LerpToPage(int aPageIndex) {
    aPageIndex = ClampPage(aPageIndex);
    if (_pagePositions.empty()) return aPageIndex;
    _lerpTo = _pagePositions[aPageIndex];
    // A new target after the unseen jump fades out again from where the pages stand.
    if (_fadeJumped) _fadeProgress = 1.0f - _fadeProgress;
    // At rest the fade starts from the beginning. A fade still on its way out keeps its progress
    // and merely gets a new target.
    if (!_lerp) _fadeProgress = 0.0f;
    _fadeJumped = false;
    _lerp = true;
    _currentPage = aPageIndex;
    // Called after _currentPage is set, so that code reading the page from here sees the new one.
    if (gameController) gameController->UpdateHighScoreString_Menu2();
    return aPageIndex;
}

void ScrollSnapRect::Update() {
    if (!_lerp || !_container) return;
    if (app_->ReducesMotion()) {
        FadeToTarget();
        return;
    }
    // Each frame covers a share of the distance left: a rate of 10 and a frame of 0.02 s give 0.2,
    // a fifth. The clamp keeps a long frame from overshooting the page.
    const float t = std::clamp(decelerationRate * clock_->DeltaTime(), 0.0f, 1.0f);
    const Vec2 position = ContainerPosition();
    Vec2 next = position + (_lerpTo - position) * t;
    // Shrinking steps alone would hardly ever land exactly on the page, so the last bit is closed
    // here, and leftover scroll velocity is cleared so that it cannot carry the content off again.
    if (DistanceSquared(next, _lerpTo) < kSnapDistanceSquared) {
        next = _lerpTo;
        _lerp = false;
        _scrollRectComponent->velocity = {};
    }
    SetContainerPosition(next);
    if (_showPageSelection) SetPageSelection(GetNearestPage());
}

// The first half of the progress fades the pages out, the second fades them in at the target. At
// 0.25 the fade-out is half through; at 0.75 the fade-in is.
void ScrollSnapRect::FadeToTarget() {
    _fadeProgress += clock_->DeltaTime() / kReducedMotionPageChangeSeconds;
    const float c = std::clamp(_fadeProgress, 0.0f, 1.0f);
    if (c < 0.5f) {
        _container->SetGroupAlpha(1.0f - EaseInOut(2.0f * c));
        return;
    }
    // The move happens once, at the first frame past the middle, and that frame is drawn fully
    // transparent so the jump stays unseen. If one long frame has already used up the whole time,
    // it goes straight on to finish the fade.
    if (!_fadeJumped) {
        _fadeJumped = true;
        SetContainerPosition(_lerpTo);
        if (_showPageSelection) SetPageSelection(GetNearestPage());
        if (c < 1.0f) {
            _container->SetGroupAlpha(0.0f);
            return;
        }
    }
    _container->SetGroupAlpha(EaseInOut(2.0f * c - 1.0f));
    if (c < 1.0f) return;
    _lerp = false;
    _fadeJumped = false;
    _fadeProgress = 0.0f;
    _scrollRectComponent->velocity = {};
}

// Steps from the target page, so quick taps during a glide each count. On the last of three pages,
// 2 + 1 is clamped back to 2, which equals _currentLerpToPage, and no sound plays.
void ScrollSnapRect::NextScreen() {
    if (_pagePositions.empty()) return;
    const int page = LerpToPage(_currentPage + 1);
    if (page != _currentLerpToPage) PlayScrollerSound();
    _currentLerpToPage = page;
    if (page == _pageCount - 1)
        SetArrows(true, false);
    else
        SetArrows(true, true);
}

void ScrollSnapRect::PreviousScreen() {
    if (_pagePositions.empty()) return;
    const int page = LerpToPage(_currentPage - 1);
    if (page != _currentLerpToPage) PlayScrollerSound();
    _currentLerpToPage = page;
    if (page == 0)
        SetArrows(false, true);
    else
        SetArrows(true, true);
}

// Judges by where the content stands, not by the target. Halfway between two pages the lower index
// wins, since a later page must be strictly closer.
int ScrollSnapRect::GetNearestPage() const {
    if (!_container) return _currentPage;
    const Vec2 position = ContainerPosition();
    int nearest = _currentPage;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(_pagePositions.size()); ++i) {
        const float distance = DistanceSquared(position, _pagePositions[i]);
        if (distance < best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void ScrollSnapRect::SetInputLocked(bool locked) {
    // A second lock in a row would save the directions already switched off, and unlocking would
    // then leave the area unable to scroll.
    if (locked == inputLocked_) return;
    inputLocked_ = locked;
    ScrollArea* area = owner_->scrollArea();
    if (!area) return;
    if (locked) {
        lockedHorizontal_ = area->horizontal;
        lockedVertical_ = area->vertical;
        area->horizontal = area->vertical = false;
    } else {
        area->horizontal = lockedHorizontal_;
        area->vertical = lockedVertical_;
    }
}

void ScrollSnapRect::OnBeginDrag(const DragEvent&) {
    if (!_container) return;
    // Decided once for the whole gesture: a drag begun under the lock stays ignored even if the
    // lock ends before the release.
    dragIgnored_ = inputLocked_;
    if (dragIgnored_) return;
    _lerp = false;  // a running glide stops where it is
    // and a page change with reduced motion shows the pages where they stand
    _fadeJumped = false;
    _fadeProgress = 0.0f;
    _container->SetGroupAlpha(1.0f);
    _dragging = false;
}

void ScrollSnapRect::OnDrag(const DragEvent&) {
    if (!_container || inputLocked_ || dragIgnored_) return;
    // Time and start position are taken at the first movement rather than at the press, so holding
    // still beforehand does not make a swipe slow.
    if (!_dragging) {
        _dragging = true;
        _timeStamp = clock_->RealTime();
        _startPosition = ContainerPosition();
    } else if (_showPageSelection) {
        SetPageSelection(GetNearestPage());
    }
}

void ScrollSnapRect::OnEndDrag(const DragEvent&) {
    if (!_container) return;
    if (inputLocked_ || dragIgnored_) {
        // Whatever the content followed after the lock ended, it goes back to its page.
        if (!inputLocked_) LerpToPage(_currentPage);
        dragIgnored_ = false;
        return;
    }
    const Vec2 position = ContainerPosition();
    // Positive means towards the next page in either direction. With horizontal pages of 300,
    // content dragged from 0 to -80 gives 80, and the next page lies at -300.
    const float difference = _horizontal ? _startPosition.x - position.x : position.y - _startPosition.y;
    // A release that no drag preceded has no start to measure from: it only snaps.
    // The threshold is a float (0.3f is a hair above 0.3): a release at the
    // threshold to within a microsecond counts as slow.
    const double heldFor = clock_->RealTime() - _timeStamp;
    // A fast swipe moves one page from _currentPage however far it went, so a drag of a page's
    // length or more is left to the nearest-page rule below.
    const bool isFastSwipe = _dragging && heldFor < static_cast<double>(fastSwipeThresholdTime) - kTimeTolerance &&
                             std::fabs(difference) > static_cast<float>(fastSwipeThresholdDistance) &&
                             std::fabs(difference) < static_cast<float>(_fastSwipeThresholdMaxLimit);
    if (isFastSwipe) {
        if (difference > 0.0f)
            NextScreen();
        else
            PreviousScreen();
    } else {
        // A slow release settles silently; a step from here clicks again.
        _currentLerpToPage = LerpToPage(GetNearestPage());
        // LerpToPage does not touch the arrows, and the nearest page may be several away from the
        // last one.
        UpdatePrevNextButtons(_currentPage);
    }
    _dragging = false;
}

void ScrollSnapRect::InitPageSelection() {
    _showPageSelection = unselectedPage != kNoSprite && selectedPage != kNoSprite;
    if (!_showPageSelection) return;
    // Icons are matched to pages by index, so the counts must agree.
    if (!pageSelectionIcons || pageSelectionIcons->childCount() != _pageCount) {
        log_->Warning("Different count of pages and selection icons - will not show page selection");
        _showPageSelection = false;
        return;
    }
    _previousPageSelectionIndex = -1;
    _pageSelectionImages.clear();
    for (int i = 0; i < pageSelectionIcons->childCount(); ++i) {
        Image* image = pageSelectionIcons->child(i)->image();
        if (!image)
            log_->Warning("Page selection icon at position " + std::to_string(i) + " is missing Image component");
        // A missing image is stored as null too, to keep the later icons in step with their pages.
        _pageSelectionImages.push_back(image);
    }
}

void ScrollSnapRect::SetPageSelection(int aPageNumber) {
    // Update asks for this on every frame of a glide; only a change of page touches the sprites.
    // The starting index of -1 matches no page and is skipped by the range check in show.
    if (aPageNumber == _previousPageSelectionIndex) return;
    const auto show = [this](int index, SpriteId sprite) {
        if (index < 0 || index >= static_cast<int>(_pageSelectionImages.size())) return;
        Image* image = _pageSelectionImages[index];
        if (!image) return;  // reported when the icons were gathered
        image->SetSprite(sprite);
        image->SetNativeSize();
    };
    show(_previousPageSelectionIndex, unselectedPage);
    show(aPageNumber, selectedPage);
    _previousPageSelectionIndex = aPageNumber;
}

void ScrollSnapRect::InitializeAudioSource() { audioSource = &app_->AddScrollerPageAudioSource(*owner_); }

void ScrollSnapRect::PlayScrollerSound() {
    // Silent until DelayedStart has set both pointers.
    if (audioSource && gameController) gameController->PlayScrollerPageAudio(*audioSource);
}

// Does not check _container; callers first make sure that it exists or that pages have been laid
// out.
Vec2 ScrollSnapRect::ContainerPosition() const { return _container->anchoredPosition(); }

void ScrollSnapRect::SetContainerPosition(Vec2 position) { _container->SetAnchoredPosition(position); }

}  // namespace residue
