#pragma once

// What the last finished quiz did to the pair's best result, and which
// notice of the selection screen is the latest.

namespace residue {

struct RecordsState {
    bool isNewHighScore = false;
    bool _isPerfectScore = false;
    int selectionNoticeSerial = 0;  // rises with every notice; an older one leaves the screen alone
};

}  // namespace residue
