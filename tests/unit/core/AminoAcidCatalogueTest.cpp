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

// One row of the reference table. The similar entries are three-letter codes, compared through the
// pointers the catalogue holds, and pI is the text form with two decimals. The value in ess is 0,
// 1 or 2, so it can't be treated as a yes or no.
struct ExpectedRow {
    const char* name;
    const char* three;
    const char* one;
    int ess;
    const char* polarity;
    const char* pI;
    std::vector<std::string> codons;
    const char* similar1;
    const char* similar2;
};

// Row order is part of the test: row i is compared with catalogue entry i, and the order of the
// codons within a row counts too. Inserting a row shifts the fixed indices used further down, 0
// for Alanine and 19 for Valine.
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

// Builds a fresh scene and catalogue for each test. The list holds pointers to the catalogue's own
// records, so identity can be tested by comparing addresses.
class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A scene with the pictures and tiles the catalogue takes over.
        for (const ExpectedRow& row : kExpected) {
            // Made a std::string because two character pointers can't be joined with +.
            const std::string code = row.three;
            scene.AddSprite({"img" + code, {600, 600}, "png:structures/" + code + ".png"});
            scene.CreateObject("m3_" + code, nullptr);
            scene.CreateObject("m4_" + code, nullptr);
        }
        // Comes after the loop, since the built records are expected to refer to the sprites and
        // objects made there.
        catalogue.Build(scene);
        // Taken by reference; a copy in the loop variable would leave the list with dangling
        // pointers.
        for (AminoAcid& aa : catalogue.records()) list.push_back(&aa);
    }
    AminoAcid& Get(const char* code) { return ThreeLetterCodeToAminoAcid(list, code); }

    Scene scene;
    AminoAcidCatalogue catalogue;
    std::vector<AminoAcid*> list;
};

TEST_F(CatalogueTest, EveryRowAsBuilt) {
    // Fatal on a mismatch, since the loop uses one index for both tables.
    ASSERT_EQ(kAminoAcidCount, kExpected.size());
    for (std::size_t i = 0; i < kExpected.size(); ++i) {
        const ExpectedRow& row = kExpected[i];
        const AminoAcid& aa = catalogue[i];
        // Adds the row's name to any failure below, which would otherwise not say which amino acid
        // it concerns.
        SCOPED_TRACE(row.name);
        EXPECT_EQ(aa.name, row.name);
        EXPECT_EQ(aa.threeLetterAbr, row.three);
        EXPECT_EQ(aa.oneLetterAbr, row.one);
        EXPECT_EQ(aa.isEssential, row.ess);
        EXPECT_EQ(aa.sideChainPolarity, row.polarity);
        EXPECT_EQ(aa.isoelectricPoint.ToString(), row.pI);
        EXPECT_EQ(aa.codons, row.codons);
        // Fatal, because the pointers are dereferenced just below.
        ASSERT_NE(aa.similarNames[0], nullptr);
        ASSERT_NE(aa.similarNames[1], nullptr);
        EXPECT_EQ(aa.similarNames[0]->threeLetterAbr, row.similar1);
        EXPECT_EQ(aa.similarNames[1]->threeLetterAbr, row.similar2);
        // The constructor's scene references and the fresh per-run fields.
        EXPECT_EQ(aa.image, scene.FindSprite(std::string("img") + row.three));
        // The comparison before this would also hold if both sides were kNoSprite, so a real
        // sprite is asked for separately.
        EXPECT_NE(aa.image, kNoSprite);
        EXPECT_EQ(aa.button, scene.Find(std::string("m3_") + row.three));
        EXPECT_EQ(aa.endButton, scene.Find(std::string("m4_") + row.three));
        EXPECT_TRUE(aa.isToBeTested);
        EXPECT_FALSE(aa.mostRecentlyCorrect);
        EXPECT_EQ(aa.mostRecentQuestionNum, 0);
        EXPECT_EQ(aa.fractionCorrect, 0.0f);
    }
}

// The two similar entries must differ from each other and from their owner, and must be records of
// this catalogue rather than copies.
TEST_F(CatalogueTest, SimilarNamesPointIntoTheCatalogueAndNeverAtThemselves) {
    for (AminoAcid& aa : catalogue.records()) {
        EXPECT_NE(aa.similarNames[0], aa.similarNames[1]);
        for (AminoAcid* other : aa.similarNames) {
            EXPECT_NE(other, &aa);
            EXPECT_NE(std::find(list.begin(), list.end(), other), list.end());
        }
    }
}

// The number held is in hundredths, so 760 is 7.60. The value 5 checks that the decimals are
// padded with a zero: 0.05, not 0.5.
TEST(IsoelectricPointTest, KeepsTwoDecimalPlacesExactly) {
    EXPECT_EQ((IsoelectricPoint{760}).ToString(), "7.60");
    EXPECT_EQ((IsoelectricPoint{600}).ToString(), "6.00");
    EXPECT_EQ((IsoelectricPoint{1076}).ToString(), "10.76");
    EXPECT_EQ((IsoelectricPoint{5}).ToString(), "0.05");
}

