// The study deck: its two orders, turning around the deck by arrows, keys and
// swipes, a covered fact shown by a tap or Space and covered again on the
// next card, the order switched under the card shown, the history of the
// pair last chosen, and the card's properties in the current language.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "unit/core/ControllerFixture.h"
#include "core/ScreenNumbers.h"
#include "facts/FactTexts.h"
#include "i18n/LanguageTable.h"
#include "i18n/SourceTexts.h"
#include "study/StudyDeckOrder.h"

namespace residue::testing {
namespace {

TEST(StudyDeckOrder, BothOrdersHoldEveryCardOnceAndTheClassOrderGroupsTheClasses) {
    // Catalogue order is the table's own order, so the card at place i is table index i.
    const auto catalogue = DeckCards(DeckOrder::Catalogue);
    for (std::size_t i = 0; i < catalogue.size(); ++i) EXPECT_EQ(catalogue[i], i);

    const auto byClass = DeckCards(DeckOrder::SideChainClass);
    // A set drops repeats, so a size of kAminoAcidCount means that many different cards are in the
    // order.
    EXPECT_EQ(std::set<std::size_t>(byClass.begin(), byClass.end()).size(), kAminoAcidCount);
    std::string classes;
    for (std::size_t index : byClass) {
        const std::string_view cls = kAminoAcidTable[index].sideChainClass;
        // A letter is added only where the class changes, so a class split into two runs would
        // show up twice, as in "npnab". First letters are enough because the four class names
        // start differently.
        if (classes.empty() || classes.back() != cls.front()) classes += cls.front();
    }
    EXPECT_EQ(classes, "npab");  // nonpolar, polar, acidic, basic: each in one run
    EXPECT_EQ(kAminoAcidTable[byClass.front()].threeLetter, "Ala");
    EXPECT_EQ(kAminoAcidTable[byClass.back()].threeLetter, "Lys");
    // PlaceOfCard has to undo DeckCards: the order read at a card's place must give back that same
    // card.
    for (std::size_t index = 0; index < kAminoAcidCount; ++index)
        EXPECT_EQ(byClass[PlaceOfCard(DeckOrder::SideChainClass, index)], index);
}

TEST(StudyDeckOrder, TurningGoesAroundTheDeck) {
    EXPECT_EQ(TurnedPlace(0, 1), 1u);
    EXPECT_EQ(TurnedPlace(19, 1), 0u);
    EXPECT_EQ(TurnedPlace(0, -1), 19u);
    // 5 - 25 = -20 lies a whole round below place 0. The % operator keeps the sign of a negative
    // left side, so places below 0 need their own handling to land in 0 to 19, as -1 does on 19
    // above.
    EXPECT_EQ(TurnedPlace(5, -25), 0u);
    // 5 + 40 = 45 is two whole rounds past 5, so the place stays the same.
    EXPECT_EQ(TurnedPlace(5, 40), 5u);
    // The covered facts form a ring as well, with None between the last and the first.
    EXPECT_EQ(NextCoveredFact(CoveredFact::Codons), CoveredFact::None);
    EXPECT_EQ(NextCoveredFact(CoveredFact::None), CoveredFact::Structure);
}

TEST(FactTexts, DecimalsAreWrittenAsTheLanguageWritesThem) {
    // The value comes as a whole number together with the count of its decimals: 1248 with 2 is
    // 12.48.
    EXPECT_EQ(DecimalText(1248, 2, "English"), "12.48");
    EXPECT_EQ(DecimalText(1248, 2, "German"), "12,48");
    // Zeros at the end stay, so 600 with two decimals is 6.00 and not 6.
    EXPECT_EQ(DecimalText(600, 2, "Japanese"), "6.00");
    // In whole numbers -4 / 10 is 0 and has no sign, so the minus cannot come from the part before
    // the decimal mark. It is U+2212, not the ASCII hyphen.
    EXPECT_EQ(DecimalText(-4, 1, "English"), "\u22120.4");
    EXPECT_EQ(DecimalText(45, 1, "French"), "4,5");
    EXPECT_EQ(DecimalText(-35, 1, "Arabic"), "\u22123\u066B5");
}

TEST(FactTexts, EveryCardSaysItsChargeAndHydropathyAndOnlyIonisableOnesAPka) {
    const LanguageTexts& english = SourceTextsOf("English");
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
        const PropertyLines lines = PropertyLinesOf(kAminoAcidFacts[i], english, "English");
        // rfind with position 0 can match at the start alone, which makes it a test for the
        // prefix.
        EXPECT_EQ(lines.charge.rfind("Charge at pH 7.4: ", 0), 0u) << i;
        EXPECT_EQ(lines.hydropathy.rfind("Hydropathy: ", 0), 0u) << i;
        // An empty pKa line and IsIonisable must agree in both directions: no ionisable card
        // without a pKa, no other card with one.
        EXPECT_EQ(lines.pka.empty(), !IsIonisable(kAminoAcidFacts[i])) << i;
        EXPECT_EQ(lines.structures.find("Helix:\u00A0"), 0u) << i;
    }
    // The numbers are zero-based table indexes: 18 is tyrosine and 8, further down, is histidine.
    // A change to the table's order would break them.
    const PropertyLines tyrosine = PropertyLinesOf(kAminoAcidFacts[18], english, "English");
    EXPECT_EQ(tyrosine.groups, "Aromatic \u00B7 Hydroxyl");
    EXPECT_EQ(tyrosine.pka, "Side-chain pKa: 10.07");
    EXPECT_EQ(tyrosine.structures, "Helix:\u00A0breaks \u00B7 Sheet:\u00A0favours \u00B7 Turn:\u00A0favours");
    const PropertyLines histidine = PropertyLinesOf(kAminoAcidFacts[8], english, "English");
    EXPECT_EQ(histidine.groups, "");  // its ring counts as aromatic only in some books
    EXPECT_EQ(histidine.charge, "Charge at pH 7.4: mostly none, partly positive");
    // The full-width colon is followed directly by the number here, without the word joiner that
    // the structures list has after its colons.
    EXPECT_EQ(PropertyLinesOf(kAminoAcidFacts[8], SourceTextsOf("Japanese"), "Japanese").pka,
              "\u5074\u9396\u306EpKa\uFF1A6.00");
}

// A list too long for its line wraps at its separators only: no label is
// parted from its value ("Schleife:" / "bricht", "ターン：" / "壊しやすい").
TEST(FactTexts, ListItemsOfEveryLanguageKeepTogether) {
    // The ordinary spaces around the dot are where a list may wrap, so the items between
    // separators must hold no other ordinary space.
    constexpr std::string_view kSeparator = " \u00B7 ";
    for (const LanguageTableEntry& language : kLanguageTable) {
        const LanguageTexts& texts = SourceTextsOf(language.languageName);
        const bool breaksAnywhere = language.languageName == "Japanese" || language.languageName == "Korean" ||
                                    language.languageName.starts_with("Chinese");
        for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
            const PropertyLines lines = PropertyLinesOf(kAminoAcidFacts[i], texts, language.languageName);
            for (const std::string* list : {&lines.groups, &lines.structures}) {
                std::size_t items = 0;
                // Splits the list at its separators and counts the items. For "a · b", 6 bytes
                // long, the first item ends at 1 and the next starts at 5. There find gives npos,
                // which min turns into 6, and the step to 10 ends the loop. An empty list has no
                // items, which the condition checks because start 0 would otherwise pass.
                for (std::size_t start = 0; start <= list->size() && !list->empty(); ++items) {
                    const std::size_t end = std::min(list->find(kSeparator, start), list->size());
                    const std::string item = list->substr(start, end - start);
                    // A no-break space is U+00A0, two other bytes in UTF-8, so it does not count
                    // as ' ' and may stand between a label and its value.
                    EXPECT_EQ(item.find(' '), std::string::npos) << language.languageName << " " << *list;
                    // Between each two characters of a language that breaks anywhere, a word joiner.
                    if (breaksAnywhere && item.size() > 3) {
                        // Chinese, Japanese and Korean characters take three bytes each in UTF-8,
                        // so an item of up to three bytes has no pair to join.
                        EXPECT_NE(item.find("\u2060"), std::string::npos) << language.languageName << " " << item;
                    }
                    start = end + kSeparator.size();
                }
                if (list == &lines.structures) {
                    // Helix, sheet and turn make three. The groups list has no fixed count and can
                    // be empty, as histidine's is.
                    EXPECT_EQ(items, 3u) << language.languageName;
                }
            }
        }
    }
    const PropertyLines alanine = PropertyLinesOf(kAminoAcidFacts[0], SourceTextsOf("Japanese"), "Japanese");
    // The joiner must follow the full-width colon too, or the line could break between label and
    // value.
    EXPECT_NE(alanine.structures.find("\uFF1A\u2060"), std::string::npos) << alanine.structures;
}

