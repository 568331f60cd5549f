#include "host/runtime/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>


#include "host/access/WindowAccessibility.h"
#include "host/render/CanvasFit.h"
#include "host/runtime/AppSession.h"
#include "host/runtime/AssetCheck.h"
#include "host/runtime/DesktopWindow.h"
#include "host/runtime/FrameClocks.h"
#include "host/runtime/FrameLog.h"
#include "host/runtime/FrameSlots.h"
#include "host/runtime/FrameStats.h"
#include "host/runtime/HeapRelease.h"
#include "host/runtime/KeyDelivery.h"
#include "host/runtime/KeyMapping.h"
#include "host/runtime/PointerFeedback.h"
#include "host/runtime/PointerInput.h"
#include "host/runtime/StartTime.h"
#include "host/runtime/WindowPresenter.h"
#include "host/services/DesktopMotion.h"
#include "host/services/StderrLog.h"
#include "platform/FrameApp.h"

namespace residue {

namespace {

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

// Work on textures of screens not shown yet, at most this much per frame.
constexpr double kPrepareBudgetSeconds = 0.003;
// A sleep at least this long is worth handing free heap back before.
constexpr double kLongSleepSeconds = 0.5;
// Pictures dropped since the heap last went back: past this, it goes back at
// once (a drifting screen never sleeps long, and the sizes a screen's
// entrance grew through, which go three seconds after it, come to a few
// hundred kilobytes at phone sizes).
constexpr std::uint64_t kHandBackBytes = std::uint64_t{1} << 17;

// SDL's video subsystem for the life of the window.
struct VideoSubsystem {
    bool ok = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    ~VideoSubsystem() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

// `work` on a thread of its own, or in get() when no thread can be had.
template <typename Work>
auto InBackground(Work work) -> std::future<decltype(work())> {
    try {
        return std::async(std::launch::async, work);
    } catch (const std::system_error&) {
        return std::async(std::launch::deferred, work);
    }
}

constexpr const char* kAppName = "Residue";

void NoDisplay(const char* what) {
    HostLog().Error(std::string("no display found (") + what + ": " + SDL_GetError() +
                    "); run 'residue --headless --script FILE' to use it without one");
}

class WindowLoop {
public:
    WindowLoop(SDL_Window* window, WindowPresenter& presenter, AppSession& session, RealClock& clock, DesktopWindow& desktop)
        : window_(window), presenter_(presenter), session_(session), clock_(clock), desktop_(desktop),
          pointer_(session.scene()), feedback_(session.scene(), session.log()) {
        presenter_.Attach(session.assetFolder().string(), session.log(), SceneIconSets(session.scene()));
        if (KeyboardInput* keyboard = session.keyboard()) pointer_.SetOnPress([keyboard] { keyboard->PointerPressed(); });
        // The demonstration is for screenshots and recordings: no pointer looks in it.
        feedback_.SetEnabled(!session.demoRequested());
        UpdateSizes();
        // Text input (and with it an input method) is on only while a field waits for typing.
        SDL_StopTextInput();
    }