// Case counts: TRP doesn't find Trp and yields the first record. Comparing addresses shows that
// the look-up returns the record itself, and that an unknown code gives a usable reference instead
// of an error.
TEST_F(CatalogueTest, ThreeLetterLookUpIsExactWithAlanineAsFallback) {
    EXPECT_EQ(Get("Trp").name, "Tryptophan");
    EXPECT_EQ(&Get("TRP"), &catalogue[0]);
    EXPECT_EQ(&Get(""), &catalogue[0]);
    EXPECT_EQ(&Get("Val"), &catalogue[19]);
}

// Codons in balanced lines: equally many on every line (the first ones one
// more), never one alone on a line below fuller ones, joined within a line by
// no-break spaces.
struct LayoutCase {
    // Here lines is the number asked for; the expected text may have fewer when that number can't
    // be balanced.
    std::vector<std::string> codons;
    int lines;
    std::string expected;
};

// A macro rather than a constant, so that it joins with the string literals beside it at compile
// time.
#define NBSP "\u00A0"

// Five codons in three lines would fall as 2, 2, 1 and six in four as 2, 2, 1, 1, so both go on
// one line, as does a request for zero lines. Three in three is allowed, because there no line is
// fuller than another. The comma stays at the end of a line before the break.
TEST(CodonLayoutTest, BalancedLinesJoinedByNoBreakSpaces) {
    const std::vector<LayoutCase> cases = {
        {{"A1"}, 1, "A1"},
        {{"A1", "A2"}, 1, "A1," NBSP "A2"},
        {{"A1", "A2"}, 2, "A1,\nA2"},
        {{"A1", "A2", "A3"}, 1, "A1," NBSP "A2," NBSP "A3"},
        {{"A1", "A2", "A3"}, 3, "A1,\nA2,\nA3"},
        // Three in two lines would leave one alone: one line instead.
        {{"A1", "A2", "A3"}, 2, "A1," NBSP "A2," NBSP "A3"},
        {{"A1", "A2", "A3", "A4"}, 2, "A1," NBSP "A2,\nA3," NBSP "A4"},
        {{"A1", "A2", "A3", "A4", "A5"}, 2, "A1," NBSP "A2," NBSP "A3,\nA4," NBSP "A5"},
        {{"A1", "A2", "A3", "A4", "A5"}, 3, "A1," NBSP "A2," NBSP "A3," NBSP "A4," NBSP "A5"},
        {{"A1", "A2", "A3", "A4", "A5", "A6"}, 2, "A1," NBSP "A2," NBSP "A3,\nA4," NBSP "A5," NBSP "A6"},
        {{"A1", "A2", "A3", "A4", "A5", "A6"}, 3, "A1," NBSP "A2,\nA3," NBSP "A4,\nA5," NBSP "A6"},
        {{"A1", "A2", "A3", "A4", "A5", "A6"}, 4, "A1," NBSP "A2," NBSP "A3," NBSP "A4," NBSP "A5," NBSP "A6"},
        {{}, 1, ""},
        {{"A1", "A2"}, 0, "A1," NBSP "A2"},
    };
    for (const LayoutCase& c : cases) EXPECT_EQ(LayoutCodonLines(c.codons, c.lines), c.expected) << c.lines;
}

// Goes through the combinations of one to six codons and lines, leaving out those the balance
// check refuses, and counts what really stands on each line. This ties the check and the layout
// together: a count that is accepted must come out with exactly that many lines.
TEST(CodonLayoutTest, NoCountIsEverSplitToLeaveOneCodonAlone) {
    for (std::size_t count = 1; count <= 6; ++count) {
        for (int lines = 1; lines <= 6; ++lines) {
            if (!IsBalancedCodonLineCount(count, lines)) continue;
            std::vector<std::string> codons(count, "ACG");
            const std::string text = LayoutCodonLines(codons, lines);
            std::vector<std::size_t> perLine{0};
            for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
                // All codons are the same text, and ACG can't overlap itself, so each match is one
                // codon.
                if (text.compare(i, 3, "ACG") == 0) ++perLine.back();
                if (text[i] == '\n') perLine.push_back(0);
            }
            ASSERT_EQ(perLine.size(), static_cast<std::size_t>(lines)) << count << " in " << lines;
            const auto [fewest, most] = std::minmax_element(perLine.begin(), perLine.end());
            // The larger count comes first, so this unsigned subtraction can't wrap.
            EXPECT_LE(*most - *fewest, 1u) << count << " in " << lines;
            // One codon a line is fine while that holds for all lines; once a line has two, none
            // may have fewer.
            if (*most > 1) {
                EXPECT_GE(*fewest, 2u) << count << " in " << lines;
            }
        }
    }
}

