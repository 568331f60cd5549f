// The choice of a question's options over many seeded runs: what must always
// hold, what the selection and the question type change, and that the right
// answer's slot is uniformly random.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/AminoAcidCatalogue.h"
#include "quiz/OptionChoice.h"
#include "quiz/QuizParameters.h"
#include "records/QuickSelection.h"
#include "support/TestHost.h"

namespace residue::testing {
namespace {

// Holds a full catalogue, the two question lists and a seeded generator. Choose() reads the lists
// as they stand, so a test must call Select() or fill them by hand first, and must reseed the
// generator wherever a run has to be repeatable.
class OptionChoiceTest : public ::testing::Test {
protected:
    OptionChoiceTest() {
        catalogue.Build(scene);
        // These pointers lead into the catalogue's own records, so comparing addresses is enough
        // to tell amino acids apart. The position here also fixes the catalogue number: index 0 is
        // number 1.
        for (AminoAcid& aa : catalogue.records()) aminoAcids.push_back(&aa);
    }

    AminoAcid& Code(std::string_view code) { return ThreeLetterCodeToAminoAcid(aminoAcids, code); }
    // Numbers count from 1, as in the question lists. A record that is not in the vector would
    // give one more than its size, so pass only records taken from aminoAcids.
    int Number(const AminoAcid& aa) const {
        return static_cast<int>(std::find(aminoAcids.begin(), aminoAcids.end(), &aa) - aminoAcids.begin()) + 1;
    }

    // Selects exactly these catalogue numbers and builds the two lists.
    void Select(const std::vector<int>& numbers) {
        // Writes the flag of every record, not just of the listed ones, so a new selection fully
        // replaces the one before it.
        for (std::size_t i = 0; i < aminoAcids.size(); ++i)
            aminoAcids[i]->isToBeTested =
                std::find(numbers.begin(), numbers.end(), static_cast<int>(i) + 1) != numbers.end();
        lists = BuildQuestionLists(aminoAcids);
    }
    void SelectAll() {
        std::vector<int> all(20);
        for (int i = 0; i < 20; ++i) all[static_cast<std::size_t>(i)] = i + 1;
        Select(all);
    }
    // A table's selection: none listed means all twenty.
    void SelectOrAll(const std::vector<int>& numbers) {
        if (numbers.empty())
            SelectAll();
        else
            Select(numbers);
    }

    // The options when `asked` is the question (asked alone in the asking order).
    OptionChoice Choose(const AminoAcid& asked, std::string_view questionType, std::string_view answerType) {
        // With a single entry in the order and currentQuestionNum at 1, the asked amino acid is
        // certain to be the question. The order is a member, so its storage outlasts the call.
        order = {Number(asked)};
        return AssignMultipleChoiceOptions({.aminoAcids = aminoAcids,
                                            .questionList = lists.questionList,
                                            .notQuestionList = lists.notQuestionList,
                                            .questionListShuffled = order,
                                            .currentQuestionNum = 1,
                                            .numOfMCOptions = NumOfMCOptionsFor(answerType),
                                            .currentQuestionType = questionType,
                                            .currentAnswerType = answerType},
                                           random);
    }

    // Only the first count slots belong to the choice, so checks on the chosen options go through
    // here and not over the whole options array.
    static std::vector<AminoAcid*> Chosen(const OptionChoice& choice) {
        return {choice.options.begin(), choice.options.begin() + choice.count};
    }
    static bool Has(const OptionChoice& choice, const AminoAcid* aa) {
        const std::vector<AminoAcid*> chosen = Chosen(choice);
        return std::find(chosen.begin(), chosen.end(), aa) != chosen.end();
    }