// Drives the deck through the controller and reads the results from the scene. Values a test wants
// to find stored go into host.store before OpenDeck; Tap, Key and Swipe come after it.
class StudyDeckTest : public ControllerFixture {
protected:
    // Returns void because the ASSERT_ macros leave the function they stand in with a plain
    // return.
    void OpenDeck() {
        StartAndSettle();
        ASSERT_TRUE(Tap("m1_Study"));
        Settle();
        ASSERT_EQ(controller->currentMenu, kStudyDeckScreen);
    }
    StudyDeck& deck() { return features->studyDeck; }
    // Asks the deck for its card instead of reading the panel, so the answer does not depend on
    // the language or on which fact is covered.
    std::string Card() { return std::string(kAminoAcidTable[deck().CardShown()].threeLetter); }
    std::string Text(std::string_view name) { return Object(name).text()->text(); }
    // Returns whether the key was taken. It runs one frame and does not settle, so that a test can
    // press again straight after. focusShown says that a control has the focus.
    bool Key(AppKey key, bool focusShown = false) {
        const bool taken = controller->PressFeatureKey(key, focusShown);
        Frames(1);
        return taken;
    }
    // Drags in two equal steps and lets go without further movement. Each event carries the
    // position reached and the step since the one before: -400 moves by -200 to -200, then by -200
    // to -400.
    void Swipe(float dx) {
        ScrollArea& area = *Object("m9_Deck").scrollArea();
        area.BeginDrag({{0.0f, 0.0f}, {}});
        area.Drag({{dx / 2, 0.0f}, {dx / 2, 0.0f}});
        area.Drag({{dx, 0.0f}, {dx / 2, 0.0f}});
        area.EndDrag({{dx, 0.0f}, {}});
        Settle();
    }
};