    // While something moves, each frame is made as soon as the one before it
    // is on screen and is shown at its own time slot, one frame interval
    // after the last: frames reach the screen evenly spaced however much each
    // took to make, the way a display's refresh paces them. A frame that
    // answers a press or a key is made and shown at once, and so is one made
    // after the loop slept: when nothing moves, the loop sleeps until input
    // comes or the next timed step is due. While the window cannot be seen,
    // nothing is drawn or sent and the idle animations hold still.
    // With a frame limit (--frames) every frame is run at the frame rate.
    int Run(std::optional<long long> frameLimit) {
        using Clock = std::chrono::steady_clock;
        Clock::time_point slot = Clock::now();  // when the next moving frame is due on screen
        const Clock::time_point firstFrame = slot;
        bool slept = false;
        for (long long frame = 0; !frameLimit || frame < *frameLimit; ++frame) {
            const double start = ThreadCpuSeconds();
            clock_.Tick(slept);
            session_.app().TimePassed(clock_.timeSlept());
            session_.device().SetBackKeyDown(false);
            answersInput_ = false;
            if (!HandleEvents()) break;
            // A screen reader's presses come with the frame's input, as taps do.
            if (access_.TakeInput()) answersInput_ = true;
            session_.app().Update();
            SyncTextInput();
            access_.Publish();
            if (!session_.StartDemoWhenDue(clock_.RealTime())) return 2;
            desktop_.SetHandCursor(feedback_.Update(mouse_, pointer_));
            const double updated = ThreadCpuSeconds();
            bool drawn = false;
            if (seen_) {
                drawn = presenter_.Draw(session_.scene(), resend_);
                resend_ = false;
            }
            session_.AfterFrame();
            // Pictures of the screens the learner may go to next are made
            // ahead, a little each frame, so a first visit does not stall;
            // not in a frame that answers input, which goes out first.
            if (seen_ && !answersInput_) {
                const bool wasPreparing = preparing_;
                preparing_ = presenter_.PrepareHidden(kPrepareBudgetSeconds);
                if ((wasPreparing && !preparing_) || presenter_.BytesLetGo() - handedBackAt_ >= kHandBackBytes)
                    HandBackHeap();
            }
            const double made = ThreadCpuSeconds();
            if (!answersInput_ && !slept) WaitForSlot(slot);
            const double showing = ThreadCpuSeconds();
            const bool presented = drawn && presenter_.Show();
            const Clock::time_point shown = Clock::now();
            // Drawing's CPU: making the picture and sending it, not the wait between.
            const double drawSeconds = (made - updated) + (ThreadCpuSeconds() - showing);
            stats_.Add(updated - start, drawSeconds, presented, shown);
            if (frameLog_)
                frameLog_->Write(frame, std::chrono::duration<double>(shown - firstFrame).count(), presented,
                                 updated - start, drawSeconds, presses_);
            presses_ = 0;
            // The accessibility bus is joined once the first frame is on the
            // screen, so that the window shows without waiting for it.
            if (presented) access_.JoinAfterFirstFrame(session_.accessible());
            const Clock::duration interval = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(clock_.FrameInterval()));
            slot = NextFrameSlot(slot, shown, interval);
            slept = false;
            if (drawn) heapToHandBack_ = true;
            if (const FrameDemand demand = Demand(frameLimit.has_value()); !demand.everyFrame) {
                // Before a long sleep, the heap let go meanwhile goes back to the system.
                if (heapToHandBack_ && demand.secondsToNextStep > kLongSleepSeconds) {
                    presenter_.LetGoPassing();
                    HandBackHeap();
                    heapToHandBack_ = false;
                }
                SleepUntilNeeded(demand.secondsToNextStep);
                slept = true;
            }
        }
        if (showStats_) std::fputs(stats_.Report().c_str(), stdout);
        return 0;
    }

    void ShowStats(std::optional<FrameStats::Clock::time_point> programStart) {
        showStats_ = true;
        stats_.SetProgramStart(programStart);
    }

private:
    // False when the window is to close.
    bool HandleEvents() {
        // Everything queued so far, taken straight from the queue: SDL's poll
        // stops at the marker its waits leave behind, which would hold the
        // events after it back for a frame.
        SDL_PumpEvents();
        SDL_Event event;
        while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            desktop_.OnEvent(event);
            switch (event.type) {
                case SDL_QUIT: return false;
                case SDL_WINDOWEVENT:
                    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSizes();
                    if (event.window.event == SDL_WINDOWEVENT_EXPOSED) resend_ = true;
                    SeenAfter(event.window.event);
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) pointer_.Cancel();
                    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                        event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                        access_.SetWindowActive(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
                    if (event.window.event == SDL_WINDOWEVENT_LEAVE) mouse_.reset();
                    break;
                case SDL_KEYDOWN: {
                    answersInput_ = true;
                    TextInput* text = session_.textInput();
                    if (const auto meaning = MeaningOfKey(event.key.keysym.sym, event.key.keysym.mod,
                                                          event.key.repeat != 0, WantsText(text))) {
                        if (std::holds_alternative<QuitKey>(*meaning)) return false;
                        if (!DeliverKey(*meaning, session_.device(), session_.keyboard(), text))
                            desktop_.ToggleFullScreen();
                    }
                    break;
                }
                case SDL_TEXTINPUT:
                    // Committed characters: typed, or chosen in the input method.
                    if (TextInput* text = session_.textInput(); WantsText(text)) {
                        text->TypeText(event.text.text);
                        answersInput_ = true;
                    }
                    break;
                case SDL_TEXTEDITING:
                    // The input method's composition, shown in place in the field.
                    if (TextInput* text = session_.textInput(); WantsText(text)) {
                        text->ComposeText(event.edit.text);
                        answersInput_ = true;
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    // Touches arrive as finger events; SDL's mouse copies of them are skipped.
                    if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                        mouse_ = WindowToCanvas(event.button.x, event.button.y);
                        pointer_.Down(*mouse_);
                        ++presses_;
                        answersInput_ = true;
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (event.motion.which != SDL_TOUCH_MOUSEID) {
                        mouse_ = WindowToCanvas(event.motion.x, event.motion.y);
                        pointer_.Move(*mouse_);
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                        pointer_.Up(WindowToCanvas(event.button.x, event.button.y));
                        answersInput_ = true;
                    }
                    break;
                case SDL_FINGERDOWN:
                    // One finger at a time: the first one down is followed until it lifts.
                    // Finger copies of mouse events (where SDL makes them) are skipped.
                    if (!finger_ && event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                        finger_ = event.tfinger.fingerId;
                        pointer_.Down(TouchToCanvas(event.tfinger.x, event.tfinger.y));
                        ++presses_;
                        answersInput_ = true;
                    }
                    break;
                case SDL_FINGERMOTION:
                    if (finger_ == event.tfinger.fingerId)
                        pointer_.Move(TouchToCanvas(event.tfinger.x, event.tfinger.y));
                    break;
                case SDL_FINGERUP:
                    if (finger_ == event.tfinger.fingerId) {
                        pointer_.Up(TouchToCanvas(event.tfinger.x, event.tfinger.y));
                        finger_.reset();
                        answersInput_ = true;
                    }
                    break;
                default: break;
            }
        }
        return true;
    }

