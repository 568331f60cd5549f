// Keys byte for byte and the values a fresh store reads as.

#include <gtest/gtest.h>

#include "records/StoreKeys.h"
#include "support/TestHost.h"

namespace residue {
namespace {

// Keys are compared as whole strings because saved data is found only by its exact key. Swapping
// the two types or changing a separator would make stored histories and selections read as absent.
TEST(StoreKeysTest, PairScopedKeysByteForByte) {
    EXPECT_EQ(PreviousAnsKey("Name", "Structure", "Ala"), "Name:Structure:Ala:Ans");
    EXPECT_EQ(HighScoreKey("Name", "Structure"), "Name:Structure:HighScore");
    EXPECT_EQ(AminoAcidActivityKey("Name", "Structure", "Ala"), "Name:Structure:Ala:SetActive");
    EXPECT_EQ(AminoAcidActivityKey("3Letter", "1Letter", "Trp"), "3Letter:1Letter:Trp:SetActive");
}

// These settings belong to the app as a whole, so their keys carry no question and answer pair.
// The capital N in NumOfGamesPlayed differs from the others and is part of the key.
TEST(StoreKeysTest, SettingKeysByteForByte) {
    EXPECT_EQ(keys::kCurrentLanguage, "currentLanguage");
    EXPECT_EQ(keys::kCurrentQuestionType, "currentQuestionType");
    EXPECT_EQ(keys::kCurrentAnswerType, "currentAnswerType");
    EXPECT_EQ(keys::kNumOfGamesPlayed, "NumOfGamesPlayed");
    EXPECT_EQ(keys::kHasClickedRateApp, "hasClickedRateApp");
    EXPECT_EQ(keys::kIsSoundEnabled, "isSoundEnabled");
}

// The absent values are not all zero: sound reads as 1 and a selection as true, so a new user
// starts with sound on and each amino acid included. HasCurrentLanguage tells a language that was
// never chosen from a stored one.
TEST(StoreKeysTest, FreshStoreReadsTheAbsentValues) {
    const testing::MemoryStore store;
    EXPECT_FALSE(StoredSettings::HasCurrentLanguage(store));
    EXPECT_EQ(StoredSettings::CurrentLanguage(store), "");
    EXPECT_EQ(StoredSettings::CurrentQuestionType(store), "");
    EXPECT_EQ(StoredSettings::CurrentAnswerType(store), "");
    EXPECT_EQ(StoredSettings::NumOfGamesPlayed(store), 0);
    EXPECT_EQ(StoredSettings::HasClickedRateApp(store), 0);
    EXPECT_EQ(StoredSettings::IsSoundEnabled(store), 1);
    EXPECT_TRUE(ReadAminoAcidActivity(store, AminoAcidActivityKey("Name", "Structure", "Ala")));
    EXPECT_EQ(store.setCount(), 0);
}

// The sound setting is stricter than a selection, where any non-zero value counts as true. Values
// such as 2 and -1 are here to keep the two rules apart.
TEST(StoreKeysTest, SoundIsOnOnlyForExactlyOne) {
    const std::vector<std::pair<int, bool>> cases = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [stored, on] : cases) {
        // A new store for each case, so no value is left over from the one before.
        testing::MemoryStore store;
        store.SetInt(keys::kIsSoundEnabled, stored);
        EXPECT_EQ(IsSoundOnValue(StoredSettings::IsSoundEnabled(store)), on) << stored;
    }
}

// Deselecting Ala for one pair must affect neither the reversed pair nor another amino acid in the
// same pair. Both of those have no stored value and so read as selected.
TEST(StoreKeysTest, SelectionOfOnePairLeavesOtherPairsAlone) {
    testing::MemoryStore store;
    store.SetInt(AminoAcidActivityKey("Name", "Structure", "Ala"), 0);
    EXPECT_FALSE(ReadAminoAcidActivity(store, AminoAcidActivityKey("Name", "Structure", "Ala")));
    EXPECT_TRUE(ReadAminoAcidActivity(store, AminoAcidActivityKey("Structure", "Name", "Ala")));
    EXPECT_TRUE(ReadAminoAcidActivity(store, AminoAcidActivityKey("Name", "Structure", "Arg")));
    store.SetInt(AminoAcidActivityKey("Name", "Structure", "Arg"), 5);  // any non-zero value is selected
    EXPECT_TRUE(ReadAminoAcidActivity(store, AminoAcidActivityKey("Name", "Structure", "Arg")));
}

}  // namespace
}  // namespace residue