TEST_F(StudyDeckTest, TheTitleLeadsToTheFirstCardWithEverythingThePanelShows) {
    OpenDeck();
    EXPECT_EQ(Card(), "Ala");
    EXPECT_EQ(Text("m9_Position"), "1 / 20");
    EXPECT_EQ(Text("m9_Card_Name"), "Alanine");
    EXPECT_EQ(Text("m9_Card_1Letter"), "A");
    EXPECT_EQ(Text("m9_Card_3Letter"), "Ala");
    EXPECT_EQ(Text("m9_Card_Essential"), "Non-Essential");
    EXPECT_EQ(Text("m9_Card_Class"), "Nonpolar");
    // The codons are parted by two no-break spaces, so the expected text must use U+00A0 as well.
    EXPECT_NE(Text("m9_Card_Codons").find("GCU\u00A0\u00A0GCC\u00A0\u00A0GCA\u00A0\u00A0GCG"), std::string::npos);
    EXPECT_EQ(Object("m9_Card_Structure").image()->sprite(), host.scene.FindSprite("imgAla"));
    // Alanine has no pKa, and its line is left out entirely: charge and hydropathy follow the
    // group without a blank line between.
    EXPECT_EQ(Text("m9_Card_Properties"),
              "Aliphatic\nCharge at pH 7.4: none\nHydropathy: 1.8\nHelix:\u00A0favours \u00B7 Sheet:\u00A0neutral \u00B7 Turn:\u00A0breaks");
    EXPECT_EQ(Text("m9_Title"), "Study deck");
    EXPECT_EQ(Text("m9_Order_Text"), "Catalogue order");
    EXPECT_EQ(Text("m9_Cover_Text"), "None");
    EXPECT_FALSE(Object("m9_Card_Cover").activeSelf());
    // Back leads to the title.
    controller->ClickBackButton();
    Settle();
    EXPECT_EQ(controller->currentMenu, kTitleScreen);
}

TEST_F(StudyDeckTest, ArrowsKeysAndSwipesTurnTheCardsAroundTheDeck) {
    OpenDeck();
    ASSERT_TRUE(Tap("m9_Next"));
    Settle();
    EXPECT_EQ(Card(), "Arg");
    EXPECT_TRUE(Key(AppKey::Right));
    EXPECT_TRUE(Key(AppKey::Right));  // a second press at once turns again
    Settle();
    EXPECT_EQ(Card(), "Asp");
    // The deck counts places from 0 and the panel from 1: Ala is at 0, one tap and two presses
    // lead to 3, shown as 4.
    EXPECT_EQ(Text("m9_Position"), "4 / 20");
    // From place 3 four steps back pass 2, 1 and 0 and end at 19.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Key(AppKey::Left));
    Settle();
    EXPECT_EQ(Card(), "Val");  // around from the first to the last
    ASSERT_TRUE(Tap("m9_Previous"));
    Settle();
    EXPECT_EQ(Card(), "Tyr");
    Swipe(-400.0f);  // to the left: the next card
    EXPECT_EQ(Card(), "Val");
    Swipe(400.0f);
    EXPECT_EQ(Card(), "Tyr");
    Swipe(-60.0f);  // too short: the card springs back
    EXPECT_EQ(Card(), "Tyr");
    // The card is dragged along by the swipe, so it must be back at its resting position once
    // settled.
    EXPECT_EQ(Object("m9_Card").localPosition(), (Vec3{0.0f, 0.0f, 0.0f}));
    // Keys other than the arrows and off the deck's screen are not the deck's.
    EXPECT_FALSE(Key(AppKey::Up));
    controller->ClickBackButton();
    Settle();
    // The title is open now, so the same key that turned the cards above is refused.
    EXPECT_FALSE(Key(AppKey::Right));
}