    // Text input follows the app: on (the input method placed over the field,
    // the system keyboard up on a touch device) while a field waits, off otherwise.
    void SyncTextInput() {
        const TextInput* text = session_.textInput();
        const bool wanted = WantsText(text);
        if (wanted && !textInputOn_) {
            const Vec2 centre = fit_.CanvasToPixels(text->TextFieldCentre());
            const Vec2 size = text->TextFieldSize() * fit_.scale;
            const float toWindowX = windowW_ > 0 ? static_cast<float>(windowW_) / static_cast<float>(fit_.windowWidth) : 1.0f;
            const float toWindowY = windowH_ > 0 ? static_cast<float>(windowH_) / static_cast<float>(fit_.windowHeight) : 1.0f;
            SDL_Rect rect{static_cast<int>((centre.x - size.x * 0.5f) * toWindowX),
                          static_cast<int>((centre.y - size.y * 0.5f) * toWindowY), static_cast<int>(size.x * toWindowX),
                          static_cast<int>(size.y * toWindowY)};
            SDL_SetTextInputRect(&rect);
            SDL_StartTextInput();
        } else if (!wanted && textInputOn_) {
            SDL_StopTextInput();
        }
        textInputOn_ = wanted;
    }

    // Minimised or hidden, the window cannot be seen; shown, restored or
    // drawn on again, it can, and gets its whole picture.
    void SeenAfter(Uint8 windowEvent) {
        bool seen = seen_;
        if (windowEvent == SDL_WINDOWEVENT_HIDDEN || windowEvent == SDL_WINDOWEVENT_MINIMIZED) seen = false;
        if (windowEvent == SDL_WINDOWEVENT_SHOWN || windowEvent == SDL_WINDOWEVENT_RESTORED ||
            windowEvent == SDL_WINDOWEVENT_MAXIMIZED || windowEvent == SDL_WINDOWEVENT_EXPOSED)
            seen = true;
        if (seen == seen_) return;
        seen_ = seen;
        if (seen_) resend_ = true;
        session_.app().SetSeen(seen_);
    }

    // What the next frame waits for: nothing while something moves (or a
    // frame limit is to be run out), else the app's next timed step.
    FrameDemand Demand(bool limited) const {
        if (limited || session_.WantsFrames() || (seen_ && (preparing_ || resend_))) return {};
        return session_.app().Demand();
    }

    // Hands free heap back to the system, counting the bytes let go from here.
    void HandBackHeap() {
        HandBackFreeHeap();
        handedBackAt_ = presenter_.BytesLetGo();
    }

