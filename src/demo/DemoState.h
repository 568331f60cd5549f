#pragma once

// The demonstration mode's state, which the screens read.

namespace residue {

struct DemoState {
    bool isAutoPlay = false;
    int autoPlayGameCount = 0;  // demonstration step: 1 to 4 are its quizzes
};

}  // namespace residue
