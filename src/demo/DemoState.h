#pragma once

// The demonstration mode's state, which the screens read.

namespace residue {

struct DemoState {
    bool isAutoPlay = false;
    bool isTakeScreenshots = false;  // screenshot mode
    bool allowRecordings = false;    // recording mode
    int autoPlayQuestionCount = 0;   // answers given in the current demonstration quiz
    int autoPlayGameCount = 0;       // demonstration step: 1 to 4 are its quizzes
};

}  // namespace residue
