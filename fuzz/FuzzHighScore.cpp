// A stored best result in any form: it reads as a result or as none, and a
// result read back from its own text is the same result.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/HighScore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace residue;
    const HighScore score = ParseHighScoreString(std::string_view(reinterpret_cast<const char*>(data), size));
    if (score.correct >= 0 && score.incorrect >= 0 && score.seconds >= 0 &&
        !(ParseHighScoreString(FormatHighScore(score)) == score))
        std::abort();
    (void)MakeHighScoreLine(score);
    (void)ConvertSecToMinSec(score.seconds);
    (void)IsNewHighScore(score, score.correct, score.seconds);
    return 0;
}
