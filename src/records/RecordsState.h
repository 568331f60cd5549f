#pragma once

// What the last finished quiz did to the pair's best result.

namespace residue {

struct RecordsState {
    bool isNewHighScore = false;
    bool _isPerfectScore = false;
};

}  // namespace residue
