// A hidden counter that lets a tester check that error records reach the log:
// picking English four times in one run writes one record.

#include "core/GameController.h"

namespace residue {

void GameController::EnterCode() {
    ++_code;
    if (_code == 4) {
        platform_.log.Exception("Testing Cloud Diagnostics");
        _code = 0;
    }
}

}  // namespace residue
