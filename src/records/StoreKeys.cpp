/*
 * Builds the text keys of the records kept per pair and reads single settings with a fallback for
 * an absent key. The key builders share one joiner, so code that saves and code that loads meet at
 * the same record as long as both pass the same names in the same order. The readers only look
 * values up and leave the store unchanged.
 */
#include "records/StoreKeys.h"

#include <initializer_list>

#include "platform/Services.h"

namespace residue {

namespace {
// "Name", "Structure" and "HighScore" give "Name:Structure:HighScore". The flag decides on the
// colon, not whether key is empty, so an empty first piece still keeps its place:
// ":Structure:HighScore".
std::string Join(std::initializer_list<std::string_view> pieces) {
    std::string key;
    bool first = true;
    for (std::string_view piece : pieces) {
        if (!first) key += ':';
        key += piece;
        first = false;
    }
    return key;
}
}  // namespace

std::string HighScoreKey(std::string_view questionType, std::string_view answerType) {
    return Join({questionType, answerType, "HighScore"});
}

std::string PreviousAnsKey(std::string_view questionType, std::string_view answerType, std::string_view code) {
    return Join({questionType, answerType, code, "Ans"});
}

std::string AminoAcidActivityKey(std::string_view questionType, std::string_view answerType, std::string_view code) {
    return Join({questionType, answerType, code, "SetActive"});
}

std::string TypeAnswerKey(std::string_view questionType, std::string_view answerType) {
    return Join({questionType, answerType, "TypeAnswer"});
}

std::string TypedHighScoreKey(std::string_view questionType, std::string_view answerType) {
    return Join({questionType, answerType, "TypedHighScore"});
}

std::string StoredSettings::CurrentLanguage(const KeyValueStore& store) {
    return store.GetString(keys::kCurrentLanguage);
}
// Tells a stored empty text from an absent key, which CurrentLanguage returns alike.
bool StoredSettings::HasCurrentLanguage(const KeyValueStore& store) { return store.HasKey(keys::kCurrentLanguage); }
std::string StoredSettings::CurrentQuestionType(const KeyValueStore& store) {
    return store.GetString(keys::kCurrentQuestionType);
}
std::string StoredSettings::CurrentAnswerType(const KeyValueStore& store) {
    return store.GetString(keys::kCurrentAnswerType);
}
int StoredSettings::NumOfGamesPlayed(const KeyValueStore& store) { return store.GetInt(keys::kNumOfGamesPlayed, 0); }
int StoredSettings::HasClickedRateApp(const KeyValueStore& store) {
    return store.GetInt(keys::kHasClickedRateApp, 0);
}
int StoredSettings::IsSoundEnabled(const KeyValueStore& store) { return store.GetInt(keys::kIsSoundEnabled, 1); }
bool StoredSettings::ReduceMotion(const KeyValueStore& store, bool desktopDefault) {
    // The fallback -1 lies outside 0 and 1, so an absent key and an odd value such as 2 both end
    // at desktopDefault, while a stored 0 gives false even when the desktop prefers reduced
    // motion.
    const int stored = store.GetInt(keys::kReduceMotion, -1);
    return stored == 0 || stored == 1 ? stored == 1 : desktopDefault;
}

bool ReadAminoAcidActivity(const KeyValueStore& store, std::string_view key) { return store.GetInt(key, 1) != 0; }

}  // namespace residue
