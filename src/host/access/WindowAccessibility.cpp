/*
 * Ties the window's loop to the bridge. A box goes from the canvas through the fit to pixels, then
 * to window units and, when asked for, to its place on the screen. Until the join has made a
 * bridge, the other public calls do nothing and those with a result return false. The bridge's
 * thread reaches the loop through one registered SDL event, which is flushed before the bus is
 * answered.
 */
#include "host/access/WindowAccessibility.h"

#include <cmath>

namespace residue {

WindowAccessibility::WindowAccessibility(SDL_Window* window, std::function<CanvasFit()> fit,
                                         std::function<SDL_Point()> windowUnits)
    : window_(window), fit_(std::move(fit)), windowUnits_(std::move(windowUnits)), wakeEvent_(SDL_RegisterEvents(1)) {}

void WindowAccessibility::JoinAfterFirstFrame(AccessibleApp* app) {
    if (tried_) return;
    // Set before the checks below, so a null app or a failed start is not tried again.
    tried_ = true;
    if (!app || wakeEvent_ == static_cast<Uint32>(-1)) return;
    AtspiBridge::Placement placement;
    // Both callbacks hold `this`, so the object must stay where it is once joined.
    placement.canvasToPixels = [this](Vec2 centre, Vec2 size, bool onScreen) {
        const CanvasFit fit = fit_();
        // The canvas's y grows upward: centre (100, 50) and size (40, 20) give the top left corner
        // (80, 60).
        return InWindowUnits(fit.CanvasToPixels({centre.x - size.x / 2, centre.y + size.y / 2}),
                             {size.x * fit.scale, size.y * fit.scale}, onScreen);
    };
    placement.window = [this](bool onScreen) {
        const SDL_Point units = windowUnits_();
        ScreenRect box{0, 0, units.x, units.y};
        if (onScreen) SDL_GetWindowPosition(window_, &box.x, &box.y);
        return box;
    };
    bridge_ = AtspiBridge::Start(*app, std::move(placement));
    // Focus events that came before the bridge existed never reached it, so it gets the present
    // state here.
    if (bridge_) bridge_->SetWindowActive((SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0);
}

bool WindowAccessibility::TakeInput() {
    if (!bridge_) return false;
    // Flushed first: a wake-up pushed while the bus is being answered stays queued for the next
    // wait.
    SDL_FlushEvent(wakeEvent_);
    return bridge_->TakeInput();
}

void WindowAccessibility::Publish() {
    if (bridge_) bridge_->Publish();
}

void WindowAccessibility::SetWindowActive(bool active) {
    if (bridge_) bridge_->SetWindowActive(active);
}

void WindowAccessibility::Listen() {
    if (!bridge_) return;
    // From the bridge's watcher thread: any event ends SDL's wait.
    bridge_->WakeWhenReady([event = wakeEvent_] {
        // The event type was copied in, so the other thread touches nothing of this object.
        SDL_Event wake{};
        wake.type = event;
        SDL_PushEvent(&wake);
    });
}

bool WindowAccessibility::OnlyBusWaiting() const {
    if (!bridge_) return false;
    // With a null buffer SDL only counts the events and leaves them queued. Two wake-ups among
    // three events give false.
    const int all = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    return all > 0 && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, wakeEvent_, wakeEvent_) == all;
}

bool WindowAccessibility::Answer() {
    if (!bridge_) return false;
    SDL_FlushEvent(wakeEvent_);
    return bridge_->Answer();
}

// Mouse and window sizes are in window units, which on a high-density display differ from pixels.
ScreenRect WindowAccessibility::InWindowUnits(Vec2 topLeft, Vec2 size, bool onScreen) const {
    const CanvasFit fit = fit_();
    const SDL_Point units = windowUnits_();
    // 800 units across 1600 pixels give 0.5, so pixel 300 lands at unit 150; a width of zero keeps
    // pixels as they are.
    const float sx = fit.windowWidth > 0 ? static_cast<float>(units.x) / static_cast<float>(fit.windowWidth) : 1.0f;
    const float sy = fit.windowHeight > 0 ? static_cast<float>(units.y) / static_cast<float>(fit.windowHeight) : 1.0f;
    ScreenRect box{static_cast<int>(std::lround(topLeft.x * sx)), static_cast<int>(std::lround(topLeft.y * sy)),
                   static_cast<int>(std::lround(size.x * sx)), static_cast<int>(std::lround(size.y * sy))};
    if (onScreen) {
        int x = 0, y = 0;
        SDL_GetWindowPosition(window_, &x, &y);
        box.x += x;
        box.y += y;
    }
    return box;
}

}  // namespace residue
