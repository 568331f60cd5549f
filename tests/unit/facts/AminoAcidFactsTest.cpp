// The fact table against a second copy of the published tables, typed here
// separately and in another layout (one-letter codes, decimal text, each
// scale in its own order), so that a slip in either copy is caught.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>

#include "facts/AminoAcidFacts.h"

namespace residue {
namespace {

// Hundredths or tenths from decimal text such as "-3.5" or "12.48".
int Scaled(const std::string& decimal, int places) {
    std::istringstream in(decimal);
    // Starts at zero because reading from empty text leaves the variable as it was.
    double value = 0.0;
    in >> value;
    double scale = 1.0;
    for (int i = 0; i < places; ++i) scale *= 10.0;
    // The cast drops the fraction, so half a unit is first added away from zero to round to the
    // nearest. "-3.5" with one place becomes -35, then -35.5, then -35; a product a hair under 142
    // still gives 142 and not 141.
    return static_cast<int>(value * scale + (value < 0 ? -0.5 : 0.5));
}

// Finds the letter in kAminoAcidTable and returns the row of kAminoAcidFacts at the same index, so
// both tables must keep the same order.
const AminoAcidFacts& FactsOfLetter(char oneLetter) {
    for (std::size_t i = 0; i < kAminoAcidCount; ++i)
        if (kAminoAcidTable[i].oneLetter[0] == oneLetter) return kAminoAcidFacts[i];
    // ADD_FAILURE marks the test failed but lets it go on. The fatal assertions cannot be used in
    // a function that returns a value, so the first row is returned just to have something to
    // refer to.
    ADD_FAILURE() << "no amino acid " << oneLetter;
    return kAminoAcidFacts[0];
}

// The hydropathy scale as it is usually printed: most hydrophobic first.
constexpr const char* kHydropathyScale =
    "I 4.5  V 4.2  L 3.8  F 2.8  C 2.5  M 1.9  A 1.8  G -0.4  T -0.7  S -0.8 "
    "W -0.9  Y -1.3  P -1.6  H -3.2  E -3.5  Q -3.5  D -3.5  N -3.5  K -3.9  R -4.5";

TEST(AminoAcidFacts, HydropathyMatchesTheScaleTypedSeparately) {
    std::istringstream in(kHydropathyScale);
    char letter = 0;
    std::string value;
    std::set<char> seen;
    // Extraction skips any run of spaces, so the uneven gaps in the text do not matter. An entry
    // that cannot be read ends the loop early, which the count after it reveals.
    while (in >> letter >> value) {
        seen.insert(letter);
        EXPECT_EQ(FactsOfLetter(letter).hydropathyTenths, Scaled(value, 1)) << letter;
    }
    // A set counts a repeated letter once, so a row typed twice cannot hide one left out.
    EXPECT_EQ(seen.size(), kAminoAcidCount);
}

// The conformational parameters, one line per amino acid in alphabetical
// order of the one-letter code: P(alpha), P(beta), P(turn).
constexpr const char* kConformationalParameters = R"(
A 1.42 0.83 0.66
C 0.70 1.19 1.19
D 1.01 0.54 1.46
E 1.51 0.37 0.74
F 1.13 1.38 0.60
G 0.57 0.75 1.56
H 1.00 0.87 0.95
I 1.08 1.60 0.47
K 1.14 0.74 1.01
L 1.21 1.30 0.59
M 1.45 1.05 0.60
N 0.67 0.89 1.56
P 0.57 0.55 1.52
Q 1.11 1.10 0.98
R 0.98 0.93 0.95
S 0.77 0.75 1.43
T 0.83 1.19 0.96
V 1.06 1.70 0.50
W 1.08 1.37 0.96
Y 0.69 1.47 1.14
)";

TEST(AminoAcidFacts, PropensitiesMatchTheParametersTypedSeparately) {
    std::istringstream in(kConformationalParameters);
    char letter = 0;
    std::string helix, sheet, turn;
    std::set<char> seen;
    // Each pass takes one row of four fields, line breaks counting as blanks: "A 1.42 0.83 0.66"
    // must match 142, 83 and 66.
    while (in >> letter >> helix >> sheet >> turn) {
        seen.insert(letter);
        const AminoAcidFacts& facts = FactsOfLetter(letter);
        EXPECT_EQ(facts.helixHundredths, Scaled(helix, 2)) << letter;
        EXPECT_EQ(facts.sheetHundredths, Scaled(sheet, 2)) << letter;
        EXPECT_EQ(facts.turnHundredths, Scaled(turn, 2)) << letter;
    }
    EXPECT_EQ(seen.size(), kAminoAcidCount);
}

TEST(AminoAcidFacts, SideChainPkaMatchesTheTextbookColumnAndOnlySevenIonise) {
    // Holds just the side chains that ionise; a letter absent here is expected to have none.
    const std::map<char, std::string> pKR{{'D', "3.65"},  {'E', "4.25"},  {'H', "6.00"}, {'C', "8.18"},
                                          {'Y', "10.07"}, {'K', "10.53"}, {'R', "12.48"}};
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
        const char letter = kAminoAcidTable[i].oneLetter[0];
        const auto it = pKR.find(letter);
        // Zero in the fact table means no side-chain pKa, so it is what absent letters must hold;
        // "10.07" must be stored as 1007.
        EXPECT_EQ(kAminoAcidFacts[i].sideChainPkaHundredths, it == pKR.end() ? 0 : Scaled(it->second, 2)) << letter;
        EXPECT_EQ(IsIonisable(kAminoAcidFacts[i]), it != pKR.end()) << letter;
    }
}

