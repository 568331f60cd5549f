// The host's one result type: a value or why it failed, for values that copy,
// values that only move, and operations that give nothing back.

#include "host/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace residue {
namespace {

Result<int> Half(int number) {
    if (number % 2 != 0) return Failure("cannot halve " + std::to_string(number) + ": it is odd");
    return number / 2;
}

Result<> Check(bool good) {
    if (!good) return Failure("not good");
    return {};
}

TEST(ResultTest, HoldsTheValueOrTheReason) {
    const Result<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half.value_or(-1), 4);

    const Result<int> odd = Half(7);
    ASSERT_FALSE(odd);
    EXPECT_EQ(odd.error(), "cannot halve 7: it is odd");
    EXPECT_EQ(odd.value_or(-1), -1);
}

TEST(ResultTest, AnOperationWithoutValueSucceedsOrSaysWhy) {
    EXPECT_TRUE(Check(true).has_value());
    const Result<> bad = Check(false);
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error(), "not good");
}

// A value that can only move, and a text value whose failure is text too.
TEST(ResultTest, MovesValuesOutAndKeepsTextValuesApartFromReasons) {
    Result<std::unique_ptr<int>> owned = std::make_unique<int>(5);
    std::unique_ptr<int> taken = std::move(owned).value();
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(*taken, 5);

    const Result<std::string> text = std::string("written");
    const Result<std::string> failed = Failure("cannot write");
    EXPECT_TRUE(text);
    EXPECT_EQ(*text, "written");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error(), "cannot write");
}

// Reasons of another type, such as every fault a check found.
TEST(ResultTest, TakesReasonsOfAnyType) {
    const Result<void, std::vector<std::string>> faults = Failure(std::vector<std::string>{"a", "b"});
    ASSERT_FALSE(faults);
    EXPECT_EQ(faults.error(), (std::vector<std::string>{"a", "b"}));
}

TEST(ResultDeathTest, AskingAFailureForItsValueStopsTheProgram) {
    EXPECT_DEATH((void)Half(3).value(), "a failed result was asked for its value");
    EXPECT_DEATH(Check(false).value(), "a failed result was asked for its value");
}

}  // namespace
}  // namespace residue
