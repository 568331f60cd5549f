/*
 * Reads and extends the history text and turns it into shares, colours and percentages.
 * ForEachMark is the one parser: the functions that take a history text go through it, so they
 * skip the same pieces and see the marks in the same order. Nothing here keeps state between
 * calls.
 */
#include "records/AnswerHistory.h"

#include <cmath>

namespace residue {

namespace {

// Calls visit(mark) for every readable mark, newest first.
template <typename Visit>
void ForEachMark(std::string_view history, Visit visit) {
    std::size_t start = 0;
    while (start <= history.size()) {
        std::size_t colon = history.find(':', start);
        // A last mark without its colon still counts: "1:0" gives two marks, and start then
        // becomes 4, past the size of 3, which ends the loop.
        if (colon == std::string_view::npos) colon = history.size();
        const std::string_view piece = history.substr(start, colon - start);
        if (piece == "0" || piece == "1") visit(piece == "1" ? 1 : 0);
        start = colon + 1;
    }
}

}  // namespace

std::vector<int> HistoryMarks(std::string_view history) {
    std::vector<int> marks;
    ForEachMark(history, [&](int mark) { marks.push_back(mark); });
    return marks;
}

HistoryShare NewestShare(std::string_view history, int most) {
    HistoryShare share;
    ForEachMark(history, [&](int mark) {
        if (share.answers >= most) return;
        share.right += mark;
        ++share.answers;
    });
    return share;
}

std::string AppendAnswerMark(std::string_view history, bool isCorrect) {
    std::string updated = isCorrect ? "1:" : "0:";
    int kept = 0;
    ForEachMark(history, [&](int mark) {
        // Nine old marks fit behind the new one, so the oldest of a full ten drops out. Unreadable
        // pieces are not copied: a right answer after "0:x:1:" gives "1:0:1:".
        if (kept >= kHistoryLength - 1) return;
        updated += mark == 1 ? "1:" : "0:";
        ++kept;
    });
    return updated;
}

float ConvertPreviousAnsStrToDecimal(std::string_view history) {
    float count = 0.0f;
    float sum = 0.0f;
    ForEachMark(history, [&](int mark) {
        count += 1.0f;
        sum += static_cast<float>(mark);
    });
    return count == 0.0f ? -1.0f : sum / count;
}

Color ColorDependingOnPercent(float deci, Color lightRed, Color lightGreen) {
    if (deci == 0.0f) return lightRed;
    if (deci == 1.0f) return lightGreen;
    // The two ramps meet at {1, 1, 0.5}: a share of 0.25 gives green 0.875 here, and 0.75 gives
    // red 0.875 on the next line.
    if (deci > 0.0f && deci < 0.5f) return {1.0f, 0.75f + 0.5f * deci, 0.5f, 1.0f};
    if (deci >= 0.5f && deci < 1.0f) return {1.0f - 0.5f * (deci - 0.5f), 1.0f, 0.5f, 1.0f};
    // Outside 0..1 (no history is -1): the neutral end of the nearer ramp.
    return deci < 0.0f ? lightRed : lightGreen;
}

std::string FormatPercentP0(float deci) {
    const double percent = std::round(static_cast<double>(deci) * 100.0);
    return std::to_string(static_cast<long long>(percent)) + "%";
}

}  // namespace residue