TEST_F(StudyDeckTest, ACoveredFactShowsOnATapOrSpaceAndIsCoveredAgainOnTheNextCard) {
    OpenDeck();
    // The first tap covers the structure, the second the name.
    ASSERT_TRUE(Tap("m9_Cover"));
    ASSERT_TRUE(Tap("m9_Cover"));
    EXPECT_EQ(Text("m9_Cover_Text"), "Name");
    EXPECT_FALSE(Object("m9_Card_Name").activeSelf());
    EXPECT_TRUE(Object("m9_Card_Cover").activeSelf());
    EXPECT_EQ(Text("m9_Card_Cover_Text"), "Tap to show");
    // The cover has to lie at the height of the fact it hides.
    EXPECT_EQ(Object("m9_Card_Cover").localPosition().y, Object("m9_Card_Name").localPosition().y);
    // A tap on the card shows it.
    ASSERT_TRUE(Tap("m9_Card_Properties"));
    EXPECT_TRUE(Object("m9_Card_Name").activeSelf());
    EXPECT_FALSE(Object("m9_Card_Cover").activeSelf());
    // The next card hides it again; Space (no control focused) shows it.
    EXPECT_TRUE(Key(AppKey::Right));
    // Showing a fact holds for one card and leaves the chosen cover as it was.
    EXPECT_FALSE(Object("m9_Card_Name").activeSelf());
    EXPECT_FALSE(Key(AppKey::Activate, true));  // a focused control takes Return itself
    EXPECT_FALSE(Object("m9_Card_Name").activeSelf());
    EXPECT_TRUE(Key(AppKey::Activate));
    EXPECT_TRUE(Object("m9_Card_Name").activeSelf());
    EXPECT_FALSE(Key(AppKey::Activate));  // nothing left to show
    // Codes cover both codes; stepping on past the codons covers nothing.
    ASSERT_TRUE(Tap("m9_Cover"));
    // One tap after the name come the codes, covered at once on the card already shown.
    EXPECT_FALSE(Object("m9_Card_1Letter").activeSelf());
    EXPECT_FALSE(Object("m9_Card_3Letter").activeSelf());
    ASSERT_TRUE(Tap("m9_Cover"));
    ASSERT_TRUE(Tap("m9_Cover"));
    ASSERT_TRUE(Tap("m9_Cover"));
    EXPECT_EQ(Text("m9_Cover_Text"), "None");
    // Each part that can be covered must be visible again, or a cover passed on the way was not
    // taken back.
    for (const char* part : {"m9_Card_StructureBack", "m9_Card_Name", "m9_Card_1Letter", "m9_Card_Class", "m9_Card_Codons"})
        EXPECT_TRUE(Object(part).activeSelf()) << part;
}

TEST_F(StudyDeckTest, SwitchingTheOrderKeepsTheCardShown) {
    OpenDeck();
    // Eight steps from index 0 reach index 8, histidine in the catalogue.
    for (int i = 0; i < 8; ++i) Key(AppKey::Right);
    Settle();
    ASSERT_EQ(Card(), "His");
    ASSERT_TRUE(Tap("m9_Order"));
    EXPECT_EQ(Card(), "His");
    EXPECT_EQ(Text("m9_Order_Text"), "By side-chain class");
    // The card stays and its place changes: the three basic cards fill places 18 to 20, with
    // histidine in the middle.
    EXPECT_EQ(Text("m9_Position"), "19 / 20");  // basic: arginine, histidine, lysine at the end
    Key(AppKey::Right);
    EXPECT_EQ(Card(), "Lys");
    ASSERT_TRUE(Tap("m9_Order"));
    // Lysine was last by class and is twelfth in the catalogue, so the place is looked up anew
    // from the card.
    EXPECT_EQ(Text("m9_Position"), "12 / 20");
}

