#pragma once

// The app's keys in the key-value store. These names and the value formats
// are what a store written by an earlier install holds, so they never change.

#include <string>
#include <string_view>

namespace residue {

class KeyValueStore;

namespace keys {
inline constexpr std::string_view kCurrentLanguage = "currentLanguage";
inline constexpr std::string_view kCurrentQuestionType = "currentQuestionType";
inline constexpr std::string_view kCurrentAnswerType = "currentAnswerType";
inline constexpr std::string_view kNumOfGamesPlayed = "NumOfGamesPlayed";
inline constexpr std::string_view kHasClickedRateApp = "hasClickedRateApp";
inline constexpr std::string_view kIsSoundEnabled = "isSoundEnabled";
// Review rounds: the desired retention in whole percent (80 to 97, absent 90)
// and the new cards a day (0 to 100, absent 20), integers.
inline constexpr std::string_view kReviewDesiredRetention = "reviewDesiredRetention";
inline constexpr std::string_view kReviewNewCardsPerDay = "reviewNewCardsPerDay";
// 1 while the learner asked for reduced motion, 0 once they turned it off;
// absent until they set it, when the desktop's own preference decides.
inline constexpr std::string_view kReduceMotion = "reduceMotion";
// The study deck's order ("catalogue" or "sideChainClass") and the fact its
// cards cover ("none", "structure", "name", "codes", "sideChainClass" or
// "codons"), strings as the learner last chose them; absent, or any other
// text, is catalogue order with nothing covered.
inline constexpr std::string_view kStudyDeckOrder = "studyDeckOrder";
inline constexpr std::string_view kStudyDeckCover = "studyDeckCover";
}  // namespace keys

// "Question:Answer:HighScore"
std::string HighScoreKey(std::string_view questionType, std::string_view answerType);
// "Question:Answer:Code:Ans"
std::string PreviousAnsKey(std::string_view questionType, std::string_view answerType, std::string_view code);
// "Question:Answer:Code:SetActive"
std::string AminoAcidActivityKey(std::string_view questionType, std::string_view answerType, std::string_view code);
// "Question:Answer:TypeAnswer": an integer, 1 when the pair's answers are
// typed instead of chosen; absent (or any other value) means chosen.
std::string TypeAnswerKey(std::string_view questionType, std::string_view answerType);
// The properties round keeps each card's history as the pairs do, under
// PreviousAnsKey(kPropertiesQuestionType, property key, code):
// "Properties:aromatic:Phe:Ans", in the same format of marks.
// "Question:Answer:TypedHighScore": the best result of the pair's typed
// rounds, in the format of the HighScore key (which keeps the chosen ones).
std::string TypedHighScoreKey(std::string_view questionType, std::string_view answerType);

// Reads with the value a fresh install takes when the key is absent.
struct StoredSettings {
    // Empty when nothing is stored: the caller then uses the device's language.
    static std::string CurrentLanguage(const KeyValueStore& store);
    static bool HasCurrentLanguage(const KeyValueStore& store);
    static std::string CurrentQuestionType(const KeyValueStore& store);  // "" when absent
    static std::string CurrentAnswerType(const KeyValueStore& store);    // "" when absent
    static int NumOfGamesPlayed(const KeyValueStore& store);             // 0
    static int HasClickedRateApp(const KeyValueStore& store);            // 0
    static int IsSoundEnabled(const KeyValueStore& store);               // 1
    // The learner's choice, or `desktopDefault` while they have made none;
    // a stored value other than 0 or 1 counts as no choice.
    static bool ReduceMotion(const KeyValueStore& store, bool desktopDefault);
};

// Sound is on only for exactly 1; any other stored value means off.
inline bool IsSoundOnValue(int storedValue) { return storedValue == 1; }

// Selection: absent means selected; any non-zero value is selected.
bool ReadAminoAcidActivity(const KeyValueStore& store, std::string_view key);

}  // namespace residue
