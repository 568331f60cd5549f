// The quiz clock: whole seconds since the quiz started, shown as m:ss.

#include "core/GameController.h"
#include "i18n/GameTranslations.h"
#include "records/HighScore.h"

namespace residue {

Routine GameController::startTimer() {
    const auto show = [this] {
        if (timer && timer->text()) timer->text()->SetText(LocalDigitsOf(gameTranslations, ConvertSecToMinSec(timerVal)));
    };
    timerVal = 0;
    show();
    while (true) {
        co_await Seconds{1.0f};
        ++timerVal;
        show();
    }
}

void GameController::StopTimer() { timerIE.Stop(); }

}  // namespace residue