TEST(AminoAcidFacts, ChargeAtPhSevenPointFourIsAsTextbooksGiveIt) {
    // Cysteine and tyrosine ionise too but are left out: their pKa values, 8.18 and 10.07, lie
    // above 7.4, so they are expected as None.
    const std::map<char, Charge> charged{{'K', Charge::Positive},
                                         {'R', Charge::Positive},
                                         {'D', Charge::Negative},
                                         {'E', Charge::Negative},
                                         {'H', Charge::MostlyNonePartlyPositive}};
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
        const char letter = kAminoAcidTable[i].oneLetter[0];
        const auto it = charged.find(letter);
        EXPECT_EQ(kAminoAcidFacts[i].chargeAtPh74, it == charged.end() ? Charge::None : it->second) << letter;
    }
}

TEST(AminoAcidFacts, ChemicalGroupsHoldExactlyTheirMembers) {
    // Each string is a set of one-letter codes, in no particular order.
    struct GroupMembers {
        ChemicalGroup group;
        std::string certain;
        std::string debated;
    };
    const GroupMembers groups[] = {
        {kAliphatic, "AVLI", "GPM"}, {kAromatic, "FWY", "H"}, {kSulfurContaining, "CM", ""},
        {kHydroxyl, "STY", ""},      {kAmide, "NQ", ""},      {kBranchedChain, "ILV", ""},
        {kImino, "P", ""},           {kSmallest, "G", ""},    {kLargest, "W", ""},
    };
    // Every group is tried on every amino acid, so a member too many fails as surely as one
    // missing. The mask looks at one group's bit at a time, since an amino acid may be in several:
    // V is both aliphatic and branched-chain.
    for (const GroupMembers& members : groups) {
        for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
            const char letter = kAminoAcidTable[i].oneLetter[0];
            const AminoAcidFacts& facts = kAminoAcidFacts[i];
            EXPECT_EQ((facts.groups & members.group) != 0, members.certain.find(letter) != std::string::npos)
                << letter << " group " << members.group;
            // Debated members sit in a field of their own: H must have the aromatic bit here and
            // not in groups.
            EXPECT_EQ((facts.sometimesGroups & members.group) != 0,
                      members.debated.find(letter) != std::string::npos)
                << letter << " debated group " << members.group;
        }
    }
}

TEST(AminoAcidFacts, PropensitiesReadAsFormersNeutralOrBreakers) {
    struct Readings {
        SecondaryStructure structure;
        std::string favours;
        std::string breaks;
    };
    // By the parameters above, the lowest figure listed as favouring is 1.05 (M in sheet) and the
    // highest left neutral 1.01; the lowest neutral is 0.70 (C in helix) and the highest breaker
    // 0.69 (Y in helix). Moving a threshold past one of these changes a reading.
    const Readings readings[] = {
        {SecondaryStructure::Helix, "EMALKFQWIV", "NYPG"},
        {SecondaryStructure::Sheet, "VIYFWLCTQM", "PDE"},
        {SecondaryStructure::Turn, "NGPDSCY", "AMFLVI"},
    };
    for (const Readings& r : readings) {
        for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
            const char letter = kAminoAcidTable[i].oneLetter[0];
            // A letter in neither string is expected to be neutral, so the lists need not name all
            // twenty.
            const PropensityReading expected = r.favours.find(letter) != std::string::npos ? PropensityReading::Favours
                                               : r.breaks.find(letter) != std::string::npos ? PropensityReading::Breaks
                                                                                           : PropensityReading::Neutral;
            EXPECT_EQ(ReadingOf(PropensityOf(kAminoAcidFacts[i], r.structure)), expected) << letter;
        }
    }
}

}  // namespace
}  // namespace residue