    // Until the slot, or sooner when a press or a key comes in: the frame
    // already made goes out then, and the one that answers follows at once.
    void WaitForSlot(std::chrono::steady_clock::time_point slot) {
        using namespace std::chrono;
        for (;;) {
            access_.Listen();
            const steady_clock::duration left = slot - steady_clock::now();
            if (left <= steady_clock::duration::zero() || PressPending()) return;
            if (access_.OnlyBusWaiting()) {
                access_.Answer();  // what it asks to be done waits for the frame
                continue;
            }
            if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
                // Other events wait for the frame: look again in a moment.
                std::this_thread::sleep_for(std::min<steady_clock::duration>(left, milliseconds(1)));
                SDL_PumpEvents();
                continue;
            }
            // Whole milliseconds, rounded up: one wake a frame, at most a millisecond late.
            const auto ms = duration_cast<milliseconds>(left + milliseconds(1) - steady_clock::duration(1)).count();
            if (!SDL_WaitEventTimeout(nullptr, static_cast<int>(ms))) return;
        }
    }

    // Sleeps until any event comes in, or for `seconds` (infinity: no end).
    // The accessibility bus is answered meanwhile without a frame, unless
    // what it asks (a press) needs one.
    void SleepUntilNeeded(double seconds) {
        using namespace std::chrono;
        const bool endless = !std::isfinite(seconds);
        const steady_clock::time_point until =
            endless ? steady_clock::time_point::max()
                    : steady_clock::now() + duration_cast<steady_clock::duration>(duration<double>(seconds));
        for (;;) {
            access_.Listen();
            bool woken = false;
            if (endless) {
                woken = SDL_WaitEvent(nullptr) != 0;
            } else {
                const steady_clock::duration left = until - steady_clock::now();
                if (left <= steady_clock::duration::zero()) return;
                const long long ms = duration_cast<milliseconds>(left).count();
                if (ms < 1) {
                    std::this_thread::sleep_until(until);
                    return;
                }
                woken = SDL_WaitEventTimeout(nullptr, static_cast<int>(ms)) != 0;
            }
            if (!woken || !access_.OnlyBusWaiting() || access_.Answer()) return;
        }
    }

    // A press, a release or a key waiting in SDL's queue.
    static bool PressPending() {
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN) > 0 ||
               SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_TEXTEDITING, SDL_TEXTINPUT) > 0 ||
               SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP) > 0 ||
               SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FINGERDOWN, SDL_FINGERUP) > 0;
    }

    void UpdateSizes() {
        const PixelSize pixels = presenter_.OutputSize();
        const int pixelsW = pixels.width, pixelsH = pixels.height;
        SDL_GetWindowSize(window_, &windowW_, &windowH_);
        fit_ = CanvasFit::For(pixelsW, pixelsH);
        session_.SetScreenSize({std::max(pixelsW, 1), std::max(pixelsH, 1)});
        // The tap threshold stays the same on screen whatever the window's size.
        const float pixelsPerWindowUnit = static_cast<float>(pixelsW) / static_cast<float>(std::max(windowW_, 1));
        if (fit_.scale > 0.0f) pointer_.SetDragThreshold(kDragThresholdPixels * pixelsPerWindowUnit / fit_.scale);
        resend_ = true;
    }

    // Mouse positions are in window units, which on a high-density display differ from pixels.
    Vec2 WindowToCanvas(int x, int y) const {
        const float sx = windowW_ > 0 ? static_cast<float>(fit_.windowWidth) / windowW_ : 1.0f;
        const float sy = windowH_ > 0 ? static_cast<float>(fit_.windowHeight) / windowH_ : 1.0f;
        return fit_.PixelsToCanvas({static_cast<float>(x) * sx, static_cast<float>(y) * sy});
    }
    // Touch positions are fractions of the window.
    Vec2 TouchToCanvas(float x, float y) const {
        return fit_.PixelsToCanvas({x * fit_.windowWidth, y * fit_.windowHeight});
    }

    SDL_Window* window_;
    WindowPresenter& presenter_;
    AppSession& session_;
    RealClock& clock_;
    DesktopWindow& desktop_;
    PointerInput pointer_;
    PointerFeedback feedback_;
    std::optional<Vec2> mouse_;  // where the mouse is, in canvas units; null outside the window
    FrameStats stats_;
    bool showStats_ = false;
    std::unique_ptr<FrameLog> frameLog_ = FrameLog::FromEnvironment(HostLog());
    int presses_ = 0;  // in this frame
    CanvasFit fit_;
    int windowW_ = 0;
    int windowH_ = 0;
    std::optional<SDL_FingerID> finger_;
    // After the fit and the sizes, which its bridge asks for: it goes before them.
    WindowAccessibility access_{window_, [this] { return fit_; }, [this] { return SDL_Point{windowW_, windowH_}; }};
    bool resend_ = true;
    bool seen_ = true;           // the window can be seen (not minimised or hidden)
    bool answersInput_ = false;  // this frame took in a press, a release or a key
    bool textInputOn_ = false;   // SDL's text input is on for a waiting field
    bool preparing_ = true;      // pictures of screens not shown yet are left to make
    bool heapToHandBack_ = false;     // pictures were made or let go since the heap was last handed back
    std::uint64_t handedBackAt_ = 0;  // the presenter's bytes let go when the heap last went back
};

}  // namespace

