// A stored answer history in any form: its marks are 0 or 1, at most ten are
// kept after an answer, and the share of right answers lies in 0..1 or is -1.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/AnswerHistory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace residue;
    const std::string_view history(reinterpret_cast<const char*>(data), size);
    for (const int mark : HistoryMarks(history))
        if (mark != 0 && mark != 1) std::abort();
    const std::string after = AppendAnswerMark(history, size % 2 == 0);
    const auto marks = HistoryMarks(after);
    if (marks.empty() || marks.size() > static_cast<std::size_t>(kHistoryLength)) std::abort();
    const float share = ConvertPreviousAnsStrToDecimal(history);
    if (!(share == -1.0f || (share >= 0.0f && share <= 1.0f))) std::abort();
    (void)FormatPercentP0(share);
    (void)ColorDependingOnPercent(share, Color{1, 0, 0, 1}, Color{0, 1, 0, 1});
    return 0;
}