// The shape of the box decides: the six options' narrow cards take six codons
// in three lines of two, four in two of two and three stacked; the wide
// question box takes six in two or three lines; two codons stand on one line.
TEST(CodonLayoutTest, TheLineCountFollowsTheShapeOfTheBox) {
    struct BoxCase {
        std::size_t count;
        Vec2 box;
        float largest;
        int lines;
    };
    // Six codons get three lines in the 327 x 250 and the 588 x 588 box, but one in the flat 1040
    // x 80 box.
    const BoxCase cases[] = {
        {6, {327, 250}, 68, 3}, {4, {327, 250}, 68, 2}, {3, {327, 250}, 68, 3}, {2, {327, 250}, 68, 1},
        {1, {327, 250}, 68, 1}, {6, {1040, 80}, 56, 1}, {4, {1040, 80}, 56, 1}, {6, {588, 588}, 98, 3},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(CodonLinesFor(c.count, c.box, c.largest), c.lines) << c.count << " in " << c.box.x << " x " << c.box.y;
        // The chosen count must also pass the balance check, or the layout would fall back to a
        // single line and the choice would have no effect.
        EXPECT_TRUE(IsBalancedCodonLineCount(c.count, c.lines));
    }
}

// The codons of a text, in their order, whatever the separators.
std::vector<std::string> CodonsIn(const std::string& text) {
    // Takes three characters at each upper-case letter, so the text must hold no capitals besides
    // the codons; a heading has to be cut off first.
    std::vector<std::string> codons;
    for (std::size_t i = 0; i + 3 <= text.size();) {
        // The cast is needed because the bytes of a no-break space may be negative as plain char,
        // which isupper must not be given.
        if (std::isupper(static_cast<unsigned char>(text[i]))) {
            codons.push_back(text.substr(i, 3));
            i += 3;
        } else {
            ++i;
        }
    }
    return codons;
}

// With one codon neither the seed nor the number of lines can show: there is nothing to shuffle,
// separate or break.
TEST_F(CatalogueTest, CodonStringsOfSingleCodonsStandAlone) {
    EXPECT_EQ(CreateCodonString(Get("Met"), 1, 1), "AUG");
    EXPECT_EQ(CreateCodonString(Get("Trp"), 99, 3), "UGG");
}

TEST_F(CatalogueTest, CodonStringIsAPermutationInTheLayoutOfItsLines) {
    for (std::uint32_t seed = 0; seed < 50; ++seed) {
        for (AminoAcid* aa : list) {
            for (int lines : {1, 2, 3}) {
                const std::string text = CreateCodonString(*aa, seed, lines);
                std::vector<std::string> shown = CodonsIn(text);
                // Laying out the codons just read must give the same text again, which checks the
                // separators and breaks without knowing the shuffled order. It has to come before
                // the sort, which destroys that order.
                EXPECT_EQ(LayoutCodonLines(shown, lines), text);
                std::sort(shown.begin(), shown.end());
                // A copy, so that sorting leaves the catalogue's stored order alone for the seeds
                // still to come.
                std::vector<std::string> stored = aa->codons;
                std::sort(stored.begin(), stored.end());
                EXPECT_EQ(shown, stored) << aa->name << " seed " << seed;
            }
        }
    }
    const std::string leu = CreateCodonString(Get("Leu"), 7, 3);
    EXPECT_EQ(std::count(leu.begin(), leu.end(), '\n'), 2);
    EXPECT_NE(leu.back(), ' ');
    // An ordinary space would let the text wrap in the middle of a line and undo the balance.
    EXPECT_EQ(leu.find(' '), std::string::npos);
}

// The same seed must give the same text again, so a question can be redrawn unchanged. Different
// seeds may coincide now and then, which is why more than 10 orders out of 20 seeds are enough.
TEST_F(CatalogueTest, CodonOrderFollowsTheSeed) {
    const AminoAcid& arg = Get("Arg");
    EXPECT_EQ(CreateCodonString(arg, 42, 3), CreateCodonString(arg, 42, 3));
    std::set<std::string> orders;
    for (std::uint32_t seed = 0; seed < 20; ++seed) orders.insert(CreateCodonString(arg, seed, 3));
    EXPECT_GT(orders.size(), 10u);  // six codons have 720 orders
}

// One line with no place to break: a long line shrinks instead of leaving a codon alone.
TEST_F(CatalogueTest, MenuCodonLineHasItsHeadingAndStoredOrderAndNoBreak) {
    const std::string open = "<material=\"Thin\">";
    // The heading follows the number of codons: the first word for a single one, the second for
    // several. Two no-break spaces stand after the heading and between codons, with no commas.
    EXPECT_EQ(MenuThreeCodonString(Get("Met"), "Codon", "Codons"), open + "Codon:</font>" NBSP NBSP "AUG");
    EXPECT_EQ(MenuThreeCodonString(Get("Asn"), "Codon", "Codons"),
              open + "Codons:</font>" NBSP NBSP "AAU" NBSP NBSP "AAC");
    const std::string leu = MenuThreeCodonString(Get("Leu"), "Codon", "Codons");
    EXPECT_EQ(leu.find(' '), std::string::npos);
    // Cut at the closing tag because the capitals in the opening tag and the heading would
    // otherwise be read as codons.
    EXPECT_EQ(CodonsIn(leu.substr(leu.find("</font>"))).size(), 6u);
}

}  // namespace
}  // namespace residue