bool ShowsNoWindow(std::string_view videoDriver, bool askedForByName) {
    return !askedForByName && (videoDriver == "offscreen" || videoDriver == "dummy");
}

void UseDesktopManners() {
    // Hints given in the environment win over these, so a user can still ask for SDL's own ways.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_APP_NAME, kAppName);
    SDL_SetHint(SDL_HINT_SCREENSAVER_INHIBIT_ACTIVITY_NAME, "Studying");
}

int RunWindow(const CommandLine& options, const AppMaker& maker) {
    const std::optional<FrameStats::Clock::time_point> programStart = ProgramStartTime();
    UseOneHeapArena();
    UseDesktopManners();
    VideoSubsystem video;
    if (!video.ok) {
        NoDisplay("SDL could not start its video");
        return 1;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (ShowsNoWindow(driver ? driver : "", std::getenv("SDL_VIDEODRIVER") != nullptr)) {
        HostLog().Error("no display: use --headless (with --script FILE, --frames N or --demo MODE)");
        return 1;
    }
    // The scene loads while the window and its renderer are made. Not sooner:
    // starting the video may fork a helper (the session bus's launcher), and a
    // child forked while another thread runs can hang.
    std::unique_ptr<AppSession> begun = AppSession::Begin(options);
    // The fonts are looked at meanwhile as well (fontconfig is thread-safe).
    std::future<Result<>> fonts = InBackground(CheckFonts);
    // And the desktop's wish for less motion, which the app reads as it starts.
    std::future<std::optional<bool>> desktopReducesMotion = InBackground(DesktopReducesMotion);
    // Hidden until it has its icon and its remembered place.
    const WindowPlan plan = PlanFirstWindow(options, kDefaultWindowSize);
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow(kAppName, plan.rect.x, plan.rect.y, plan.rect.width, plan.rect.height,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!window) {
        NoDisplay("the window could not be opened");
        return 1;
    }
    const char* asked = std::getenv(kWindowDrawingVariable);
    const std::optional<WindowDrawing> drawing = ParseWindowDrawing(asked ? asked : "");
    if (!drawing) {
        HostLog().Error(std::string(kWindowDrawingVariable) + "=" + asked + " is not software, renderer or auto");
        return 2;
    }
    Result<std::unique_ptr<WindowPresenter>> opened = WindowPresenter::Open(window.get(), *drawing);
    if (!opened) {
        HostLog().Error("cannot draw into the window: " + opened.error());
        return 1;
    }
    std::unique_ptr<WindowPresenter> presenter = std::move(opened).value();
    PixelSize pixels = presenter->OutputSize();
    if (pixels.width <= 0 || pixels.height <= 0) pixels = {plan.rect.width, plan.rect.height};

    RealClock clock;
    begun->device().SetPrefersReducedMotion(desktopReducesMotion.get().value_or(false));
    AppSession::Created created = AppSession::Finish(std::move(begun), options, maker, clock, pixels);
    if (!created.session) return created.exitStatus;
    // The window draws text from its first frame: without its fonts it would show boxes.
    if (const Result<> found = fonts.get(); !found) {
        created.session->log().Error("Cannot start: " + found.error());
        return 1;
    }
    DesktopWindow desktop(window.get(), plan, created.session->log());
    desktop.Show(created.session->assetFolder(), created.session->stateFolder(), created.session->store());
    WindowLoop loop(window.get(), *presenter, *created.session, clock, desktop);
    if (options.stats) loop.ShowStats(programStart);
    int status = loop.Run(options.frames);
    desktop.Remember(created.session->stateFolder());
    if (const Result<> saved = created.session->EveryScreenshotSaved(); !saved) {
        created.session->log().Error(saved.error());
        if (status == 0) status = 1;
    }
    return status;
}

}  // namespace residue
