#pragma once

// The window as a desktop citizen: it opens wholly on the screen (where it was
// last time, or fitted and centred), keeps its minimum size even where no
// window manager enforces one, carries the app's icon, goes full screen and
// back with F11, shows the hand cursor over buttons, and remembers its size
// and place for the next start.

#include <SDL.h>

#include <filesystem>

#include "host/runtime/CommandLine.h"
#include "host/runtime/WindowPlacement.h"
#include "platform/Services.h"

namespace residue {

struct WindowPlan {
    ScreenRect rect;     // where the window first opens
    float scale = 1.0f;  // window units per point on that display
    PixelSize minimum;   // the smallest it may be made
    bool sizeAskedFor = false;
};

// The first window on the main display: the --size asked for, else the
// default size at the desktop's scale; either fitted into the usable area.
WindowPlan PlanFirstWindow(const CommandLine& options, PixelSize defaultSize);

class DesktopWindow {
public:
    DesktopWindow(SDL_Window* window, const WindowPlan& plan, Log& log);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Sets the icon from the asset folder, moves the window to the place kept
    // in the state folder, or by an earlier version in the store (unless a
    // size was asked for), and shows it.
    void Show(const std::filesystem::path& assetFolder, const std::filesystem::path& stateFolder,
              const KeyValueStore& store);
    // Every window event: holds the minimum size, notes the normal size and place.
    void OnEvent(const SDL_Event& event);
    void ToggleFullScreen();
    void SetHandCursor(bool hand);
    // Keeps the last normal (not full-screen, not maximised) size and place in the state folder.
    void Remember(const std::filesystem::path& stateFolder) const;

private:
    void NoteNormalGeometry();

    SDL_Window* window_;
    WindowPlan plan_;
    Log* log_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool shown_ = false;
    bool fullScreen_ = false;
    bool coversByItself_ = false;  // full screen as a borderless window over the display (X)
    ScreenRect normal_;
};

}  // namespace residue
