/*
 * Shows the amino acids as cards, one at a time, and lets the learner turn them, regroup them and
 * cover one fact. Bind finds the scene objects and hooks up the swipe; it must report no fault
 * before the rest runs, since most methods use those objects unchecked. The place and the order
 * together name the card shown. Arrows, Left and Right keys and long swipes meet in TurnCard,
 * while the toggles change the order or the covered fact, store it by name and redraw; ScreenShown
 * reads both back.
 */
#include "study/StudyDeck.h"

#include <array>
#include <cmath>

#include "anim/Transitions.h"
#include "core/AminoAcid.h"
#include "core/ScreenNumbers.h"
#include "facts/FactTexts.h"
#include "i18n/Language.h"
#include "i18n/SourceTexts.h"
#include "records/AnswerHistory.h"
#include "records/StoreKeys.h"

namespace residue {

namespace {

// A swipe this far turns the card; a shorter one lets it spring back.
constexpr float kSwipeToTurn = 180.0f;
// A turned card slides in from this far aside while it fades in.
constexpr float kSlideDistance = 260.0f;
// Handed to the fade as well as the slide, so that a new card's two movements get the same speed.
constexpr float kSlideSpeed = 6.0f;
// Opening the screen, turning, swiping and springing back all put the card at this height, so it
// cannot drift up or down.
constexpr float kCardRestY = 0.0f;

// Where the chip stands over each covered fact, in the card's own units, and
// the card's objects it stands for (hidden while covered).
struct CoverPlace {
    CoveredFact fact;
    Vec3 position;
    Vec2 size;
};
// Each fact that can be covered needs an entry here: for one without, ShowCover would still show
// the chip, but where the last fact left it.
constexpr std::array kCoverPlaces{
    CoverPlace{CoveredFact::Structure, {0.0f, 660.0f, 0.0f}, {680.0f, 420.0f}},
    CoverPlace{CoveredFact::Name, {0.0f, 380.0f, 0.0f}, {900.0f, 120.0f}},
    CoverPlace{CoveredFact::Codes, {0.0f, 265.0f, 0.0f}, {620.0f, 100.0f}},
    CoverPlace{CoveredFact::SideChainClass, {0.0f, 80.0f, 0.0f}, {900.0f, 84.0f}},
    CoverPlace{CoveredFact::Codons, {0.0f, -30.0f, 0.0f}, {1000.0f, 110.0f}},
};

// The result is a view into the texts, so it must not outlive them.
std::string_view CoveredFactText(CoveredFact fact, const LanguageTexts& texts) {
    switch (fact) {
        case CoveredFact::None: return texts.coverNothing;
        case CoveredFact::Structure: return texts.factStructure;
        case CoveredFact::Name: return texts.factName;
        case CoveredFact::Codes: return texts.factCodes;
        case CoveredFact::SideChainClass: return texts.factSideChainClass;
        case CoveredFact::Codons: return texts.codons;
    }
    return {};
}

// Any code other than 0, 1 or 2 gives an empty text, which leaves the card's line blank.
std::string_view EssentialityOf(const AminoAcid& aa, const Language& language) {
    switch (aa.isEssential) {
        case 0: return language.nonEssential;
        case 1: return language.essential;
        case 2: return language.conditionallyEssential;
        default: return {};
    }
}

}  // namespace

std::vector<std::string> StudyDeck::Bind(Scene& scene) {
    std::vector<std::string> faults;
    // Notes a missing object and carries on, so that one run lists every missing name and not just
    // the first.
    const auto find = [&](std::string_view name) {
        SceneObject* object = scene.Find(name);
        if (!object) faults.push_back("no object named " + std::string(name) + " (the study deck)");
        return object;
    };
    m1_Start = find("m1_Start");
    m1_Study = find("m1_Study");
    m9_Position = find("m9_Position");
    m9_Deck = find("m9_Deck");
    m9_Card = find("m9_Card");
    m9_Card_Structure = find("m9_Card_Structure");
    m9_Card_StructureBack = find("m9_Card_StructureBack");
    m9_Card_Name = find("m9_Card_Name");
    m9_Card_1Letter = find("m9_Card_1Letter");
    m9_Card_3Letter = find("m9_Card_3Letter");
    m9_Card_Essential = find("m9_Card_Essential");
    m9_Card_Class = find("m9_Card_Class");
    m9_Card_Codons = find("m9_Card_Codons");
    m9_Card_Properties_Title = find("m9_Card_Properties_Title");
    m9_Card_Properties = find("m9_Card_Properties");
    m9_Card_History_Title = find("m9_Card_History_Title");
    // The scene numbers the boxes from 1, the array from 0: element 0 is m9_Card_History_Box1.
    for (std::size_t i = 0; i < m9_Card_History_Boxes.size(); ++i)
        m9_Card_History_Boxes[i] = find("m9_Card_History_Box" + std::to_string(i + 1));
    m9_Card_Cover = find("m9_Card_Cover");
    m9_Card_Cover_Text = find("m9_Card_Cover_Text");
    m9_Previous = find("m9_Previous");
    m9_Next = find("m9_Next");
    m9_Order = find("m9_Order");
    m9_Order_Text = find("m9_Order_Text");
    m9_Cover = find("m9_Cover");
    m9_Cover_Title = find("m9_Cover_Title");
    m9_Cover_Text = find("m9_Cover_Text");
    // A sprite or colour that is missing adds no fault; the empty boxes then take a default
    // colour.
    rightMark_ = scene.FindSprite("correctWhiteImageFaded");
    wrongMark_ = scene.FindSprite("incorrectWhiteImageFaded");
    emptyBoxColor_ = scene.FindColor("backgroundColor").value_or(Color{});
    // The deck is dereferenced next, so a missing object has to end the binding here, before any
    // swipe is hooked up.
    if (!faults.empty()) return faults;

    // The swipe reads how far the card itself has moved, which works only if the card is what the
    // scroll area drags.
    if (!m9_Deck->scrollArea() || m9_Deck->scrollArea()->content != m9_Card)
        return {"m9_Deck is no scroll area over m9_Card (the study deck's swipe)"};
    ScrollArea& area = *m9_Deck->scrollArea();
    // Both callbacks hold a pointer to this deck, so it must stay at its address for as long as
    // the scroll area can call them.
    area.onDrag = [this](const DragEvent& event) { OnSwipe(event.delta.x); };
    area.onEndDrag = [this](const DragEvent&) { OnSwipeEnd(); };
    return faults;
}

std::vector<FeatureHandler> StudyDeck::Handlers() {
    return {
        {"ClickStudy_Menu1", [this](std::string_view) { ClickStudy_Menu1(); }},
        {"ClickStudyPrevious", [this](std::string_view) { TurnCard(-1); }},
        {"ClickStudyNext", [this](std::string_view) { TurnCard(1); }},
        {"ClickStudyCard", [this](std::string_view) { ClickStudyCard(); }},
        {"ClickStudyOrder", [this](std::string_view) { ClickStudyOrder(); }},
        {"ClickStudyCover", [this](std::string_view) { ClickStudyCover(); }},
    };
}

void StudyDeck::ClickStudy_Menu1() {
    // The button rides on the start button: while that is on its way out, a tap starts nothing.
    if (const Button* start = m1_Start->button(); start && !start->interactable()) return;
    // The flag stays set while the transition runs, so a second tap cannot start a second one.
    if (isLeavingTitle || host_->CurrentScreen() != kTitleScreen) return;
    isLeavingTitle = true;
    host_->StartRoutine(ClickStudy_Menu1_IE());
}

// The sound starts first, the start button's transition is awaited, and only then does the screen
// change. The flag is cleared before that, so the button works again when the learner returns to
// the title.
Routine StudyDeck::ClickStudy_Menu1_IE() {
    host_->PlayChangeMenuAudio();
    co_await host_->MenuButtonTransitionOut(*m1_Start);
    isLeavingTitle = false;
    host_->ShowScreen(kStudyDeckScreen);
}

void StudyDeck::ScreenShown(int screen) {
    if (screen != kStudyDeckScreen) return;
    // The learner's order and covered fact, as they left them last time.
    const KeyValueStore& store = host_->platform().store;
    const DeckOrder stored = DeckOrderNamed(store.GetString(keys::kStudyDeckOrder));
    // CardShown still reads the old order here, so the new place must be worked out before the
    // order is replaced. The same card then stays in view. With an unchanged order the place is
    // kept as it was.
    if (stored != order) {
        place = PlaceOfCard(stored, CardShown());
        order = stored;
    }
    coveredFact = CoveredFactNamed(store.GetString(keys::kStudyDeckCover));
    // Puts the card back in the middle, wherever an unfinished swipe or slide left it.
    swipeOffset = 0.0f;
    m9_Card->SetLocalPosition({0.0f, kCardRestY, 0.0f});
    ShowToggles();
    ShowCard();
}

// A place means something only together with its order, and must be below the number of cards.
// TurnedPlace and PlaceOfCard both return places in that range.
std::size_t StudyDeck::CardShown() const { return DeckCards(order)[place]; }

// Shapes a raw text for the current language before showing it. Texts that are shaped already must
// bypass it and be set directly, or they would be shaped twice. A label that is null or has no
// text is skipped.
void StudyDeck::SetLine(SceneObject* label, std::string_view text) const {
    if (label && label->text())
        label->text()->SetText(DisplayLine(text, host_->CurrentTexts().languageName, host_->platform().shaper));
}

void StudyDeck::ShowToggles() {
    const LanguageTexts& texts = SourceTextsOf(host_->CurrentTexts().languageName);
    SetLine(m9_Order_Text, order == DeckOrder::Catalogue ? texts.catalogueOrder : texts.classOrder);
    SetLine(m9_Cover_Title, texts.coverAFact);
    SetLine(m9_Cover_Text, CoveredFactText(coveredFact, texts));
}

void StudyDeck::ShowCard() {
    const std::span<AminoAcid* const> catalogue = host_->AminoAcids();
    // The index below runs over the full set, so with a catalogue of any other size the card is
    // left as it is.
    if (catalogue.size() != kAminoAcidCount) return;
    // The same index picks the amino acid and its row in kAminoAcidFacts, so both must keep the
    // same order.
    const std::size_t index = CardShown();
    const AminoAcid& aa = *catalogue[index];
    const std::string& language = host_->CurrentTexts().languageName;
    const LanguageTexts& texts = SourceTextsOf(language);

    // Places count from 0 but are shown from 1: place 0 of the twenty cards reads "1 / 20".
    SetLine(m9_Position, std::to_string(place + 1) + " / " + std::to_string(kAminoAcidCount));
    m9_Card_Structure->image()->SetSprite(aa.image);
    // Names and the codon line come shaped already, as every screen shows them.
    m9_Card_Name->text()->SetText(aa.name);
    m9_Card_1Letter->text()->SetText(aa.oneLetterAbr);
    m9_Card_3Letter->text()->SetText(aa.threeLetterAbr);
    m9_Card_Essential->text()->SetText(std::string(EssentialityOf(aa, host_->CurrentTexts())));
    m9_Card_Class->text()->SetText(host_->LocalizedPolarity(aa));
    m9_Card_Codons->text()->SetText(host_->CodonLine(aa));

    SetLine(m9_Card_Properties_Title, texts.properties);
    std::string properties;
    // Each line is shaped by itself and the line breaks are put in afterwards, so those breaks
    // never go through the shaper.
    for (const std::string& line : PropertyLinesOf(kAminoAcidFacts[index], texts, language).Lines()) {
        if (!properties.empty()) properties += '\n';
        properties += DisplayLine(line, language, host_->platform().shaper);
    }
    m9_Card_Properties->text()->SetText(properties);
    ShowHistory(aa);
    // Every redraw of the card covers the fact again, even if the card is the same one. This has
    // to come before ShowCover, which reads it.
    isCoveredFactShown = false;
    ShowCover();
}

// Fills one box per mark, from the first box on; marks beyond the last box are not shown. With
// marks 1 and 0, box 1 gets the colour for a full share and the right mark, box 2 the colour for
// none and the wrong mark, and the others the empty colour with their mark switched off.
void StudyDeck::ShowHistory(const AminoAcid& aa) {
    const std::vector<int> marks = HistoryMarks(host_->AnswerHistoryOf(aa));
    m9_Card_History_Title->text()->SetText(host_->PairTitle());
    for (std::size_t i = 0; i < m9_Card_History_Boxes.size(); ++i) {
        SceneObject& box = *m9_Card_History_Boxes[i];
        const std::vector<Image*> pictures = box.ImagesInChildren(true);
        // The mark is the second picture found in the box; a box with fewer pictures shows its
        // answer by colour alone.
        Image* mark = pictures.size() > 1 ? pictures[1] : nullptr;
        const bool answered = i < marks.size();
        const bool right = answered && marks[i] == 1;
        if (box.image()) box.image()->SetColor(answered ? host_->ShareColor(right ? 1.0f : 0.0f) : emptyBoxColor_);
        if (mark) {
            mark->SetEnabled(answered);
            if (answered) mark->SetSprite(right ? rightMark_ : wrongMark_);
        }
    }
}

SceneObject* StudyDeck::CoveredObject() const {
    switch (coveredFact) {
        case CoveredFact::Structure: return m9_Card_StructureBack;
        case CoveredFact::Name: return m9_Card_Name;
        case CoveredFact::Codes: return m9_Card_1Letter;
        case CoveredFact::SideChainClass: return m9_Card_Class;
        case CoveredFact::Codons: return m9_Card_Codons;
        case CoveredFact::None: return nullptr;
    }
    return nullptr;
}

void StudyDeck::ShowCover() {
    const bool covering = coveredFact != CoveredFact::None && !isCoveredFactShown;
    // Every fact shows, but the covered one while it is covered.
    const auto show = [&](CoveredFact fact, std::initializer_list<SceneObject*> objects) {
        // Objects of the other facts are switched on again each time, so moving the cover to
        // another fact brings back the one hidden before. With the codes covered, both code labels
        // are hidden and the rest shows.
        for (SceneObject* object : objects) object->SetActive(!(covering && coveredFact == fact));
    };
    show(CoveredFact::Structure, {m9_Card_StructureBack, m9_Card_Structure});
    show(CoveredFact::Name, {m9_Card_Name});
    show(CoveredFact::Codes, {m9_Card_1Letter, m9_Card_3Letter});
    show(CoveredFact::SideChainClass, {m9_Card_Class});
    show(CoveredFact::Codons, {m9_Card_Codons});
    m9_Card_Cover->SetActive(covering);
    if (!covering) return;
    for (const CoverPlace& cover : kCoverPlaces) {
        if (cover.fact != coveredFact) continue;
        m9_Card_Cover->SetLocalPosition(cover.position);
        m9_Card_Cover->SetSizeDelta(cover.size);
    }
    SetLine(m9_Card_Cover_Text, SourceTextsOf(host_->CurrentTexts().languageName).tapToShow);
}

void StudyDeck::TurnCard(int step) {
    if (host_->CurrentScreen() != kStudyDeckScreen) return;
    // Every press turns a card at once, even while the last one still slides
    // in: the new slide takes the card over from the old one.
    host_->PlayChangeMenuAudio();
    // The place wraps round at both ends, so the deck has no first or last card to stop at.
    place = TurnedPlace(place, step);
    ShowCard();
    // The new card comes in from the side the learner turned towards.
    const float from = step > 0 ? kSlideDistance : -kSlideDistance;
    swipeOffset = 0.0f;
    // The fade and the slide are started as separate routines, so neither waits for the other.
    host_->StartRoutine(Transitions::FadeImageLerp(*m9_Card, 0.0f, 1.0f, kSlideSpeed));
    host_->StartRoutine(Transitions::MoveObjectByVector(*m9_Card, {from, kCardRestY, 0.0f},
                                                        {0.0f, kCardRestY, 0.0f}, kSlideSpeed));
}

void StudyDeck::ClickStudyCard() {
    if (host_->CurrentScreen() != kStudyDeckScreen) return;
    // Uncovering works one way: the fact stays in view until a card is drawn again or the cover
    // toggle is pressed.
    if (coveredFact == CoveredFact::None || isCoveredFactShown) return;
    isCoveredFactShown = true;
    ShowCover();
}

void StudyDeck::ClickStudyOrder() {
    if (host_->CurrentScreen() != kStudyDeckScreen) return;
    // Taken before the order changes, because the old place would name another card in the new
    // order.
    const std::size_t card = CardShown();
    order = order == DeckOrder::Catalogue ? DeckOrder::SideChainClass : DeckOrder::Catalogue;
    // The card shown stays; only its place in the deck changes.
    place = PlaceOfCard(order, card);
    host_->platform().store.SetString(keys::kStudyDeckOrder, DeckOrderName(order));
    host_->PlayChangeMenuAudio();
    ShowToggles();
    ShowCard();
}

void StudyDeck::ClickStudyCover() {
    if (host_->CurrentScreen() != kStudyDeckScreen) return;
    // Steps through the facts in turn and wraps round, so repeated presses also reach the state
    // with nothing covered.
    coveredFact = NextCoveredFact(coveredFact);
    isCoveredFactShown = false;
    host_->platform().store.SetString(keys::kStudyDeckCover, CoveredFactName(coveredFact));
    host_->PlayChangeMenuAudio();
    ShowToggles();
    // The card's contents have not changed, so only the cover is redrawn.
    ShowCover();
}

void StudyDeck::OnSwipe(float deltaX) {
    (void)deltaX;
    // The scroll area has moved the card with the finger; only sideways.
    const Vec3 at = m9_Card->localPosition();
    // Keeps the whole distance from the middle, not the last step, as the release compares it with
    // the turning distance.
    swipeOffset = at.x;
    m9_Card->SetLocalPosition({at.x, kCardRestY, 0.0f});
}

void StudyDeck::OnSwipeEnd() {
    const float offset = swipeOffset;
    swipeOffset = 0.0f;
    // At -200 the distance is past 180, so TurnCard(1) brings the next card in from the right. At
    // -120 the card glides back to the middle and the place stays.
    if (std::abs(offset) >= kSwipeToTurn) {
        // A swipe to the left brings the next card, as a page turns.
        TurnCard(offset < 0.0f ? 1 : -1);
        return;
    }
    host_->StartRoutine(Transitions::MoveObjectByVector(*m9_Card, m9_Card->localPosition(),
                                                        {0.0f, kCardRestY, 0.0f}, kSlideSpeed));
}

bool StudyDeck::PressKey(AppKey key, bool focusShown) {
    if (host_->CurrentScreen() != kStudyDeckScreen) return false;
    switch (key) {
        case AppKey::Left: TurnCard(-1); return true;
        case AppKey::Right: TurnCard(1); return true;
        // Returns true only when the key uncovers something; otherwise the press is reported as
        // not handled.
        case AppKey::Activate:
            // With no control focused, Return or Space shows the covered fact.
            if (focusShown || coveredFact == CoveredFact::None || isCoveredFactShown) return false;
            ClickStudyCard();
            return true;
        default: return false;
    }
}

void StudyDeck::AddFacts(std::map<std::string, std::string>& facts) const {
    if (host_->CurrentScreen() != kStudyDeckScreen) return;
    // Read from the fixed table rather than the host's catalogue, with the same index, so the
    // table must keep the catalogue's order.
    facts["deck.card"] = std::string(kAminoAcidTable[CardShown()].threeLetter);
    facts["deck.place"] = std::to_string(place + 1);
    facts["deck.order"] = std::string(DeckOrderName(order));
    facts["deck.covered"] = std::string(CoveredFactName(coveredFact));
    facts["deck.coveredShown"] = isCoveredFactShown ? "true" : "false";
}

}  // namespace residue
