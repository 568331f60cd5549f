#pragma once

// The app on the desktop's accessibility bus (AT-SPI, through ATK and its
// bridge), the way toolkits that draw their own widgets take part: an
// application object, its window (a frame named "Residue") and under it one
// object per node of the app's description of its screen. The window's loop
// calls it at three points of a frame and it never blocks: it answers the
// bus and hands the app a screen reader's presses with the frame's input,
// tells the bus what changed after the update (names, states, objects come
// and gone, the focus, announcements), and lets the loop sleep until the
// bus has something for it. Without a bus to reach it stays away, silently.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "host/access/AtkObjects.h"
#include "host/access/GlibPump.h"
#include "platform/AccessibleScreen.h"

namespace residue {

class AtspiBridge final : public AtkModel {
public:
    // Where things stand: a box on the root canvas (centre and size in layout
    // units) in pixels, on the screen or within the window, and the window.
    struct Placement {
        std::function<ScreenRect(Vec2 centre, Vec2 size, bool onScreen)> canvasToPixels;
        std::function<ScreenRect(bool onScreen)> window;
    };

    // On the bus when one can be reached (NO_AT_BRIDGE=1 keeps it away);
    // null otherwise, and nothing said.
    static std::unique_ptr<AtspiBridge> Start(AccessibleApp& app, Placement placement);
    ~AtspiBridge() override;
    AtspiBridge(const AtspiBridge&) = delete;
    AtspiBridge& operator=(const AtspiBridge&) = delete;

    // Between frames: answers the bus. True when it asked for something the
    // next frame must carry out (a press, a focus move).
    bool Answer();
    // With the frame's input: answers the bus, then carries out the presses
    // and focus moves it asked for. True when any reached the app.
    bool TakeInput();
    // After the app's update: what changed, and what to say.
    void Publish();
    // As the loop goes to sleep: `wake` is called (from another thread) when
    // the bus has something.
    void WakeWhenReady(std::function<void()> wake) { pump_.WakeWhenReady(std::move(wake)); }
    // The window came to the front, or left it.
    void SetWindowActive(bool active);

    // AtkModel.
    const AccessibleNode* Node(std::uint64_t id) const override;
    AtkObject* ParentOf(std::uint64_t id) override;
    int IndexOf(std::uint64_t id) const override;
    int ChildCount(std::uint64_t id) const override;
    AtkObject* ChildOf(std::uint64_t id, int index) override;
    ScreenRect Extents(const AccessibleNode& node, AtkCoordType coordinates) const override;
    ScreenRect WindowExtents(AtkCoordType coordinates) const override;
    const std::string& Locale() const override { return screen_.language; }
    void QueuePress(std::uint64_t id) override { presses_.push_back(id); }
    void QueueFocus(std::uint64_t id) override { focusMoves_.push_back(id); }

    // What the bus is told now (for tests).
    const AccessibleScreen& screen() const { return screen_; }

private:
    AtspiBridge(AccessibleApp& app, Placement placement);
    void Show(AccessibleScreen screen);
    AtkObject* ObjectFor(const AccessibleNode& node);
    void ForgetObject(std::uint64_t id);
    std::uint64_t ParentIdOf(std::uint64_t id) const;

    AccessibleApp& app_;
    Placement placement_;
    GlibPump pump_;
    AtkObject* application_ = nullptr;
    AtkObject* window_ = nullptr;
    AtkObject* notice_ = nullptr;
    AccessibleScreen screen_;
    std::optional<std::uint64_t> revision_;
    std::map<std::uint64_t, std::size_t> indexOf_;                 // node id: its index in screen_
    std::map<std::uint64_t, std::vector<std::uint64_t>> children_;  // parent id (0: the window): its nodes
    struct Made {
        AtkObject* object;
        AtkNodeKind kind;
    };
    std::map<std::uint64_t, Made> objects_;
    std::vector<std::uint64_t> presses_;
    std::vector<std::uint64_t> focusMoves_;
    bool active_ = false;
};

}  // namespace residue
