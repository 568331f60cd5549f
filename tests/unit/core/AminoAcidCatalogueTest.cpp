// The catalogue as built against the table written out independently here,
// and the codon texts made from it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "core/AminoAcidCatalogue.h"

namespace residue {
namespace {

// Checks the built catalogue and the codon texts against values written out by hand. The fixture
// fills a scene with the sprites and objects each record refers to, builds the catalogue from it
// and then collects pointers to the records for the look-up function. Records and expected rows
// are paired by index, so the order of the table is itself under test. The layout and isoelectric
// point tests need no scene and call their functions directly, while the codon string tests split
// the made text back into codons to compare it with the record.
struct ExpectedRow {
    const char* name;
    const char* three;
    const char* one;
    // Takes the values 0, 1 and 2 in the table, so it is compared as a number and not as a yes or
    // no.
    int ess;
    const char* polarity;
    // Compared with ToString(), so the trailing zero counts: "7.60" and not "7.6".
    const char* pI;
    // Compared as a vector, so the order matters as well as the content; Glutamic acid has GAG
    // before GAA.
    std::vector<std::string> codons;
    // The record holds pointers here; the test follows them and compares the three-letter code of
    // the record they lead to.
    const char* similar1;
    const char* similar2;
};

// Rows stand in catalogue order. The look-up test also relies on it, with Alanine at index 0 and
// Valine at index 19.
const std::vector<ExpectedRow> kExpected = {
    {"Alanine", "Ala", "A", 0, "nonpolar", "6.01", {"GCU", "GCC", "GCA", "GCG"}, "Arg", "Asp"},
    {"Arginine", "Arg", "R", 2, "basic polar", "10.76", {"CGU", "CGC", "CGA", "CGG", "AGA", "AGG"}, "Ala", "Asn"},
    {"Asparagine", "Asn", "N", 0, "polar", "5.41", {"AAU", "AAC"}, "Ala", "Arg"},
    {"Aspartic acid", "Asp", "D", 0, "acidic polar", "2.85", {"GAU", "GAC"}, "Ala", "His"},
    {"Cysteine", "Cys", "C", 0, "polar", "5.05", {"UGU", "UGC"}, "Tyr", "Thr"},
    {"Glutamic acid", "Glu", "E", 0, "acidic polar", "3.15", {"GAG", "GAA"}, "Gln", "Gly"},
    {"Glutamine", "Gln", "Q", 2, "polar", "5.65", {"CAA", "CAG"}, "Glu", "Gly"},
    {"Glycine", "Gly", "G", 2, "nonpolar", "6.06", {"GGU", "GGC", "GGA", "GGG"}, "Gln", "Glu"},
    {"Histidine", "His", "H", 1, "basic polar", "7.60", {"CAU", "CAC"}, "Asp", "Thr"},
    {"Isoleucine", "Ile", "I", 1, "nonpolar", "6.05", {"AUU", "AUC", "AUA"}, "Leu", "Lys"},
    {"Leucine", "Leu", "L", 1, "nonpolar", "6.01", {"UUA", "UUG", "CUU", "CUC", "CUA", "CUG"}, "Ile", "Lys"},
    {"Lysine", "Lys", "K", 1, "basic polar", "9.60", {"AAA", "AAG"}, "Leu", "Ile"},
    {"Methionine", "Met", "M", 1, "nonpolar", "5.74", {"AUG"}, "Cys", "Thr"},
    {"Phenylalanine", "Phe", "F", 1, "nonpolar", "5.49", {"UUU", "UUC"}, "Tyr", "Pro"},
    {"Proline", "Pro", "P", 2, "nonpolar", "6.30", {"CCU", "CCC", "CCA", "CCG"}, "Arg", "Leu"},
    {"Serine", "Ser", "S", 2, "polar", "5.68", {"UCU", "UCC", "UCA", "UCG", "AGU", "AGC"}, "Glu", "Arg"},
    {"Threonine", "Thr", "T", 1, "polar", "5.60", {"ACU", "ACC", "ACA", "ACG"}, "Trp", "Tyr"},
    {"Tryptophan", "Trp", "W", 1, "nonpolar", "5.89", {"UGG"}, "Phe", "Thr"},
    {"Tyrosine", "Tyr", "Y", 2, "polar", "5.64", {"UAU", "UAC"}, "Trp", "Thr"},
    {"Valine", "Val", "V", 1, "nonpolar", "6.00", {"GUU", "GUC", "GUA", "GUG"}, "Trp", "Leu"},
};

class CatalogueTest : public ::testing::Test {
protected:
    // The scene must be complete before Build, because the records are checked for references to
    // these very sprites and objects. The list is filled last, since it holds addresses of the
    // built records.
    void SetUp() override {
        // A scene with the pictures and tiles the catalogue takes over.
        for (const ExpectedRow& row : kExpected) {
            const std::string code = row.three;
            scene.AddSprite({"img" + code, {600, 600}, "png:structures/" + code + ".png"});
            scene.CreateObject("m3_" + code, nullptr);
            scene.CreateObject("m4_" + code, nullptr);
        }
        catalogue.Build(scene);
        for (AminoAcid& aa : catalogue.records()) list.push_back(&aa);
    }
    // An unknown code gives Alanine and no error, so a mistyped code in a test would quietly
    // examine the wrong record.
    AminoAcid& Get(const char* code) { return ThreeLetterCodeToAminoAcid(list, code); }

