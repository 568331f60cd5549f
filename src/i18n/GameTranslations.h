#pragma once

// The localisation component beside the controller: the 22 language records,
// the current one, and applying it to the screens (labels, amino acid names,
// title picture, word wrapping, the renderer's text language).

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "i18n/Language.h"
#include "i18n/LanguageTable.h"

namespace residue {

class GameController;
class SceneObject;
class TextLabel;
struct AminoAcid;

class GameTranslations {
public:
    explicit GameTranslations(GameController& controller);
    GameTranslations(const GameTranslations&) = delete;
    GameTranslations& operator=(const GameTranslations&) = delete;

    // Start step, run before the controller's: builds the table (Arabic
    // shaped), binds the labels, title pictures and the controller's language
    // buttons, and labels the Arabic button. Returns false when scene objects
    // are missing; startErrors() names them.
    bool Start();
    const std::vector<std::string>& startErrors() const { return startErrors_; }

    // Makes the named language current (English for any other name) and
    // applies it everywhere.
    void ChangeLanguage(std::string_view currentLanguageString);
    void ChangeTexts(const Language& language);
    void ChangeAminoAcidNamesLanguage(const Language& language);
    void ChangeTitleImage();
    // Sets word wrapping on the labels that were active at its first use.
    void TextWrapping(bool value);

    // Localised name of a question or answer type; empty for an unknown type.
    std::string GetLocalizedQuestionType(std::string_view qType) const;
    // "<question type> <sprite=0> <answer type>" for the progress bar.
    std::string GetProgressBarTitleString(std::string_view qType, std::string_view aType) const;
    // Localised side-chain class of a class key; empty for an unknown key.
    std::string GetLocalizedPolarity(std::string_view sideChainPolarity) const;

    // The names of these amino acids (catalogue numbers, 1-based) in the
    // current language as one list with the language's own separator
    // ("Alanine, Glycine"), or a dash for none. Arabic is joined from the
    // table's unshaped names and shaped a line at a time, since a label cannot
    // wrap shaped text; each line holds at most kArabicListLineLength characters
    // (a longer name stands on a line of its own); 50 lets the lists fill the
    // recap at the largest size in the longest cases.
    std::string AminoAcidNameList(std::span<const int> catalogueNumbers) const;
    static constexpr std::size_t kArabicListLineLength = 50;

    // A name as a label shows it alone: in the languages whose lines may break
    // between any two characters (Chinese, Japanese, Korean) with no break
    // allowed inside it, so that a label shrinks it to fit instead.
    std::string UnbreakableName(std::string_view name) const;

    // A number the app made, in the current language's digits (Eastern Arabic
    // in Arabic); in a label's rich text, the tags keep theirs.
    std::string LocalDigits(std::string_view text) const;

    // The record in use, or the English one before the first switch.
    const Language& CurrentOrEnglish() const { return currentLanguage ? *currentLanguage : english; }

    // The record with this name, or the English one.
    const Language& FindLanguage(std::string_view languageName) const;

    GameController* gameController;

    Language english{"English"};
    Language spanish{"Spanish"};
    Language french{"French"};
    Language german{"German"};
    Language indonesian{"Indonesian"};
    Language chineseSimplified{"ChineseSimplified"};
    Language chineseTraditional{"ChineseTraditional"};
    Language japanese{"Japanese"};
    Language korean{"Korean"};
    Language italian{"Italian"};
    Language portuguese{"Portuguese"};
    Language russian{"Russian"};
    Language norwegian{"Norwegian"};
    Language dutch{"Dutch"};
    Language swedish{"Swedish"};
    Language arabic{"Arabic"};
    Language turkish{"Turkish"};
    Language danish{"Danish"};
    Language finnish{"Finnish"};
    Language greek{"Greek"};
    Language hungarian{"Hungarian"};
    Language polish{"Polish"};

    // The records in table order (filled by Start).
    std::array<Language*, kLanguageCount> languages{};
    // The record in use; null until the first switch.
    const Language* currentLanguage = nullptr;
    std::array<SceneObject*, kTitlePictures.size()> titleObjects{};

    TextLabel* m2_Question_Option_1_Image_Text = nullptr;
    TextLabel* m2_Answer_Option_1_Image_Text = nullptr;
    TextLabel* m2_Question_Option_6_Image_Text = nullptr;
    TextLabel* m2_Answer_Option_6_Image_Text = nullptr;
    TextLabel* m5_Arabic_Button_Text = nullptr;
    TextLabel* testAllStrings_Text = nullptr;

    // The labels whose wrapping TextWrapping sets, as cached at its first use.
    const std::vector<TextLabel*>& textLabels() const { return _textLabels; }

    // A key (type name, class key) and the text field it selects.
    struct KeyedField {
        std::string_view key;
        std::string LanguageFields<std::string>::*field;
    };

private:
    struct BoundLabel {
        TextLabel* label;
        std::string LanguageFields<std::string>::*field;
    };

    std::string LocalizedByKey(std::span<const KeyedField> table, std::string_view key) const;
    void BuildLanguages();
    void BindScene();
    SceneObject* FindObject(std::string_view name);
    TextLabel* FindLabel(std::string_view name);

    std::vector<BoundLabel> _changeTextsLabels;
    std::vector<TextLabel*> _textLabels;
    bool _textLabelsFilled = false;
    std::vector<std::string> startErrors_;
};

// LocalDigits where the translations may not be made yet: the text as it is then.
inline std::string LocalDigitsOf(const GameTranslations* translations, std::string_view text) {
    return translations ? translations->LocalDigits(text) : std::string(text);
}

}  // namespace residue