TEST_F(StudyDeckTest, TheOrderAndTheCoveredFactAreKeptForTheNextRun) {
    // As a run before left them: the class order, names covered.
    host.store.SetString("studyDeckOrder", "sideChainClass");
    host.store.SetString("studyDeckCover", "name");
    OpenDeck();
    EXPECT_EQ(Text("m9_Order_Text"), "By side-chain class");
    EXPECT_EQ(Text("m9_Cover_Text"), "Name");
    EXPECT_EQ(Card(), "Ala");  // the class order starts with the nonpolar ones
    EXPECT_TRUE(Object("m9_Card_Cover").activeSelf());
    EXPECT_FALSE(Object("m9_Card_Name").activeSelf());
    // Each choice is stored as it is made.
    ASSERT_TRUE(Tap("m9_Order"));
    Settle();
    EXPECT_EQ(host.store.GetString("studyDeckOrder"), "catalogue");
    ASSERT_TRUE(Tap("m9_Cover"));
    Settle();
    // The stored value moves on from the name to the fact after it in the ring.
    EXPECT_EQ(host.store.GetString("studyDeckCover"), "codes");
}

TEST_F(StudyDeckTest, StoredChoicesItDoesNotKnowAreTheFirstOnes) {
    host.store.SetString("studyDeckOrder", "alphabetical");
    // A number where a name is expected must be handled like an unknown name.
    host.store.SetInt("studyDeckCover", 3);
    OpenDeck();
    EXPECT_EQ(Text("m9_Order_Text"), "Catalogue order");
    EXPECT_EQ(Text("m9_Cover_Text"), "None");
    EXPECT_FALSE(Object("m9_Card_Cover").activeSelf());
    // The names are what the store keeps, so each must lead back to its own value, or a choice
    // would be lost between runs.
    EXPECT_EQ(DeckOrderNamed(DeckOrderName(DeckOrder::SideChainClass)), DeckOrder::SideChainClass);
    // The cast relies on the enum's values running from 0 to kCoveredFactCount - 1 without gaps.
    for (std::size_t i = 0; i < kCoveredFactCount; ++i) {
        const auto fact = static_cast<CoveredFact>(i);
        EXPECT_EQ(CoveredFactNamed(CoveredFactName(fact)), fact);
    }
}

TEST_F(StudyDeckTest, TheHistoryIsThatOfThePairLastChosen) {
    host.store.SetString("currentQuestionType", "1Letter");
    host.store.SetString("currentAnswerType", "Name");
    // The key is built from question type, answer type and card, and the value lists the answers
    // with 1 for right and 0 for wrong.
    host.store.SetString("1Letter:Name:Ala:Ans", "1:0:1:");
    // A second history that must be ignored: read by mistake, it would turn the first four boxes
    // wrong.
    host.store.SetString("Name:Structure:Ala:Ans", "0:0:0:0:");
    OpenDeck();
    const Color right = controller->ColorDependingOnPercent(1.0f);
    const Color wrong = controller->ColorDependingOnPercent(0.0f);
    const Color empty = *host.scene.FindColor("backgroundColor");
    // Three answers fill the first three boxes, and the other seven keep the background colour.
    const Color expected[] = {right, wrong, right, empty, empty, empty, empty, empty, empty, empty};
    // Boxes are numbered from 1 in the scene, the expected colours from 0.
    for (int box = 1; box <= 10; ++box)
        EXPECT_EQ(Object("m9_Card_History_Box" + std::to_string(box)).image()->color(), expected[box - 1]) << box;
    EXPECT_TRUE(Object("m9_Card_History_Box1_Mark").image()->enabled());
    EXPECT_FALSE(Object("m9_Card_History_Box4_Mark").image()->enabled());
    EXPECT_NE(Text("m9_Card_History_Title").find("1 Letter Codes"), std::string::npos);
}

TEST_F(StudyDeckTest, CardsSpeakTheCurrentLanguage) {
    host.store.SetString("currentLanguage", "German");
    OpenDeck();
    Key(AppKey::Right);
    EXPECT_EQ(Text("m9_Title"), "Lernkarten");
    EXPECT_EQ(Text("m9_Card_Name"), "Arginin");
    // Arginine's pKa of 12.48 comes with the German label and decimal comma together.
    EXPECT_NE(Text("m9_Card_Properties").find("pKs der Seitenkette: 12,48"), std::string::npos);
}

}  // namespace
}  // namespace residue::testing
