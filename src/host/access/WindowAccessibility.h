#pragma once

// The window's side of the accessibility bus, kept out of its frame loop:
// joining the bus once the first frame is out, the boxes of the screen in the
// window's units and on the screen, a screen reader's input with the frame's
// own, and the loop's waits, which answer the bus's requests as they come
// without making a frame for them.
//
// The loop calls, in order: TakeInput() with its input, Publish() after the
// app's update, JoinAfterFirstFrame() once a frame is on the screen,
// SetWindowActive() on focus events; and, while it waits for a frame's slot
// or sleeps, Listen() before each wait and, when SDL's queue holds nothing
// but the bus's wake-up (OnlyBusWaiting()), Answer() instead of a frame.

#include <SDL.h>

#include <functional>
#include <memory>

#include "host/access/AtspiBridge.h"
#include "host/render/CanvasFit.h"

namespace residue {

class AccessibleApp;

class WindowAccessibility {
public:
    // `fit` and `windowUnits` give the canvas's place in the window's pixels,
    // and the window's size in its own units, as they are at each call.
    WindowAccessibility(SDL_Window* window, std::function<CanvasFit()> fit, std::function<SDL_Point()> windowUnits);

    void JoinAfterFirstFrame(AccessibleApp* app);
    // True when a screen reader's press or focus move reached the app.
    bool TakeInput();
    void Publish();
    void SetWindowActive(bool active);

    void Listen();
    bool OnlyBusWaiting() const;
    // Answers the bus; true when what it asked needs a frame (a press).
    bool Answer();

private:
    ScreenRect InWindowUnits(Vec2 topLeft, Vec2 size, bool onScreen) const;

    SDL_Window* window_;
    std::function<CanvasFit()> fit_;
    std::function<SDL_Point()> windowUnits_;
    Uint32 wakeEvent_;
    bool tried_ = false;
    std::unique_ptr<AtspiBridge> bridge_;
};

}  // namespace residue
