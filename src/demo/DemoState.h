#pragma once

// The demonstration mode's state, which the screens read. (Its recording
// marker, appPreviewRecorder, is bound with the other shared scene references.)

#include <array>
#include <span>

#include "demo/AutoPlayTables.h"
#include "i18n/LanguageTable.h"

namespace residue {

struct DemoState {
    bool isAutoPlay = false;         // the demonstration is running (until it has played its last language)
    bool isTakeScreenshots = false;  // screenshot mode
    bool allowRecordings = false;    // recording mode
    int autoPlayQuestionCount = 0;   // answers given in the current demonstration quiz, 0 or 1
    int autoPlayGameCount = 0;       // step within a language: 0 the walk, 1 to 4 the quizzes, 5 done
    int autoPlayLanguageCount = 0;   // index into the language table
    int screenshotCount = 0;         // screenshots the quizzes took in the current language
    std::array<int, 5> autoPlayQuestionTypes = kAutoPlayQuestionTypes;
    std::array<int, 5> autoPlayAnswerTypes = kAutoPlayAnswerTypes;
    std::array<std::span<const int>, kAutoPlayQuizCount> autoPlayQuestionArrays = kAutoPlayQuestionArrays;

    // How many languages of the table the demonstration plays, from the first
    // (all of them unless the host asks for a shorter run).
    int autoPlayLanguagesToPlay = kLanguageCount;
    // The last language's last quiz has ended and the app is the learner's again.
    bool hasFinishedAutoPlay = false;
};

}  // namespace residue
