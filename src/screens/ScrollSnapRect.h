#pragma once

// A pager over a scroll area whose content holds one child per page: the pages
// are laid side by side (or stacked), a released drag snaps to the nearest page
// or, when quick and short, to the neighbouring one, the content glides there
// and stops exactly on it, the arrows step one page and are switched off at the
// ends, page icons mark the page shown and each step clicks.

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Scene.h"
#include "platform/Services.h"

namespace residue {

// What a page scroller needs from the app that holds it.
class PageScrollerApp {
public:
    virtual ~PageScrollerApp() = default;
    // A quieter source for page turns, made once per scroller.
    virtual AudioSource& AddScrollerPageAudioSource(SceneObject& owner) = 0;
    // Plays the page-turn sound while the learner's sound is on.
    virtual void PlayScrollerPageAudio(AudioSource& source) = 0;
    // Refreshes what depends on the page shown (the chooser's best-result line).
    virtual void UpdateHighScoreString_Menu2() = 0;
    // The learner's "reduce motion" setting: pages then change without a glide.
    virtual bool ReducesMotion() const { return false; }
};

class ScrollSnapRect {
public:
    // The component on `owner`, set up from the scene's settings; faults()
    // lists every setting that is not a number or names nothing in the scene.
    ScrollSnapRect(SceneObject& owner, const AppComponentSpec& settings, PageScrollerApp& app, const FrameClock& clock,
                   Log& log);
    ScrollSnapRect(const ScrollSnapRect&) = delete;
    ScrollSnapRect& operator=(const ScrollSnapRect&) = delete;

    const std::vector<std::string>& faults() const { return faults_; }
    SceneObject& owner() const { return *owner_; }

    void DelayedStart();
    // The per-frame step: the glide towards `_lerpTo`, or with reduced motion
    // a fade: the pages fade out, jump there unseen and fade back in.
    void Update();
    static constexpr float kReducedMotionPageChangeSeconds = 0.2f;
    void SetPage(int aPageIndex);
    void UpdatePrevNextButtons(int aPageIndex);
    int LerpToPage(int aPageIndex);
    void NextScreen();
    void PreviousScreen();
    int GetNearestPage() const;
    void SetPagePositions();
    void InitPageSelection();
    void SetPageSelection(int aPageNumber);
    void InitializeButtonInteractability();
    void InitializeAudioSource();
    void PlayScrollerSound();

    // While locked the learner cannot turn the pages (arrows, drags, keys):
    // the page shown stays as it is, though the app may still turn it.
    void SetInputLocked(bool locked);
    bool inputLocked() const { return inputLocked_; }

    void OnBeginDrag(const DragEvent& eventData);
    void OnDrag(const DragEvent& eventData);
    void OnEndDrag(const DragEvent& eventData);

    // Set by the scene.
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;
    int fastSwipeThresholdDistance = 100;
    float decelerationRate = 10.0f;
    SceneObject* prevButton = nullptr;
    SceneObject* nextButton = nullptr;
    SpriteId unselectedPage = kNoSprite;
    SpriteId selectedPage = kNoSprite;
    SceneObject* pageSelectionIcons = nullptr;
    AudioSource* audioSource = nullptr;

    PageScrollerApp* gameController = nullptr;
    int _currentPage = 0;
    int _currentLerpToPage = 0;

    // Read-only views for the app and tests.
    int pageCount() const { return _pageCount; }
    bool isGliding() const { return _lerp; }
    bool isHorizontal() const { return _horizontal; }
    const std::vector<Vec2>& pagePositions() const { return _pagePositions; }
    bool showsPageSelection() const { return _showPageSelection; }

private:
    void ReadSettings(const AppComponentSpec& settings);
    Vec2 ContainerPosition() const;
    void SetContainerPosition(Vec2 position);
    int ClampPage(int aPageIndex) const;
    void SetArrows(bool previousOn, bool nextOn);
    void FadeToTarget();

    SceneObject* owner_;
    PageScrollerApp* app_;
    const FrameClock* clock_;
    Log* log_;
    std::vector<std::string> faults_;
    bool hasRunDelayedStart_ = false;
    bool inputLocked_ = false;
    bool dragIgnored_ = false;  // the drag began while locked: it turns nothing, to its end
    // The scroll area's axes while locked, when the content does not follow a finger.
    bool lockedHorizontal_ = false, lockedVertical_ = false;

    int _fastSwipeThresholdMaxLimit = 0;
    ScrollArea* _scrollRectComponent = nullptr;
    SceneObject* _scrollRectRect = nullptr;
    SceneObject* _container = nullptr;
    bool _horizontal = true;
    int _pageCount = 0;
    bool _lerp = false;
    Vec2 _lerpTo;
    float _fadeProgress = 0.0f;  // of a page change with reduced motion, 0 to 1
    bool _fadeJumped = false;
    std::vector<Vec2> _pagePositions;
    bool _dragging = false;
    double _timeStamp = 0.0;
    Vec2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = 0;
    std::vector<Image*> _pageSelectionImages;
};

}  // namespace residue
