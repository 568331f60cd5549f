// The quiz clock: whole seconds since the quiz started, shown as m:ss.

#include <algorithm>
#include <cmath>

#include "core/GameController.h"
#include "core/LabelText.h"
#include "i18n/GameTranslations.h"
#include "records/HighScore.h"

namespace residue {

Routine GameController::startTimer() {
    const auto show = [this] {
        SetLabelText(timer, LocalDigitsOf(gameTranslations, ConvertSecToMinSec(timerVal)));
    };
    timerVal = 0;
    show();
    // Counted from the start, not a second at a time: a wait ends in the first
    // frame after its second, and adding up whole seconds would drop every
    // such overshoot, so that the clock fell behind by as much as the frames
    // are long (seconds in a quiz under uneven frames, and a better best time
    // on a slower device).
    const double start = platform_.clock.RealTime();
    while (true) {
        const double untilNext = start + timerVal + 1 - platform_.clock.RealTime();
        co_await Seconds{static_cast<float>(std::max(untilNext, 0.0))};
        // A whisker of tolerance, as the waits have: 30 frames of 1/30 s make a second.
        timerVal = static_cast<int>(std::floor(platform_.clock.RealTime() - start + 1e-5));
        show();
    }
}

void GameController::StopTimer() { timerIE.Stop(); }

}  // namespace residue
