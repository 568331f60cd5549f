/*
 * Turns a button's argument into a selection, and a selection into one flag per amino acid. One
 * table ties each argument to its selection and, for the class buttons, to the side-chain class to
 * look for. The weakest choice ranks the histories by their share of right answers and flags the
 * positions that come out. Nothing is stored here: the flags go back to the caller.
 */
#include "records/QuickSelection.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "core/AminoAcid.h"
#include "records/AnswerHistory.h"

namespace residue {

namespace {

struct QuickSelectionRow {
    std::string_view argument;
    QuickSelection selection;
    std::string_view sideChainClass;  // the catalogue's class key; empty for the others
};

constexpr std::array<QuickSelectionRow, 7> kQuickSelections{{
    {"all", QuickSelection::All, ""},
    {"none", QuickSelection::None, ""},
    {"nonpolar", QuickSelection::Nonpolar, "nonpolar"},
    {"polar", QuickSelection::Polar, "polar"},
    {"acidic", QuickSelection::Acidic, "acidic polar"},
    {"basic", QuickSelection::Basic, "basic polar"},
    {"weakest", QuickSelection::Weakest, ""},
}};

const QuickSelectionRow& RowOf(QuickSelection selection) {
    for (const QuickSelectionRow& row : kQuickSelections)
        if (row.selection == selection) return row;
    // Each enumerator has a row, so this only gives the function a valid reference to return on
    // every path.
    return kQuickSelections.front();
}

// A history's right answers out of its answers; compared as fractions
// without rounding, so that 1 of 2 and 5 of 10 tie.
struct Share {
    int right = 0;
    int answers = 0;
};

// Over the newest ten marks only, should a stored history hold more.
Share ShareOf(std::string_view history) {
    const HistoryShare newest = NewestShare(history, kHistoryLength);
    return {newest.right, newest.answers};
}

// Never answered first, then by the share of right answers.
bool IsWeaker(Share a, Share b) {
    // Without this case a history of 0 answers would make both products below 0 and tie with every
    // other one. Two unanswered histories tie, as the sort needs.
    if (a.answers == 0 || b.answers == 0) return a.answers == 0 && b.answers != 0;
    // Multiplied crosswise to stay in whole numbers: 7 of 10 is weaker than 3 of 4 because 7 * 4 =
    // 28 is less than 3 * 10 = 30.
    return a.right * b.answers < b.right * a.answers;
}

}  // namespace

std::optional<QuickSelection> QuickSelectionNamed(std::string_view argument) {
    for (const QuickSelectionRow& row : kQuickSelections)
        if (row.argument == argument) return row.selection;
    return std::nullopt;
}

std::vector<std::size_t> WeakestAminoAcids(std::span<const std::string> histories, std::size_t count) {
    std::vector<Share> shares;
    shares.reserve(histories.size());
    for (const std::string& history : histories) shares.push_back(ShareOf(history));
    std::vector<std::size_t> order(histories.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Done before the list is cut to count, so that full histories take no places. The test for
    // answers > 0 keeps the never answered ones, whose 0 of 0 would otherwise pass for full.
    std::erase_if(order, [&](std::size_t i) { return shares[i].answers > 0 && shares[i].right == shares[i].answers; });
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return IsWeaker(shares[a], shares[b]); });
    // The min matters: resizing beyond the current size would pad the list with zeros, which are
    // the position of the first amino acid.
    order.resize(std::min(count, order.size()));
    return order;
}

std::vector<bool> QuickSelectionPicks(QuickSelection selection, std::span<AminoAcid* const> aminoAcids,
                                      std::span<const std::string> histories) {
    // This already settles All and None; the other choices start from all false and set their own.
    std::vector<bool> picks(aminoAcids.size(), selection == QuickSelection::All);
    switch (selection) {
        case QuickSelection::All:
        case QuickSelection::None:
            break;
        case QuickSelection::Weakest:
            // Histories beyond the amino acids are cut off so that each index fits picks. Amino
            // acids without a history in the span stay unpicked.
            for (std::size_t index : WeakestAminoAcids(histories.first(std::min(histories.size(), aminoAcids.size()))))
                picks[index] = true;
            break;
        case QuickSelection::Nonpolar:
        case QuickSelection::Polar:
        case QuickSelection::Acidic:
        case QuickSelection::Basic:
            // The class must match as a whole, so Polar ("polar") leaves out "acidic polar" and
            // "basic polar".
            for (std::size_t i = 0; i < aminoAcids.size(); ++i)
                picks[i] = aminoAcids[i]->sideChainPolarity == RowOf(selection).sideChainClass;
            break;
    }
    return picks;
}

}  // namespace residue
