#pragma once

// What a screen reader should say as it happens, found by watching the app
// from frame to frame rather than by each screen telling it: a screen shown
// says its name, a new question says how far the round has got and what it
// asks, a judged answer says "Right" or "Wrong, the answer was Serine". The
// score and the clock change every second and say nothing.

#include <vector>

#include "access/AccessContext.h"
#include "platform/AccessibleScreen.h"

namespace residue {

class Announcer {
public:
    // Once per frame, after the app's update.
    void Update(const AccessContext& context);
    std::vector<Announcement> Take();

private:
    void Say(std::string text, Announcement::Urgency urgency);

    bool started_ = false;
    int screen_ = -1;
    int questionNum_ = 0;
    int correct_ = 0;
    int incorrect_ = 0;
    std::vector<Announcement> said_;
};

}  // namespace residue