    Scene scene;
    AminoAcidCatalogue catalogue;
    std::vector<AminoAcid*> aminoAcids;
    QuestionLists lists;
    std::vector<int> order;
    SeededRandom random;
};

TEST_F(OptionChoiceTest, OptionsAreDistinctWithExactlyOneRightAndTheSimilarNamesAmongThem) {
    struct Case {
        const char* what;
        std::vector<int> selected;
        const char* questionType;
        const char* answerType;
    };
    const std::vector<Case> cases = {
        {"all, names", {}, "Name", "Name"},
        {"all, structures", {}, "Name", "Structure"},
        {"three, codes", {2, 8, 18}, "Structure", "1Letter"},
        {"one, codons", {1}, "3Letter", "Codon"},
        {"five, names", {4, 9, 11, 15, 20}, "Codon", "Name"},
        {"all, side-chain question", {}, "Polarity", "Name"},
        {"two, side-chain question", {5, 8}, "Polarity", "Structure"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SelectOrAll(k.selected);
        const bool sideChainQuestion = std::string_view(k.questionType) == "Polarity";
        for (int run = 0; run < 300; ++run) {
            // Seeds 1 to 300 make a failing run repeatable. Within one run the questions share the
            // generator, so each question starts from the state that the one before it left.
            random.Reseed(static_cast<std::uint64_t>(run) + 1);
            for (const int number : lists.questionList) {
                AminoAcid& asked = *aminoAcids[static_cast<std::size_t>(number - 1)];
                const OptionChoice choice = Choose(asked, k.questionType, k.answerType);
                ASSERT_EQ(choice.count, NumOfMCOptionsFor(k.answerType));
                ASSERT_EQ(choice.question, &asked);
                const std::vector<AminoAcid*> chosen = Chosen(choice);
                const std::set<AminoAcid*> distinct(chosen.begin(), chosen.end());
                ASSERT_EQ(distinct.size(), chosen.size()) << asked.threeLetterAbr;
                // Being distinct does not prove that the asked one is present, so its count is
                // checked separately: exactly one, in whichever slot.
                ASSERT_EQ(std::count(chosen.begin(), chosen.end(), &asked), 1) << asked.threeLetterAbr;
                ASSERT_EQ(std::count(chosen.begin(), chosen.end(), nullptr), 0);
                // A similar name may be of the asked class, which a side-chain question must not
                // show a second time, so the two similar names are required for other question
                // types only.
                if (!sideChainQuestion) {
                    ASSERT_TRUE(Has(choice, asked.similarNames[0])) << asked.threeLetterAbr;
                    ASSERT_TRUE(Has(choice, asked.similarNames[1])) << asked.threeLetterAbr;
                }
            }
        }
    }
}

TEST_F(OptionChoiceTest, OneSelectedAminoAcidFillsSixOptionsFromTheReserve) {
    AminoAcid& ala = Code("Ala");
    Select({Number(ala)});
    // A set of sets ignores the slots: the same three extras in another order count as one result.
    std::set<std::set<std::string>> extras;
    for (int run = 0; run < 200; ++run) {
        random.Reseed(static_cast<std::uint64_t>(run) + 7);
        const OptionChoice choice = Choose(ala, "Name", "Name");
        ASSERT_EQ(choice.count, 6);
        EXPECT_TRUE(Has(choice, &ala));
        EXPECT_TRUE(Has(choice, &Code("Arg")));
        EXPECT_TRUE(Has(choice, &Code("Asp")));
        std::set<std::string> rest;
        for (AminoAcid* aa : Chosen(choice))
            if (aa != &ala && aa != &Code("Arg") && aa != &Code("Asp")) rest.insert(aa->threeLetterAbr);
        // Six options less Ala and its two similar names leave three. As a set, a size of 3 also
        // shows that the three are different.
        ASSERT_EQ(rest.size(), 3u);
        extras.insert(rest);
    }
    // The three others are drawn afresh, not always the same ones.
    EXPECT_GT(extras.size(), 50u);
}

TEST_F(OptionChoiceTest, StructureAnswersTakeTheFourthOptionFromTheSelection) {
    struct Case {
        const char* what;
        std::vector<int> selected;
    };
    const Case cases[] = {{"all twenty", {}}, {"ten", {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SelectOrAll(k.selected);
        // Gathered over all questions and runs of one selection, since a single question cannot
        // show its own amino acid as the fourth option.
        std::set<AminoAcid*> fourths;
        for (int run = 0; run < 200; ++run) {
            random.Reseed(static_cast<std::uint64_t>(run) + 3);
            for (const int number : lists.questionList) {
                AminoAcid& asked = *aminoAcids[static_cast<std::size_t>(number - 1)];
                const OptionChoice choice = Choose(asked, "Name", "Structure");
                ASSERT_EQ(choice.count, 4);
                for (AminoAcid* aa : Chosen(choice)) {
                    // Of four options, the asked one and its two similar names are passed over,
                    // which leaves the fourth. The similar names are skipped before the selection
                    // check because they may come from outside the selection.
                    if (aa == &asked || aa == asked.similarNames[0] || aa == asked.similarNames[1]) continue;
                    ASSERT_TRUE(aa->isToBeTested) << aa->threeLetterAbr << " for " << asked.threeLetterAbr;
                    fourths.insert(aa);
                }
            }
        }
        EXPECT_EQ(fourths.size(), lists.questionList.size());  // every selected one turns up
    }
}

TEST_F(OptionChoiceTest, SideChainQuestionOffersOnlyOtherClasses) {
    AminoAcid& gly = Code("Gly");
    SelectAll();
    for (int run = 0; run < 300; ++run) {
        random.Reseed(static_cast<std::uint64_t>(run) + 11);
        // Gly is nonpolar, so the five options beside it must all come from the other three
        // classes.
        const OptionChoice choice = Choose(gly, "Polarity", "Name");
        ASSERT_EQ(choice.count, 6);
        for (AminoAcid* aa : Chosen(choice)) {
            if (aa != &gly) {
                ASSERT_NE(aa->sideChainPolarity, "nonpolar") << aa->threeLetterAbr;
            }
        }
    }
    // With only nonpolar ones selected, the reserve fills up with other classes only.
    Select({Number(gly), Number(Code("Ala")), Number(Code("Val"))});
    // Here no selected amino acid except Gly itself may be shown, so all five wrong options have
    // to come from outside the selection.
    for (int run = 0; run < 50; ++run) {
        random.Reseed(static_cast<std::uint64_t>(run) + 3);
        const OptionChoice choice = Choose(gly, "Polarity", "Name");
        ASSERT_EQ(choice.count, 6);
        for (AminoAcid* aa : Chosen(choice)) {
            if (aa != &gly) {
                ASSERT_NE(aa->sideChainPolarity, "nonpolar") << aa->threeLetterAbr;
            }
        }
    }
}

// A side-chain question over part of the amino acids: whatever is selected,
// no option but the asked one shows the asked class, so tapping the right
// class is never judged wrong.
struct PartialSelection {
    // A row fills either codes or quick. When quick is set it decides and codes is not read.
    const char* name;
    std::vector<const char*> codes;    // the selection, or
    std::optional<QuickSelection> quick;  // a quick selection over the histories below
};

TEST_F(OptionChoiceTest, SideChainQuestionsOverAPartialSelectionOfferNoOtherOfTheAskedClass) {
    // Histories for Weakest: a mixed five below the rest (Ala, Arg, Asp, Phe, Ser).
    std::vector<std::string> histories(20, "1:1:1:1:1:1:1:1:1:1:");
    // Histories stand in the same order as aminoAcids, so the history of catalogue number n is at
    // index n - 1.
    for (const char* weak : {"Ala", "Arg", "Asp", "Phe", "Ser"})
        histories[static_cast<std::size_t>(Number(Code(weak)) - 1)] = "0:1:0:1:";
    const PartialSelection selections[] = {
        {"one amino acid", {"Phe"}, {}},
        {"another one", {"Lys"}, {}},
        {"part of a class", {"Ala", "Val"}, {}},
        {"nonpolar class", {}, QuickSelection::Nonpolar},
        {"polar class", {}, QuickSelection::Polar},
        {"acidic class", {}, QuickSelection::Acidic},
        {"basic class", {}, QuickSelection::Basic},
        {"a mixed few", {"Ala", "Gln", "Glu", "His", "Trp"}, {}},
        {"weakest", {}, QuickSelection::Weakest},
    };
    for (const PartialSelection& selection : selections) {
        std::vector<int> numbers;
        if (selection.quick) {
            // The picks are one flag per amino acid in catalogue order, so a true at index i
            // stands for number i + 1.
            const std::vector<bool> picks = QuickSelectionPicks(*selection.quick, aminoAcids, histories);
            for (std::size_t i = 0; i < picks.size(); ++i)
                if (picks[i]) numbers.push_back(static_cast<int>(i) + 1);
        } else {
            for (const char* code : selection.codes) numbers.push_back(Number(Code(code)));
        }
        // An empty selection would let the loops below pass without checking anything, and a full
        // one would not be partial, so both are ruled out first.
        ASSERT_FALSE(numbers.empty()) << selection.name;
        ASSERT_LT(numbers.size(), 20u) << selection.name;
        Select(numbers);
        for (const int number : numbers) {
            AminoAcid& asked = *aminoAcids[static_cast<std::size_t>(number - 1)];
            for (const char* answerType : {"Name", "Structure", "1Letter", "3Letter", "Codon"}) {
                for (int run = 0; run < 40; ++run) {
                    // Numbers run from 1 to 20 and so stay below 31, which gives every pair of run
                    // and number its own seed: run 2 with number 5 gives 67. The five answer types
                    // reuse the same seeds.
                    random.Reseed(static_cast<std::uint64_t>(run) * 31 + static_cast<std::uint64_t>(number));
                    const OptionChoice choice = Choose(asked, "Polarity", answerType);
                    ASSERT_EQ(choice.count, NumOfMCOptionsFor(answerType)) << selection.name;
                    ASSERT_TRUE(Has(choice, &asked));
                    for (AminoAcid* aa : Chosen(choice)) {
                        // The asked one is the only option allowed to show its class. Any other of
                        // that class would be a second right answer that is judged wrong.
                        if (aa == &asked) continue;
                        ASSERT_NE(aa->sideChainPolarity, asked.sideChainPolarity)
                            << selection.name << ": " << asked.threeLetterAbr << " asked with " << answerType
                            << " answers shows " << aa->threeLetterAbr << " of the same class";
                    }
                }
            }
        }
    }
}

TEST_F(OptionChoiceTest, SideChainAnswersStandInTheFixedClassOrder) {
    SelectAll();
    // The amino acid that stands for each class when the asked one belongs to another.
    const std::map<std::string, AminoAcid*> representative = {
        {"nonpolar", &Code("Ala")}, {"polar", &Code("Asn")}, {"acidic polar", &Code("Asp")},
        {"basic polar", &Code("Arg")}};
    for (AminoAcid* asked : aminoAcids) {
        // There is no reseeding here, because for side-chain answers the expected slots are fixed
        // and must not depend on the generator.
        const OptionChoice choice = Choose(*asked, "Name", "Polarity");
        ASSERT_EQ(choice.count, 4);
        for (std::size_t slot = 0; slot < 4; ++slot) {
            const std::string cls(kSideChainClassOrder[slot]);
            EXPECT_EQ(choice.options[slot]->sideChainPolarity, cls) << asked->threeLetterAbr;
            // The asked amino acid takes the slot of its own class and the representatives fill
            // the rest. For Tyr, which is polar, the slots hold Ala, Tyr, Asp and Arg.
            EXPECT_EQ(choice.options[slot], asked->sideChainPolarity == cls ? asked : representative.at(cls))
                << asked->threeLetterAbr << " slot " << slot + 1;
        }
    }
    // Pins polar to the second slot by index, independently of the order constant that the loop
    // reads.
    EXPECT_EQ(Choose(Code("Tyr"), "Name", "Polarity").options[1], &Code("Tyr"));
}

TEST_F(OptionChoiceTest, ClassRepresentatives) {
    struct Case {
        const char* answer;
        const char* cls;
        const char* expected;
    };
    const Case cases[] = {
        {"Tyr", "polar", "Tyr"},         {"Tyr", "nonpolar", "Ala"}, {"Gly", "acidic polar", "Asp"},
        {"Glu", "basic polar", "Arg"},   {"Lys", "basic polar", "Lys"}, {"Ser", "hydrophobic", "Ala"},
    };
    // Compares addresses, so the very record from the catalogue must come back. An answer of the
    // class stands for itself, and a class name outside the four falls back to Ala.
    for (const Case& k : cases)
        EXPECT_EQ(&GetAminoAcidForMCpolarity(aminoAcids, Code(k.answer), k.cls), &Code(k.expected))
            << k.answer << " as " << k.cls;
}

// Chi-square over the slot holding the right answer: 5 (or 3) degrees of
// freedom, bounded at the 0.1 % level, for a fixed set of seeds.
TEST_F(OptionChoiceTest, TheRightAnswersSlotIsUniform) {
    SelectAll();
    struct Case {
        const char* answerType;
        int slots;
        double bound;
    };
    // Each row makes 300 runs of 20 questions, 6000 choices, so 1000 right answers are expected
    // per slot out of six and 1500 out of four.
    const Case cases[] = {{"Name", 6, 20.52}, {"Structure", 4, 16.27}};
    for (const Case& k : cases) {
        std::vector<int> counts(static_cast<std::size_t>(k.slots));
        int total = 0;
        for (int run = 0; run < 300; ++run) {
            // The seeds are fixed, so the statistic is the same on each run of the test and cannot
            // fail by chance now and then.
            random.Reseed(static_cast<std::uint64_t>(run) + 1000);
            for (AminoAcid* asked : aminoAcids) {
                const OptionChoice choice = Choose(*asked, "Name", k.answerType);
                const auto slot = std::find(choice.options.begin(), choice.options.end(), asked) - choice.options.begin();
                ++counts[static_cast<std::size_t>(slot)];
                ++total;
            }
        }
        const double expected = static_cast<double>(total) / k.slots;
        double chiSquare = 0;
        // Each slot adds its squared distance from the expected count, divided by that count. With
        // 1000 expected, slots at 1040 and 960 add 1.6 each, far below the bound of 20.52.
        for (int c : counts) chiSquare += (c - expected) * (c - expected) / expected;
        EXPECT_LT(chiSquare, k.bound) << k.answerType;
    }
}

// Lists that overlap (as the demonstration's fixed order and the stored
// selection can) still never show one amino acid twice.
TEST_F(OptionChoiceTest, OverlappingListsNeverDoubleAnOption) {
    AminoAcid& ala = Code("Ala");
    // The lists are set by hand, past Select(), so that Ala stands in both: alone in the first and
    // again among all twenty in the second.
    lists.questionList = {Number(ala)};
    lists.notQuestionList = {};
    for (int n = 1; n <= 20; ++n) lists.notQuestionList.push_back(n);
    for (int run = 0; run < 200; ++run) {
        random.Reseed(static_cast<std::uint64_t>(run) + 5);
        const OptionChoice choice = Choose(ala, "Name", "Name");
        ASSERT_EQ(choice.count, 6);
        const std::vector<AminoAcid*> chosen = Chosen(choice);
        ASSERT_EQ(std::set<AminoAcid*>(chosen.begin(), chosen.end()).size(), 6u);
    }
}

TEST_F(OptionChoiceTest, NothingIsChosenWithoutAQuestionOrForAnOddCount) {
    SelectAll();
    // Two questions in the order make 1 and 2 the valid question numbers, so 0 and 3 lie just
    // outside on either side.
    order = {1, 2};
    // Built directly because Choose() always asks question 1 and derives the option count from the
    // answer type.
    OptionChoiceInput input{.aminoAcids = aminoAcids,
                            .questionList = lists.questionList,
                            .notQuestionList = lists.notQuestionList,
                            .questionListShuffled = order,
                            .currentQuestionNum = 1,
                            .numOfMCOptions = 6,
                            .currentQuestionType = "Name",
                            .currentAnswerType = "Name"};
    // The unchanged input must work first. Only then do the zero counts below show that the
    // changed field was the cause.
    EXPECT_EQ(AssignMultipleChoiceOptions(input, random).count, 6);
    for (const int questionNum : {0, 3}) {
        input.currentQuestionNum = questionNum;
        EXPECT_EQ(AssignMultipleChoiceOptions(input, random).count, 0) << questionNum;
    }
    // Goes back to a valid question number, so that the option count of 5 is the only thing left
    // to refuse.
    input.currentQuestionNum = 2;
    input.numOfMCOptions = 5;
    EXPECT_EQ(AssignMultipleChoiceOptions(input, random).count, 0);
}

}  // namespace
}  // namespace residue::testing
