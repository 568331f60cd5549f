#pragma once

// The scene's labels that the language switch fills, each named once: the
// switch sets them, the scene check asks for every one of them, and the
// text-fit test measures each in every language. A new fixed text on a
// screen is a row here (and its PO entry).

#include <string>
#include <string_view>

#include "i18n/GameTranslations.h"
#include "i18n/Language.h"

namespace residue {

// A label that shows one text of the current language as it stands.
struct TranslatedLabel {
    std::string_view label;
    std::string LanguageFields<std::string>::*text;
};

// In the order the switch sets them.
inline constexpr TranslatedLabel kTranslatedLabels[] = {
    {"start_Text", &Language::start},
    {"continue_Text", &Language::continueString},
    {"confirm_Text", &Language::confirm},
    {"startQuiz_Text", &Language::startQuiz},
    {"restart_Text", &Language::restart},
    {"language_Text", &Language::language},
    {"oneLetter_Text", &Language::oneLetter},
    {"oneLetter_Text2", &Language::oneLetter},
    {"threeLetter_Text", &Language::threeLetter},
    {"threeLetter_Text2", &Language::threeLetter},
    {"codons_Text", &Language::codons},
    {"codons_Text2", &Language::codons},
    {"name_Text", &Language::nameString},
    {"name_Text2", &Language::nameString},
    {"structure_Text", &Language::structure},
    {"structure_Text2", &Language::structure},
    {"sideChainPolarity_Text", &Language::sideChainClass},
    {"sideChainPolarity_Text2", &Language::sideChainClass},
    {"questions_Text", &Language::questions},
    {"answers_Text", &Language::answers},
    {"selectAminoAcids_Text", &Language::selectAminoAcids},
    {"rateApp_Text", &Language::rateApp},
    {"m7_Settings_Title", &Language::settings},
    {"m7_Settings_ChangeLanguage_Text", &Language::changeLanguage},
    {"m7_Settings_Sound_Text", &Language::sound},
    {"m7_Settings_ReduceMotion_Text", &Language::reduceMotion},
    {"subtitle_Text", &Language::subtitle},
    {"m7_Settings_Privacy_Text", &Language::privacyPolicy},
    {"progress_Text", &Language::progress},
    {"m8_Title", &Language::progress},
    {"study_Text", &Language::studyDeck},
    {"properties_Text", &Language::propertiesQuiz},
    {"m9_Title", &Language::studyDeck},
    {"review_Text", &Language::review},
    {"learnNewCards_Text", &Language::learnNewCards},
    {"reviewAhead_Text", &Language::reviewAhead},
    {"m7_Settings_Retention_Text", &Language::desiredRetention},
    {"m7_Settings_NewCards_Text", &Language::newCardsPerDay},
    {"statistics_Text", &Language::statistics},
    {"statistics_Text2", &Language::statistics},
    {"m10_Title", &Language::statistics},
    {"m10_Days_Title", &Language::answersPerDay},
    {"m10_Weeks_Title", &Language::retentionPerWeek},
    {"m10_Due_Title", &Language::dueForecast},
    {"m10_Empty", &Language::statisticsEmpty},
    {"m8_Answers_Text", &Language::answers},
    {"m8_Questions_Text", &Language::questions},
    {"m8_Key_Name_Text", &Language::keyName},
    {"m8_Key_Structure_Text", &Language::keyStructure},
    {"m8_Key_1Letter_Text", &Language::keyOneLetter},
    {"m8_Key_3Letter_Text", &Language::keyThreeLetter},
    {"m8_Key_Codon_Text", &Language::keyCodon},
    {"m8_Key_Polarity_Text", &Language::keyPolarity},
    {"m8_NotPlayed_Text", &Language::notTriedYet},
    {"m8_AnswersRecorded_Text", &Language::answersRecorded},
    {"m8_Mastered_Text", &Language::mastered},
    {"m8_MasteredRule_Text", &Language::masteredRule},
    // The quick selection, the practice button and the recap's captions.
    {"selectAll_Text", &Language::selectAll},
    {"selectNone_Text", &Language::selectNone},
    {"selectNonpolar_Text", &Language::selectNonpolar},
    {"selectPolar_Text", &Language::selectPolar},
    {"selectAcidic_Text", &Language::selectAcidic},
    {"selectBasic_Text", &Language::selectBasic},
    {"selectWeakest_Text", &Language::selectWeakest},
    {"practiseMistakes_Text", &Language::practiseMistakes},
    {"accuracy_Text", &Language::accuracy},
    {"bestStreak_Text", &Language::bestStreak},
};

// A label that the switch fills its own way, and the field that holds it.
struct OwnTranslatedLabel {
    std::string_view label;
    TextLabel* GameTranslations::*field;
};

inline constexpr OwnTranslatedLabel kOwnTranslatedLabels[] = {
    // The chooser's first pages show arginine's name, its last pages arginine's own class.
    {"m2_Question_Option_1_Image_Text", &GameTranslations::m2_Question_Option_1_Image_Text},
    {"m2_Answer_Option_1_Image_Text", &GameTranslations::m2_Answer_Option_1_Image_Text},
    {"m2_Question_Option_6_Image_Text", &GameTranslations::m2_Question_Option_6_Image_Text},
    {"m2_Answer_Option_6_Image_Text", &GameTranslations::m2_Answer_Option_6_Image_Text},
    // The Arabic button names its language in Arabic, whatever the language.
    {"m5_Arabic_Button_Text", &GameTranslations::m5_Arabic_Button_Text},
    // Every text of the language at once, a check of the fonts shown with the tools panel.
    {"testAllStrings_Text", &GameTranslations::testAllStrings_Text},
};

}  // namespace residue
