// The properties round's questions: every question that can be made, for
// every kind, every subject and many draws of its other options, has four
// different options, exactly one of them right (judged from the fact table
// alone), and none that a book might count right or that is neutral; a
// round mixes kinds and asks no card twice.

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "facts/PropertyQuestions.h"

namespace residue {
namespace {

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed) : engine_(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }
    std::uint32_t FreshSeed() override { return static_cast<std::uint32_t>(engine_()); }

private:
    std::mt19937 engine_;
};

TEST(PropertyQuestions, EveryQuestionHasFourOptionsAndExactlyOneRight) {
    SeededRandom random(7);
    int made = 0;
    for (const PropertyKind& kind : PropertyKinds()) {
        const std::vector<std::size_t> subjects = SubjectsOf(kind);
        EXPECT_FALSE(subjects.empty()) << kind.key;
        for (std::size_t subject : subjects) {
            for (int draw = 0; draw < 60; ++draw) {
                const PropertyQuestion q = MakePropertyQuestion(kind, subject, random);
                ++made;
                const std::set<std::size_t> distinct(q.options.begin(), q.options.end());
                ASSERT_EQ(distinct.size(), kPropertyOptionCount) << kind.key << " " << subject;
                ASSERT_TRUE(distinct.contains(subject)) << kind.key;
                int right = 0;
                for (std::size_t option : q.options) {
                    if (IsRightOption(q, option)) ++right;
                    EXPECT_FALSE(IsDoubtfulOption(q, option)) << kind.key << " shows " << option;
                }
                ASSERT_EQ(right, 1) << kind.key << " about " << subject;
                ASSERT_TRUE(IsRightOption(q, subject));
                // Values shown as options all differ.
                std::set<int> shown;
                for (std::size_t option : q.options) {
                    if (q.shows == OptionShows::Charge) shown.insert(static_cast<int>(kAminoAcidFacts[option].chargeAtPh74));
                    if (q.shows == OptionShows::Pka) shown.insert(kAminoAcidFacts[option].sideChainPkaHundredths);
                }
                if (q.shows != OptionShows::Name) {
                    EXPECT_EQ(shown.size(), kPropertyOptionCount) << kind.key;
                }
            }
        }
    }
    EXPECT_GT(made, 5000);
}

TEST(PropertyQuestions, KindsAskWhatTheTableSays) {
    EXPECT_EQ(SubjectsOf(*FindPropertyKind("imino")), (std::vector<std::size_t>{14}));  // proline
    EXPECT_EQ(SubjectsOf(*FindPropertyKind("pKa")).size(), 7u);
    EXPECT_EQ(SubjectsOf(*FindPropertyKind("charge")).size(), 20u);
    EXPECT_EQ(SubjectsOf(*FindPropertyKind("helixBreaks")).size(), 4u);
    // Histidine's ring is not asked as aromatic, nor offered as not aromatic.
    const std::vector<std::size_t> aromatic = SubjectsOf(*FindPropertyKind("aromatic"));
    EXPECT_EQ(std::count(aromatic.begin(), aromatic.end(), 8u), 0);
    EXPECT_EQ(FindPropertyKind("nothing"), nullptr);
}

TEST(PropertyQuestions, ARoundMixesKindsAndAsksNoCardTwice) {
    SeededRandom random(11);
    const std::vector<PropertyQuestion> round = MakePropertyRound(10, random);
    ASSERT_EQ(round.size(), 10u);
    std::set<std::pair<std::string_view, std::size_t>> cards;
    std::set<std::string_view> kinds;
    for (const PropertyQuestion& q : round) {
        EXPECT_TRUE(cards.emplace(q.kind->key, q.subject).second);
        kinds.insert(q.kind->key);
    }
    EXPECT_EQ(kinds.size(), 10u);  // ten kinds, one question each, while kinds last
    // More questions than cards: every card once, then the round ends.
    std::size_t allCards = 0;
    for (const PropertyKind& kind : PropertyKinds()) allCards += SubjectsOf(kind).size();
    EXPECT_EQ(MakePropertyRound(10000, random).size(), allCards);
}

}  // namespace
}  // namespace residue
