/*
 * Plans where the first window goes, then keeps an already created SDL window in order until the
 * program ends. PlanFirstWindow runs before a DesktopWindow exists, and its plan supplies both the
 * minimum size and the first value of normal_. Show may replace that value with the remembered
 * place, and after that window events update it through NoteNormalGeometry. ToggleFullScreen
 * returns to normal_ on X, and Remember writes it out, so it must never take on a full-screen
 * size.
 */
#include "host/runtime/DesktopWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "host/render/PngReader.h"
#include "host/runtime/WindowGeometry.h"
#include "host/services/Environment.h"
#include "platform/OneLine.h"

namespace residue {

namespace {

// The picture the window shows as its icon, in the asset folder.
constexpr const char* kWindowIcon = "appicon/residue-256.png";

// The icon as SDL takes it: straight (not premultiplied) ARGB.
SDL_Surface* IconSurface(cairo_surface_t* picture) {
    const int w = cairo_image_surface_get_width(picture), h = cairo_image_surface_get_height(picture);
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return nullptr;
    const unsigned char* data = cairo_image_surface_get_data(picture);
    const int stride = cairo_image_surface_get_stride(picture);
    for (int y = 0; y < h; ++y) {
        // Rows are found by each surface's own stride, since either may pad its rows beyond w * 4
        // bytes.
        const auto* from = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<unsigned char*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = from[x], a = p >> 24;
            // Cairo stores colour already multiplied by alpha, so this divides it out again, with
            // a / 2 added to round to nearest. With alpha 128 and red 64, (64 * 255 + 64) / 128
            // gives 128. A fully transparent pixel becomes 0, which also avoids dividing by zero.
            auto straight = [&](int shift) { return a ? (((p >> shift) & 0xFFu) * 255u + a / 2) / a : 0u; };
            to[x] = (a << 24) | (straight(16) << 16) | (straight(8) << 8) | straight(0);
        }
    }
    return icon;
}

// Falls back from the usable area to the whole display, then to a fixed 1024x768, so callers
// always get a rectangle with a positive width and height.
ScreenRect UsableBounds(int display) {
    SDL_Rect r{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) {
        if (SDL_GetDisplayBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) return {0, 0, 1024, 768};
    }
    return {r.x, r.y, r.w, r.h};
}

float ScaleOf(int display) {
    const EnvLookup environment = ProcessEnvironment();
    const std::optional<std::string> gdkScale = environment("GDK_SCALE");
    float dpi = 0.0f;
    std::optional<float> dotsPerInch;
    // A failed query leaves dotsPerInch empty, so DesktopScale can tell "unknown" from a measured
    // value.
    if (SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0) dotsPerInch = dpi;
    // Wayland counts windows in points and scales them itself.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool unitsArePoints = driver && std::string(driver) == "wayland";
    return DesktopScale(gdkScale ? std::optional<std::string_view>(*gdkScale) : std::nullopt, dotsPerInch,
                        unitsArePoints);
}

// The display whose area holds the point, else the main one.
int DisplayAt(int x, int y) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r;
        // The right and bottom edges are exclusive, so a point on the border between two adjoining
        // displays belongs to just one of them.
        if (SDL_GetDisplayBounds(i, &r) == 0 && x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) return i;
    }
    return 0;
}

}  // namespace

WindowPlan PlanFirstWindow(const CommandLine& options, PixelSize defaultSize) {
    WindowPlan plan;
    const ScreenRect usable = UsableBounds(0);
    plan.scale = ScaleOf(0);
    plan.sizeAskedFor = options.size.has_value();
    // An asked-for size is in window units already; it too is fitted to the screen.
    plan.rect = options.size ? FirstWindowRect(usable, 1.0f, *options.size) : FirstWindowRect(usable, plan.scale, defaultSize);
    // The minimum is worked out from the rectangle after fitting, not from the size first wanted.
    plan.minimum = MinimumWindowSize(plan.scale, {plan.rect.width, plan.rect.height});
    return plan;
}

// Takes over neither the window nor the log: both must outlive this object, whose destructor frees
// only the two cursors. normal_ starts as the planned rectangle, so there is a size to return to
// before any event arrives.
DesktopWindow::DesktopWindow(SDL_Window* window, const WindowPlan& plan, Log& log)
    : window_(window), plan_(plan), log_(&log), arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)), normal_(plan.rect) {
    const char* driver = SDL_GetCurrentVideoDriver();
    coversByItself_ = driver && std::string(driver) == "x11";
    SDL_SetWindowMinimumSize(window_, plan_.minimum.width, plan_.minimum.height);
    // The plain arrow from the start: without it X shows its root window's cursor.
    if (arrow_) SDL_SetCursor(arrow_);
}

DesktopWindow::~DesktopWindow() {
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
}

