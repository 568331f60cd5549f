#pragma once

// How the window's picture reaches the screen: drawn in software into the
// window's surface with only the changed rectangles sent on, or drawn in
// full through SDL's accelerated renderer (see WindowDrawingChoice.h).

#include <memory>
#include <string>

#include "host/Result.h"
#include "host/render/IconSets.h"
#include "host/runtime/CommandLine.h"
#include "host/runtime/WindowDrawingChoice.h"

struct SDL_Window;

namespace residue {

class Log;
class Scene;

class WindowPresenter {
public:
    // Sets up drawing into `window` the way `drawing` asks (Automatic looks at
    // the machine), or says why the window cannot be drawn into.
    static Result<std::unique_ptr<WindowPresenter>> Open(SDL_Window* window, WindowDrawing drawing);

    virtual ~WindowPresenter() = default;
    // The size of the picture in pixels.
    virtual PixelSize OutputSize() const = 0;
    // Makes what draws the scene, once the assets are known.
    virtual void Attach(const std::string& assetRoot, Log& log, const IconSets& iconSets) = 0;
    // Brings the window's picture up to date with the scene without showing
    // it yet; with `resend` the whole picture is to go to the screen again
    // (its contents were lost). True when there is a picture to show.
    virtual bool Draw(const Scene& scene, bool resend) = 0;
    // Sends what the last Draw made to the screen; true when it went.
    virtual bool Show() = 0;
    // Makes pictures of screens not shown yet for about `budgetSeconds`;
    // false once there is nothing left to make.
    virtual bool PrepareHidden(double budgetSeconds) = 0;
    // Bytes of pictures dropped so far (heap that may go back to the system).
    virtual std::uint64_t BytesLetGo() const { return 0; }
    // Drops pictures made for drawing that are no longer shown, before the
    // screen stays still a while.
    virtual void LetGoPassing() {}
};

}  // namespace residue
