/*
 * Runs a round of property questions started from the title screen, and also supplies single
 * property cards to rounds it did not start. A tap plays the menu's transition, then StartRound
 * makes the questions and passes the host a matching list of keys and subjects. ShowOwnQuestion
 * and AssignOwnOptions later look up the question at the host's current place and fill in its text
 * and options. The flag isRound_ decides where that question comes from: questions_ for its own
 * round, otherwise the one cached card.
 */
#include "facts/PropertiesRound.h"

#include "core/AminoAcid.h"
#include "core/AminoAcidTable.h"
#include "core/ScreenNumbers.h"
#include "facts/FactTexts.h"
#include "i18n/Language.h"
#include "i18n/SourceTexts.h"
#include "platform/AnswerEvent.h"

namespace residue {

namespace {

// About as many characters as a line of the question box or of an option
// holds at the size the other languages' wrapped texts take.
constexpr std::size_t kQuestionLineLength = 12;

// The question each kind asks, by its key.
struct QuestionText {
    std::string_view key;
    std::string_view LanguageTexts::*text;
};
// The keys must match those of PropertyKinds(), as they are the only link between a kind and its
// question. Bind checks that no kind is left out.
constexpr std::array kQuestionTexts{
    QuestionText{"aliphatic", &LanguageTexts::whichAliphatic},
    QuestionText{"aromatic", &LanguageTexts::whichAromatic},
    QuestionText{"sulfurContaining", &LanguageTexts::whichSulfur},
    QuestionText{"hydroxyl", &LanguageTexts::whichHydroxyl},
    QuestionText{"amide", &LanguageTexts::whichAmide},
    QuestionText{"branchedChain", &LanguageTexts::whichBranched},
    QuestionText{"imino", &LanguageTexts::whichImino},
    QuestionText{"smallest", &LanguageTexts::whichSmallest},
    QuestionText{"largest", &LanguageTexts::whichLargest},
    QuestionText{"charge", &LanguageTexts::chargeQuestion},
    QuestionText{"pKa", &LanguageTexts::pkaQuestion},
    QuestionText{"hydropathy", &LanguageTexts::mostHydrophobic},
    QuestionText{"helixFavours", &LanguageTexts::whichFavoursHelix},
    QuestionText{"helixBreaks", &LanguageTexts::whichBreaksHelix},
    QuestionText{"sheetFavours", &LanguageTexts::whichFavoursSheet},
    QuestionText{"turnFavours", &LanguageTexts::whichFavoursTurn},
};

}  // namespace

std::vector<std::string> PropertiesRound::Bind(Scene& scene) {
    m1_Start = scene.Find("m1_Start");
    m1_Properties = scene.Find("m1_Properties");
    if (!m1_Start || !m1_Properties) return {"no object named m1_Properties (the properties round's button)"};
    // Found here at binding time, a kind without a text is reported by key. Otherwise QuestionLine
    // would return an empty line in the middle of a round.
    for (const PropertyKind& kind : PropertyKinds()) {
        const bool named = std::any_of(kQuestionTexts.begin(), kQuestionTexts.end(),
                                       [&](const QuestionText& q) { return q.key == kind.key; });
        if (!named) return {"the properties round has no question for " + std::string(kind.key)};
    }
    return {};
}

std::vector<FeatureHandler> PropertiesRound::Handlers() {
    // The handler captures this, so the module has to outlive the handlers it gives out.
    return {{"ClickProperties_Menu1", [this](std::string_view) { ClickProperties_Menu1(); }}};
}

void PropertiesRound::ClickProperties_Menu1() {
    // The button rides on the start button: while that is on its way out, a tap starts nothing.
    if (const Button* start = m1_Start->button(); start && !start->interactable()) return;
    if (isLeavingTitle_ || host_->CurrentScreen() != kTitleScreen) return;
    // Set before the routine starts, so a second tap during the transition cannot start a second
    // round.
    isLeavingTitle_ = true;
    host_->StartRoutine(ClickProperties_Menu1_IE());
}

// Suspends until the transition out is over and starts the round after it. The flag is cleared by
// then, so the button works again on the next visit to the title.
Routine PropertiesRound::ClickProperties_Menu1_IE() {
    host_->PlayChangeMenuAudio();
    co_await host_->MenuButtonTransitionOut(*m1_Start);
    isLeavingTitle_ = false;
    StartRound();
}

void PropertiesRound::StartRound() {
    // Forgets the cached card, whose place number could equal one in the new round.
    cardQuestionNum_ = 0;
    questions_ = MakePropertyRound(kQuestionsPerRound, host_->platform().random);
    std::vector<RoundQuestion> round;
    for (const PropertyQuestion& question : questions_)
        round.push_back({std::string(kPropertiesQuestionType), std::string(question.kind->key),
                         static_cast<int>(question.subject) + 1});
    // Set before the host is called, so anything it asks of this module while starting the round
    // already finds the round's own questions.
    isRound_ = true;
    host_->StartCardRound(std::move(round), RoundKind::Quiz);
}

void PropertiesRound::ScreenShown(int screen) {
    // A round lasts from its first question to its results.
    if (screen != kQuizScreen && screen != kResultsScreen && screen != kSettingsScreen) isRound_ = false;
}

bool PropertiesRound::OwnsQuestionType(std::string_view questionType) const {
    // Its own round's questions and a review's property cards.
    return questionType == kPropertiesQuestionType;
}

bool PropertiesRound::RestartCardRound() {
    // False tells the caller that the round is not this module's to restart.
    if (!isRound_) return false;
    host_->PlayChangeMenuAudio();
    StartRound();
    return true;
}

// Looks up without creating anything, which is why const methods can use it. Place 1 is
// questions_[0], and a place outside the round gives null. For a card it finds only what
// CardQuestionOnScreen has already made.
const PropertyQuestion* PropertiesRound::QuestionOnScreen() const {
    const int n = host_->CurrentRoundPlace().questionNum;
    if (!isRound_) return n == cardQuestionNum_ && cardQuestion_.kind ? &cardQuestion_ : nullptr;
    if (n < 1 || n > static_cast<int>(questions_.size())) return nullptr;
    return &questions_[static_cast<std::size_t>(n - 1)];
}

const PropertyQuestion* PropertiesRound::CardQuestionOnScreen() {
    const int n = host_->CurrentRoundPlace().questionNum;
    // Making a question draws and shuffles its options at random, so a second one for the same
    // place would differ. The cache lets the text and the options come from one question.
    if (n == cardQuestionNum_ && cardQuestion_.kind) return &cardQuestion_;
    const residue::QuestionOnScreen onScreen = host_->CurrentQuestionOnScreen();
    const PropertyKind* kind = FindPropertyKind(onScreen.answerType);
    if (!kind || !onScreen.question) return nullptr;
    const std::size_t subject = CatalogueIndexOf(onScreen.question->threeLetterAbr);
    // FindPropertyKind returns an address inside the array PropertyKinds() spans, so the
    // difference of the two pointers is the kind's index.
    const std::size_t kindIndex = static_cast<std::size_t>(kind - PropertyKinds().data());
    // Turns down a pair that cannot be asked, such as the pKa of an amino acid that does not
    // ionise, before MakePropertyQuestion has to find options for it.
    if (!IsSubjectOf(kindIndex, subject)) return nullptr;
    cardQuestion_ = MakePropertyQuestion(*kind, subject, host_->platform().random);
    cardQuestionNum_ = n;
    return &cardQuestion_;
}

std::string_view PropertiesRound::QuestionLine(const PropertyQuestion& question) const {
    const LanguageTexts& texts = SourceTextsOf(host_->CurrentTexts().languageName);
    for (const QuestionText& q : kQuestionTexts)
        if (q.key == question.kind->key) return texts.*q.text;
    return {};
}

void PropertiesRound::ShowOwnQuestion() {
    // AssignOwnOptions makes the same choice. Whichever of the two runs first makes the card, and
    // the other gets it from the cache.
    const PropertyQuestion* question = isRound_ ? QuestionOnScreen() : CardQuestionOnScreen();
    if (!question) return;
    const std::string& language = host_->CurrentTexts().languageName;
    const ArabicShaper& shaper = host_->platform().shaper;
    std::string text;
    // A question about one amino acid names it above the question.
    if (question->shows != OptionShows::Name) {
        text = std::string(host_->AminoAcids()[question->subject]->name) + "\n";
    }
    // Wrapping applies to the question line alone; a name above it goes in as it is.
    text += DisplayLines(QuestionLine(*question), language, shaper, kQuestionLineLength);
    host_->ShowQuestionText(text);
}

// An option is a catalogue index that reads both the facts and the host's amino acids, so the two
// must be in the same order.
std::string PropertiesRound::OptionText(const PropertyQuestion& question, std::size_t option) const {
    const std::string& language = host_->CurrentTexts().languageName;
    const AminoAcidFacts& facts = kAminoAcidFacts[option];
    switch (question.shows) {
        case OptionShows::Name: return host_->AminoAcids()[option]->name;
        case OptionShows::Charge:
            return DisplayLines(ChargeName(facts.chargeAtPh74, SourceTextsOf(language)), language,
                                host_->platform().shaper, kQuestionLineLength);
        case OptionShows::Pka:
            return DisplayLine(DecimalText(facts.sideChainPkaHundredths, 2, language), language, host_->platform().shaper);
    }
    return {};
}

void PropertiesRound::AssignOwnOptions() {
    const PropertyQuestion* question = isRound_ ? QuestionOnScreen() : CardQuestionOnScreen();
    if (!question) return;
    for (std::size_t slot = 0; slot < question->options.size(); ++slot) {
        const std::size_t option = question->options[slot];
        // Slots count from 1 for the host. The amino acid goes along with the text, because a
        // charge or a pKa does not say which one it stands for.
        host_->SetOption(static_cast<int>(slot) + 1, *host_->AminoAcids()[option], OptionText(*question, option));
    }
}

std::string PropertiesRound::RoundTitle() const {
    // A review that asked property cards is still a review.
    return isRound_ ? std::string(host_->CurrentTexts().propertiesQuiz) : std::string();
}

void PropertiesRound::AddFacts(std::map<std::string, std::string>& facts) const {
    // With no question at the current place the entry is left out rather than set empty.
    if (const PropertyQuestion* question = QuestionOnScreen()) facts["properties.kind"] = std::string(question->kind->key);
}

}  // namespace residue
