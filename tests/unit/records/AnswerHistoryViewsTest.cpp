// The orders in which the histories' tiles and boxes are shown, and the
// information panel's ten boxes.

#include "records/AnswerHistoryViews.h"

#include <gtest/gtest.h>

#include <array>

#include "core/AminoAcid.h"

namespace residue {
namespace {

TEST(AnswerHistoryViews, TilesGoToTheFrontWorstFirstWithEqualSharesInReverseCatalogueOrder) {
    std::array<AminoAcid, 4> acids;
    const float shares[] = {0.5f, -1.0f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < acids.size(); ++i) acids[i].fractionCorrect = shares[i];
    const std::vector<AminoAcid*> catalogue{&acids[0], &acids[1], &acids[2], &acids[3]};
    // Each moved to the front in turn: the grid then reads 3, 0, 2, 1 (best first, ties in catalogue order).
    EXPECT_EQ(TilesToFrontInOrder(catalogue), (std::vector<AminoAcid*>{&acids[1], &acids[2], &acids[0], &acids[3]}));
}

TEST(AnswerHistoryViews, BoxesGoToTheEndInTheOrderTheyWereAsked) {
    std::array<AminoAcid, 3> acids;
    acids[0].mostRecentQuestionNum = 3;
    acids[1].mostRecentQuestionNum = 1;
    acids[2].mostRecentQuestionNum = 3;
    const std::vector<AminoAcid*> catalogue{&acids[0], &acids[1], &acids[2]};
    EXPECT_EQ(BoxesToEndInOrder(catalogue), (std::vector<AminoAcid*>{&acids[1], &acids[0], &acids[2]}));
}

TEST(AnswerHistoryViews, TheNewestMarkFillsTheFirstBoxAndBoxesWithoutAMarkStayEmpty) {
    const auto boxes = HistoryBoxes("1:0:0:");
    EXPECT_EQ(boxes[0], true);
    EXPECT_EQ(boxes[1], false);
    EXPECT_EQ(boxes[2], false);
    for (std::size_t i = 3; i < boxes.size(); ++i) EXPECT_FALSE(boxes[i]) << i;
    for (const auto& box : HistoryBoxes("")) EXPECT_FALSE(box);
}

}  // namespace
}  // namespace residue
