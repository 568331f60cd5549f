#pragma once

// What the app says is on its screen, for assistive technology (screen
// readers, switch access): every visible, interactive or text object with a
// role, a name in the current language in reading order (never the shaped
// display form of Arabic), states, where it stands, and whether it can be
// pressed; and short announcements of what just happened. The host speaks
// the desktop's accessibility protocol (AT-SPI on Linux); a phone host would
// put its own behind the same interface. The app implements AccessibleApp on
// the object the factory returns; a host finds it with dynamic_cast.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace residue {

enum class AccessibleRole : std::uint8_t {
    PushButton,
    ToggleButton,  // a setting or a selection that is on or off (checked)
    Label,
    Image,         // a picture that tells something (its description says what)
    PageTabList,   // the pages of a pager
    PageTab,
    ProgressBar,
    Dialog,        // a panel over the screen
    EditableText,  // a field the learner types into
};

// States, as bits of AccessibleNode::states.
enum AccessibleState : std::uint16_t {
    kAccessibleFocusable = 1 << 0,
    kAccessibleFocused = 1 << 1,
    kAccessibleCheckable = 1 << 2,
    kAccessibleChecked = 1 << 3,
    kAccessibleSelectable = 1 << 4,
    kAccessibleSelected = 1 << 5,
    kAccessibleSensitive = 1 << 6,  // takes a press now
    kAccessibleOffScreen = 1 << 7,  // placed off the screen now (a pager's other pages)
};

struct AccessibleNode {
    // The same for the same thing from one description to the next.
    std::uint64_t id = 0;
    // Index of the node that holds this one, or -1 for the window itself.
    int parent = -1;
    AccessibleRole role = AccessibleRole::Label;
    std::string name;
    std::string description;
    std::uint16_t states = 0;
    // The upright box it covers on the root canvas: centre and size in layout
    // units (1440 x 2560, origin at the centre, y up).
    Vec2 centre;
    Vec2 size;
    // Takes the "press" action (PressAccessible).
    bool pressable = false;
    // A progress bar's value between its minimum and maximum.
    float value = 0.0f;
    float minimum = 0.0f;
    float maximum = 0.0f;

    bool Has(AccessibleState state) const { return (states & state) != 0; }
};

struct AccessibleScreen {
    // Parents before their children; siblings in reading order.
    std::vector<AccessibleNode> nodes;
    // The language of the names, as BCP 47 ("en", "ar", "zh-CN").
    std::string language;
};

// Something to be spoken now, such as the result of an answer.
struct Announcement {
    enum class Urgency : std::uint8_t { Polite, Assertive };
    std::string text;
    Urgency urgency = Urgency::Polite;
};

class AccessibleApp {
public:
    virtual ~AccessibleApp() = default;
    // Rises whenever DescribeScreen may give something else; cheap to ask.
    virtual std::uint64_t AccessibleRevision() const = 0;
    virtual AccessibleScreen DescribeScreen() const = 0;
    // What happened since the last call, oldest first.
    virtual std::vector<Announcement> TakeAnnouncements() = 0;
    // The "press" action: what a tap on the object does, when a tap could
    // reach it now. Delivered with the frame's input, before the update.
    virtual bool PressAccessible(std::uint64_t id) = 0;
    // Moves the keyboard's focus to the object, when it can hold it.
    virtual bool FocusAccessible(std::uint64_t id) = 0;
};

}  // namespace residue
