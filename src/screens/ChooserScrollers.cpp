// The chooser's page scrollers as scene components: one made for every scene
// object that declares one, found again by the object that carries it.

#include "core/GameController.h"

namespace residue {

namespace {
constexpr std::string_view kScrollSnapRect = "ScrollSnapRect";
}

// Rebuilds the scrollers from scratch, so pointers obtained earlier from ScrollerOf must not be
// kept across a call. Returns the faults of all scrollers found; an empty list means none were
// reported.
std::vector<std::string> GameController::MakePageScrollers() {
    std::vector<std::string> faults;
    pageScrollers_.clear();
    scene().ForEachInHierarchy([&](SceneObject& object) {
        const AppComponentSpec* settings = object.appComponent(kScrollSnapRect);
        if (!settings) return;
        const ScrollSnapRect& scroller =
            pageScrollers_.emplace_back(object, *settings, *this, platform_.clock, platform_.log);
        faults.insert(faults.end(), scroller.faults().begin(), scroller.faults().end());
    });
    // Both references are dereferenced here, so they must be set before this runs. This runs after
    // the walk, once every scroller has been made.
    for (const SceneObject* chooserScroller : {m2_Scroller_Questions, m2_Scroller_Answers}) {
        if (!ScrollerOf(*chooserScroller)) faults.push_back("object " + chooserScroller->name() + " has no ScrollSnapRect");
    }
    return faults;
}

ScrollSnapRect* GameController::ScrollerOf(const SceneObject& scroller) {
    // Matches by address, not by name, so two objects with the same name stay apart.
    for (ScrollSnapRect& candidate : pageScrollers_)
        if (&candidate.owner() == &scroller) return &candidate;
    return nullptr;
}

const ScrollSnapRect* GameController::ScrollerOf(const SceneObject& scroller) const {
    for (const ScrollSnapRect& candidate : pageScrollers_)
        if (&candidate.owner() == &scroller) return &candidate;
    return nullptr;
}

int GameController::CurrentScrollerPage(const SceneObject& scroller) const {
    const ScrollSnapRect* snap = ScrollerOf(scroller);
    // Page 0 is also the answer when the object has no scroller, so callers cannot tell that case
    // from the first page.
    return snap ? snap->_currentPage : 0;
}

}  // namespace residue
