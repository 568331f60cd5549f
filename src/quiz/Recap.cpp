/*
 * Turns a round's answers, in the order given, into totals and lists, and turns those into text
 * for the results screen. One pass over the answers fills the whole recap; the accuracy and text
 * functions only read what they are passed and keep no state.
 */
#include "quiz/Recap.h"

#include <algorithm>

#include "records/AnswerHistory.h"

namespace residue {

namespace {

bool Contains(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

}  // namespace

RoundRecap MakeRoundRecap(std::span<const RoundAnswer> answers) {
    RoundRecap recap;
    int streak = 0;
    for (const RoundAnswer& answer : answers) {
        ++recap.answers;
        if (answer.isCorrect) {
            ++recap.right;
            // The streak grows before it is compared, so the current answer counts: right, right,
            // wrong, right runs 1, 2, 0, 1 and leaves a best of 2.
            recap.bestStreak = std::max(recap.bestStreak, ++streak);
        } else {
            streak = 0;
        }
        // A first answer puts its number in exactly one of these two lists, so together they
        // record what was already asked. Repeats still count in the totals and streak above.
        const bool askedBefore =
            Contains(recap.rightFirstTime, answer.catalogueNumber) || Contains(recap.neededPractice, answer.catalogueNumber);
        if (askedBefore) continue;
        const bool unaided = answer.isCorrect && !answer.isHinted;
        (unaided ? recap.rightFirstTime : recap.neededPractice).push_back(answer.catalogueNumber);
        if (answer.isCorrect && answer.isHinted) recap.rightWithHint.push_back(answer.catalogueNumber);
    }
    return recap;
}

float AccuracyOf(const RoundRecap& recap) {
    // Avoids dividing by zero; below, the casts keep the fraction, so 3 of 4 gives 0.75 and not 0.
    if (recap.answers == 0) return 0.0f;
    return static_cast<float>(recap.right) / static_cast<float>(recap.answers);
}

std::string AccuracyText(const RoundRecap& recap) { return FormatPercentP0(AccuracyOf(recap)); }

std::string RecapListsText(std::string_view rightFirstTimeHeading, std::string_view rightFirstTimeNames,
                           std::string_view keepPractisingHeading, std::string_view keepPractisingNames) {
    // The shared lightGreen and lightRed of the results boxes.
    constexpr std::string_view kRightColour = "#99FF80";
    constexpr std::string_view kPractiseColour = "#FF9980";
    // The tags close before the line break, so the names below don't take on the heading's font
    // and colour.
    const auto heading = [](std::string_view colour, std::string_view text) {
        return "<font=\"Noto Sans Bold\"><color=" + std::string(colour) + ">" + std::string(text) + "</color></font>\n";
    };
    return heading(kRightColour, rightFirstTimeHeading) + std::string(rightFirstTimeNames) + "\n" +
           heading(kPractiseColour, keepPractisingHeading) + std::string(keepPractisingNames);
}

}  // namespace residue