void DesktopWindow::Show(const std::filesystem::path& assetFolder, const std::filesystem::path& stateFolder,
                         const KeyValueStore& store) {
    const std::filesystem::path icon = assetFolder / kWindowIcon;
    const Result<CairoSurface> loaded = ReadPng(icon.string());
    // A null picture means either that the PNG was not read or that SDL could not make the
    // surface; the warning below tells them apart by `loaded`.
    if (SDL_Surface* picture = loaded ? IconSurface(loaded->get()) : nullptr) {
        SDL_SetWindowIcon(window_, picture);
        SDL_FreeSurface(picture);
    } else {
        log_->Warning("the window icon " + icon.string() + " could not be read (" +
                      (loaded ? std::string(SDL_GetError()) : loaded.error()) +
                      "); the window shows the desktop's default icon");
    }

    if (!plan_.sizeAskedFor) {
        const RememberedWindow remembered = ReadWindowGeometry(stateFolder, store);
        if (remembered.damaged)
            log_->Warning(std::string("the remembered window size and place \"") + Excerpt(*remembered.damaged) +
                          "\" is not four whole numbers; the window opens at its first place");
        if (remembered.rect) {
            const ScreenRect r = *remembered.rect;
            // The window's centre picks the display. A window at x 1800 and 400 wide has its
            // centre at 2000, so it belongs to a second screen that starts at 1920.
            const int display = DisplayAt(r.x + r.width / 2, r.y + r.height / 2);
            const float scale = ScaleOf(display);
            // Grown to the minimum before KeepOnScreen, so that the rectangle fitted to the screen
            // is the one really used.
            const PixelSize size = AtLeast({r.width, r.height}, plan_.minimum);
            const ScreenRect kept = KeepOnScreen({r.x, r.y, size.width, size.height}, UsableBounds(display), scale);
            SDL_SetWindowSize(window_, kept.width, kept.height);
            SDL_SetWindowPosition(window_, kept.x, kept.y);
            normal_ = kept;
        }
    }
    SDL_ShowWindow(window_);
    // Until this is set Remember writes nothing, so a run that ends before its window appeared
    // leaves the kept geometry as it was.
    shown_ = true;
}

void DesktopWindow::NoteNormalGeometry() {
    // On X the covering window is an ordinary borderless one with none of the flags tested below,
    // so only fullScreen_ keeps the display's size out of normal_.
    if (fullScreen_) return;
    const Uint32 flags = SDL_GetWindowFlags(window_);
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED))
        return;
    SDL_GetWindowPosition(window_, &normal_.x, &normal_.y);
    SDL_GetWindowSize(window_, &normal_.width, &normal_.height);
}

void DesktopWindow::OnEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_)) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            // Without a window manager (or with one that ignores the hint) nothing
            // else stops the window from being made smaller than the app can use.
            const Uint32 flags = SDL_GetWindowFlags(window_);
            const PixelSize now{event.window.data1, event.window.data2};
            const PixelSize kept = AtLeast(now, plan_.minimum);
            // Resizing here can bring another size event; that one finds kept == now and asks for
            // nothing more, so the exchange ends.
            if (!fullScreen_ && !(flags & SDL_WINDOW_FULLSCREEN) && !(kept == now))
                SDL_SetWindowSize(window_, kept.width, kept.height);
            NoteNormalGeometry();
            break;
        }
        case SDL_WINDOWEVENT_MOVED: NoteNormalGeometry(); break;
        default: break;
    }
}

void DesktopWindow::ToggleFullScreen() {
    // SDL gives a negative index on failure; the main display stands in for it.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (!fullScreen_) {
        // Must come before fullScreen_ is set, because NoteNormalGeometry returns at once when it
        // is.
        NoteNormalGeometry();
        fullScreen_ = true;
        if (!coversByItself_) {
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                // Taken back on failure, so that the next toggle tries to enter full screen again
                // instead of leaving it.
                fullScreen_ = false;
                log_->Warning(std::string("full screen is not available here (") + SDL_GetError() + ")");
            }
            return;
        }
        // On X the window covers the display itself, without borders: asking the
        // window manager for full screen does nothing where there is none.
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(display, &bounds) != 0) {
            fullScreen_ = false;
            return;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        return;
    }
    fullScreen_ = false;
    if (!coversByItself_) {
        SDL_SetWindowFullscreen(window_, 0);
        return;
    }
    // Undoes the covering by hand: SDL was never told of a full screen here, so it has no earlier
    // size to restore.
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, normal_.width, normal_.height);
    SDL_SetWindowPosition(window_, normal_.x, normal_.y);
}

void DesktopWindow::SetHandCursor(bool hand) {
    // handShown_ starts false, matching the arrow set in the constructor, so SDL is called only
    // when the cursor changes.
    if (hand == handShown_) return;
    handShown_ = hand;
    if (SDL_Cursor* cursor = hand ? hand_ : arrow_) SDL_SetCursor(cursor);
}

void DesktopWindow::Remember(const std::filesystem::path& stateFolder) const {
    if (!shown_) return;
    if (const Result<> kept = WriteWindowGeometry(stateFolder, normal_); !kept)
        log_->Warning("the window's size and place cannot be kept for the next start: " + kept.error());
}

}  // namespace residue