    // Declared before the catalogue so that it is destroyed after it; the records point at objects
    // in this scene.
    Scene scene;
    AminoAcidCatalogue catalogue;
    std::vector<AminoAcid*> list;
};

TEST_F(CatalogueTest, EveryRowAsBuilt) {
    // Stops the test on a different count, before the loop indexes both sides with the same i.
    ASSERT_EQ(kAminoAcidCount, kExpected.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        const ExpectedRow& row = kExpected[i];
        const AminoAcid& aa = catalogue[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(aa.name, row.name);
        EXPECT_EQ(aa.threeLetterAbr, row.three);
        EXPECT_EQ(aa.oneLetterAbr, row.one);
        EXPECT_EQ(aa.isEssential, row.ess);
        EXPECT_EQ(aa.sideChainPolarity, row.polarity);
        EXPECT_EQ(aa.isoelectricPoint.ToString(), row.pI);
        EXPECT_EQ(aa.codons, row.codons);
        // These two must be ASSERTs, as the pointers are dereferenced just below.
        ASSERT_NE(aa.similarNames[0], nullptr);
        ASSERT_NE(aa.similarNames[1], nullptr);
        EXPECT_EQ(aa.similarNames[0]->threeLetterAbr, row.similar1);
        EXPECT_EQ(aa.similarNames[1]->threeLetterAbr, row.similar2);
        // The constructor's scene references and the fresh per-run fields.
        EXPECT_EQ(aa.image, scene.FindSprite(std::string("img") + row.three));
        // The equality above would also hold if both sides were kNoSprite, so a real sprite is
        // asked for separately.
        EXPECT_NE(aa.image, kNoSprite);
        EXPECT_EQ(aa.button, scene.Find(std::string("m3_") + row.three));
        EXPECT_EQ(aa.endButton, scene.Find(std::string("m4_") + row.three));
        EXPECT_TRUE(aa.isToBeTested);
        EXPECT_FALSE(aa.mostRecentlyCorrect);
        EXPECT_EQ(aa.mostRecentQuestionNum, 0);
        EXPECT_EQ(aa.fractionCorrect, 0.0f);
    }
}

TEST_F(CatalogueTest, SimilarNamesPointIntoTheCatalogueAndNeverAtThemselves) {
    for (AminoAcid& aa : catalogue.records()) {
        EXPECT_NE(aa.similarNames[0], aa.similarNames[1]);
        for (AminoAcid* other : aa.similarNames) {
            EXPECT_NE(other, &aa);
            // Compares addresses: the pointer must lead to a record of this catalogue, and an
            // equal copy elsewhere would fail.
            EXPECT_NE(std::find(list.begin(), list.end(), other), list.end());
        }
    }
}

// The value is held in hundredths. 760 must keep its last zero, and 5 needs both the leading zero
// and the padding to become "0.05".
TEST(IsoelectricPointTest, KeepsTwoDecimalPlacesExactly) {
    EXPECT_EQ((IsoelectricPoint{760}).ToString(), "7.60");
    EXPECT_EQ((IsoelectricPoint{600}).ToString(), "6.00");
    EXPECT_EQ((IsoelectricPoint{1076}).ToString(), "10.76");
    EXPECT_EQ((IsoelectricPoint{5}).ToString(), "0.05");
}

TEST_F(CatalogueTest, ThreeLetterLookUpIsExactWithAlanineAsFallback) {
    EXPECT_EQ(Get("Trp").name, "Tryptophan");
    // The look-up is case-sensitive, so "TRP" misses and falls back. Comparing addresses shows
    // that the fallback is the catalogue's own first record.
    EXPECT_EQ(&Get("TRP"), &catalogue[0]);
    EXPECT_EQ(&Get(""), &catalogue[0]);
    EXPECT_EQ(&Get("Val"), &catalogue[19]);
}

// A text of n codons has the line layout of its count.
struct LayoutCase {
    std::vector<std::string> codons;
    std::string expected;
};

// Counts 2, 4, 5 and 6 end in a space, 1 and 3 do not. Two codons are the exception to two per
// line, as they break after the first. Seven have no layout and are joined without separators, and
// none gives an empty text.
TEST(CodonLayoutTest, TwoPerLineWithTheTrailingSpaceOfItsCount) {
    const std::vector<LayoutCase> cases = {
        {{"A1"}, "A1"},
        {{"A1", "A2"}, "A1,\nA2 "},
        {{"A1", "A2", "A3"}, "A1, A2,\nA3"},
        {{"A1", "A2", "A3", "A4"}, "A1, A2,\nA3, A4 "},
        {{"A1", "A2", "A3", "A4", "A5"}, "A1, A2,\nA3, A4,\nA5 "},
        {{"A1", "A2", "A3", "A4", "A5", "A6"}, "A1, A2,\nA3, A4,\nA5, A6 "},
        {{}, ""},
        {{"A1", "A2", "A3", "A4", "A5", "A6", "A7"}, "A1A2A3A4A5A6A7"},
    };
    for (const LayoutCase& c : cases) EXPECT_EQ(LayoutCodonLines(c.codons), c.expected);
}

// The codons of a text, in their order, whatever the separators.
std::vector<std::string> CodonsIn(const std::string& text) {
    std::vector<std::string> codons;
    // Adding to i instead of subtracting from size() keeps the unsigned arithmetic from wrapping
    // on texts shorter than three characters.
    for (std::size_t i = 0; i + 3 <= text.size();) {
        // A capital starts a codon and the next two characters are taken unchecked. In "AUU,
        // AUC,\nAUA" the codons start at 0, 5 and 10. The cast is needed because isupper is
        // undefined for negative char values.
        if (std::isupper(static_cast<unsigned char>(text[i]))) {
            codons.push_back(text.substr(i, 3));
            i += 3;
        } else {
            ++i;
        }
    }
    return codons;
}

TEST_F(CatalogueTest, CodonStringsOfSingleCodonsStandAlone) {
    EXPECT_EQ(CreateCodonString(Get("Met"), 1), "AUG");
    // With one codon there is nothing to shuffle, so a quite different seed must not change the
    // text.
    EXPECT_EQ(CreateCodonString(Get("Trp"), 99), "UGG");
}

TEST_F(CatalogueTest, CodonStringIsAPermutationInTheLayoutOfItsCount) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        for (AminoAcid* aa : list) {
            const std::string text = CreateCodonString(*aa, seed);
            std::vector<std::string> shown = CodonsIn(text);
            // Laying out the extracted codons again must give the same text, which checks the
            // separators. It has to come before the sort, which loses the shown order.
            EXPECT_EQ(LayoutCodonLines(shown), text);
            std::sort(shown.begin(), shown.end());
            // A copy, so that sorting does not disturb the record used for the following seeds.
            std::vector<std::string> stored = aa->codons;
            std::sort(stored.begin(), stored.end());
            EXPECT_EQ(shown, stored) << aa->name << " seed " << seed;
        }
    }
    const std::string ile = CreateCodonString(Get("Ile"), 7);
    // Two codons and ", " take 3 + 2 + 3 = 8 characters, so the first line break follows at index
    // 8 whatever the shuffled order.
    EXPECT_EQ(ile.find(",\n"), 8u);
    EXPECT_NE(ile.back(), ' ');
    const std::string leu = CreateCodonString(Get("Leu"), 7);
    // Six codons fill three lines, which makes two breaks.
    EXPECT_EQ(std::count(leu.begin(), leu.end(), '\n'), 2);
    EXPECT_EQ(leu.back(), ' ');
}

TEST_F(CatalogueTest, CodonOrderFollowsTheSeed) {
    const AminoAcid& arg = Get("Arg");
    EXPECT_EQ(CreateCodonString(arg, 42), CreateCodonString(arg, 42));
    std::set<std::string> orders;
    for (std::uint32_t seed = 0; seed < 20; ++seed) orders.insert(CreateCodonString(arg, seed));
    EXPECT_GT(orders.size(), 10u);  // six codons have 720 orders
}

// One codon takes the singular heading, more take the plural, and two spaces precede each codon.
// GAG before GAA shows that the stored order is kept, neither sorted nor shuffled.
TEST_F(CatalogueTest, MenuCodonLineHasItsHeadingAndStoredOrder) {
    const std::string open = "<material=\"Thin\">";
    EXPECT_EQ(MenuThreeCodonString(Get("Met"), "Codon", "Codons"), open + "Codon:</font>  AUG");
    EXPECT_EQ(MenuThreeCodonString(Get("Asn"), "Codon", "Codons"), open + "Codons:</font>  AAU  AAC");
    EXPECT_EQ(MenuThreeCodonString(Get("Glu"), "Codon", "Codons"), open + "Codons:</font>  GAG  GAA");
}

}  // namespace
}  // namespace residue
