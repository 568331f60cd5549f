// The controller's side of the feature modules: what they may ask of it and
// the keys offered to them first.

#include <algorithm>

#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "i18n/GameTranslations.h"
#include "records/StoreKeys.h"

namespace residue {

namespace {

// The pair the chooser shows before the learner has ever confirmed one.
constexpr std::string_view kFirstQuestionType = "Name";
// Used together with kFirstQuestionType as the last fallback, so a look-up has a full pair even
// with an empty store.
constexpr std::string_view kFirstAnswerType = "Structure";

// Both halves travel together, so a question type from one source is never joined with an answer
// type from another.
struct Pair {
    std::string questionType;
    std::string answerType;
};

// The pair last chosen: the one taken from the chooser, else the stored one,
// else the chooser's first.
Pair LastChosenPair(const std::string& questionType, const std::string& answerType, const KeyValueStore& store) {
    // A source counts only when both halves are filled. With a question type of "Name" in memory
    // but an empty answer type, the half pair is dropped and the store is read; if the store lacks
    // a half too, the result is Name and Structure.
    if (!questionType.empty() && !answerType.empty()) return {questionType, answerType};
    Pair stored{StoredSettings::CurrentQuestionType(store), StoredSettings::CurrentAnswerType(store)};
    if (!stored.questionType.empty() && !stored.answerType.empty()) return stored;
    return {std::string(kFirstQuestionType), std::string(kFirstAnswerType)};
}

}  // namespace

bool GameController::PressFeatureKey(AppKey key, bool focusShown) {
    if (!started_ || isAutoPlay) return false;
    // Modules are asked in the order they were attached, and the first to take the key ends the
    // search.
    for (FeatureModule* feature : features_)
        if (feature->PressKey(key, focusShown)) return true;
    return false;
}

bool GameController::FeatureTakesAnswers() const {
    for (const FeatureModule* feature : features_)
        if (feature->TakesAnswers()) return true;
    return false;
}

QuestionOnScreen GameController::CurrentQuestionOnScreen() const {
    return {currentQuestionType, currentAnswerType, question};
}

void GameController::RecordAnswer(bool isCorrect, int responseMs) {
    // TakeAnswer receives only the verdict, so the time has to be in this shared field before the
    // call.
    answerResponseMs = responseMs;
    TakeAnswer(isCorrect);
}

void GameController::TellAnswerGiven() {
    for (FeatureModule* feature : features_) feature->AnswerGiven();
}

std::vector<const AminoAcid*> GameController::OptionsAwaitingTap() const {
    std::vector<const AminoAcid*> options;
    if (currentMenu != kQuizScreen || !canClickOption || FeatureTakesAnswers()) return options;
    // With four options the list holds slots 1 to 4, slot 1 at index 0; the count is capped at the
    // six slots that exist.
    for (int slot = 1; slot <= std::min(numOfMCOptions, 6); ++slot) options.push_back(McOption(slot));
    return options;
}

void GameController::GiveHint(std::span<const int> slotsTakenAway) {
    if (currentMenu != kQuizScreen || !question) return;
    // Set before the slots are looked at, so the answer counts as hinted even when no option is
    // taken away.
    answerHinted = true;
    // With four options a request for slot 5 is skipped, and so is the right option, which is
    // recognised by its address: options and question must point at the same catalogue records.
    for (int slot : slotsTakenAway)
        if (slot >= 1 && slot <= std::min(numOfMCOptions, 6) && McOption(slot) != question) TakeAwayOption(slot);
}

FeatureModule* GameController::QuestionOwner() const {
    for (FeatureModule* feature : features_)
        if (feature->OwnsQuestionType(currentQuestionType)) return feature;
    return nullptr;
}

void GameController::ShowQuestionText(const std::string& text) {
    q_MC_Question_Box_Text->text()->SetText(text);
    q_MC_Question_Box_Image->SetActive(false);
}

void GameController::SetOption(int slot, AminoAcid& aa, const std::string& text) {
    if (slot < 1 || slot > 6) return;
    const auto k = static_cast<std::size_t>(slot - 1);
    // The slot keeps the record's address, not a copy, so the record must outlive the question.
    McOption(slot) = &aa;
    q_MC_Options_Button_Texts[k]->text()->SetText(text);
    q_MC_Options_Button_Images[k]->SetActive(false);
}

const Language& GameController::CurrentTexts() const {
    // Static because the function returns a reference, which must stay valid after the call while
    // no translations are set.
    static const Language kNoLanguage{"English"};
    return gameTranslations ? gameTranslations->CurrentOrEnglish() : kNoLanguage;
}

std::string GameController::AnswerHistoryOf(const AminoAcid& aa) const {
    const Pair pair = LastChosenPair(currentQuestionType, currentAnswerType, platform_.store);
    return platform_.store.GetString(PreviousAnsKey(pair.questionType, pair.answerType, aa.threeLetterAbr));
}

std::string GameController::PairTitle() const {
    if (!gameTranslations) return {};
    const Pair pair = LastChosenPair(currentQuestionType, currentAnswerType, platform_.store);
    return gameTranslations->GetProgressBarTitleString(pair.questionType, pair.answerType);
}

}  // namespace residue
