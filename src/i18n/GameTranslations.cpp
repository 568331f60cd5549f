#include "i18n/GameTranslations.h"

#include <array>
#include <iterator>

#include "core/GameController.h"
#include "i18n/LocalDigits.h"
#include "i18n/SourceTexts.h"
#include "i18n/TranslatedLabels.h"
#include "quiz/QuizTypes.h"

namespace residue {

namespace {

using Texts = LanguageFields<std::string>;

// The side-chain class keys of the catalogue and their texts.
constexpr GameTranslations::KeyedField kSideChainClassFields[] = {
    {"polar", &Texts::polar},
    {"nonpolar", &Texts::nonpolar},
    {"basic polar", &Texts::basicPolar},
    {"acidic polar", &Texts::acidicPolar},
};

// The name field of each amino acid, in catalogue order (alanine ... valine),
// of the built records and of the source tables alike.
template <typename Str>
constexpr std::array<Str LanguageFields<Str>::*, kAminoAcidCount> NameFields() {
    using F = LanguageFields<Str>;
    return {&F::alanine,   &F::arginine,  &F::asparagine, &F::asparticAcid,  &F::cysteine,
            &F::glutamicAcid, &F::glutamine, &F::glycine,  &F::histidine,     &F::isoleucine,
            &F::leucine,   &F::lysine,    &F::methionine, &F::phenylalanine, &F::proline,
            &F::serine,    &F::threonine, &F::tryptophan, &F::tyrosine,      &F::valine};
}
constexpr auto kAminoAcidNameFields = NameFields<std::string>();
constexpr auto kSourceAminoAcidNameFields = NameFields<std::string_view>();

// How a language writes a list of names: the separator between two names,
// and whether a line may otherwise break inside a name (Chinese, Japanese and
// Korean may break between any two characters, which would split a name).
// Any other language uses ", " and breaks at spaces.
struct ListStyle {
    std::string_view languageName;
    std::string_view separator;
    bool keepsNamesWhole;
};
constexpr ListStyle kListStyles[] = {
    {"ChineseSimplified", "、", true},
    {"ChineseTraditional", "、", true},
    {"Japanese", "、", true},
    {"Korean", ", ", true},
};
constexpr ListStyle kDefaultListStyle{"", ", ", false};
// Arabic lists are joined by the Arabic comma and a space (see AminoAcidNameList).
constexpr std::string_view kArabicComma = "،";
constexpr std::string_view kEmptyList = "—";

const ListStyle& ListStyleOf(std::string_view languageName) {
    for (const ListStyle& style : kListStyles)
        if (style.languageName == languageName) return style;
    return kDefaultListStyle;
}

constexpr ShapeOptions kArabicShapeOptions{.dropVowelMarks = true, .easternArabicDigits = true};

}  // namespace

GameTranslations::GameTranslations(GameController& controller) : gameController(&controller) {}

bool GameTranslations::Start() {
    startErrors_.clear();
    BuildLanguages();
    BindScene();
    if (m5_Arabic_Button_Text != nullptr) {
        const ArabicShaper& shaper = gameController->platform().shaper;
        m5_Arabic_Button_Text->SetText(shaper.Shape(kArabicLanguageWord, kArabicShapeOptions));
    }
    return startErrors_.empty();
}

void GameTranslations::BuildLanguages() {
    // In table order, which is also the order a language name is searched in.
    languages = {&english, &spanish,    &french,  &german,  &indonesian, &chineseSimplified, &chineseTraditional,
                 &japanese, &korean,    &italian, &portuguese, &russian, &norwegian,        &dutch,
                 &swedish,  &arabic,    &turkish, &danish,  &finnish,    &greek,             &hungarian,
                 &polish};
    const ArabicShaper& shaper = gameController->platform().shaper;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        Language& record = *languages[i];
        ForEachLocalisedText(record, *kLanguageTable[i].texts,
                             [](std::string& text, std::string_view source) { text.assign(source); });
        // Arabic is shaped once here: labels draw its texts as they are.
        if (&record == &arabic) {
            ForEachLocalisedText(record, record, [&](std::string& text, std::string&) {
                text = shaper.Shape(text, kArabicShapeOptions);
            });
        }
    }
}

SceneObject* GameTranslations::FindObject(std::string_view name) {
    SceneObject* object = gameController->scene().Find(name);
    if (object == nullptr) startErrors_.push_back("missing object " + std::string(name));
    return object;
}

TextLabel* GameTranslations::FindLabel(std::string_view name) {
    SceneObject* object = FindObject(name);
    if (object == nullptr) return nullptr;
    if (object->text() == nullptr) {
        startErrors_.push_back("object " + std::string(name) + " has no text label");
        return nullptr;
    }
    return object->text();
}

void GameTranslations::BindScene() {
    for (std::size_t i = 0; i < titleObjects.size(); ++i) titleObjects[i] = FindObject(kTitlePictures[i]);
    for (std::size_t i = 0; i < languages.size(); ++i) {
        languages[i]->titleObject = gameController->scene().Find(kLanguageTable[i].titlePicture);
    }

    _changeTextsLabels.clear();
    for (const TranslatedLabel& entry : kTranslatedLabels) {
        if (TextLabel* label = FindLabel(entry.label)) _changeTextsLabels.push_back({label, entry.text});
    }
    for (const OwnTranslatedLabel& entry : kOwnTranslatedLabels) this->*entry.field = FindLabel(entry.label);

    for (std::size_t i = 0; i < kLanguageButtonNames.size(); ++i) {
        SceneObject* button = FindObject(kLanguageButtonNames[i]);
        if (button != nullptr && button->ImagesInChildren(true).size() < 3) {
            startErrors_.push_back("language button " + std::string(kLanguageButtonNames[i]) +
                                   " has fewer than three images");
        }
        gameController->languageButtons[i] = button;
    }
}

const Language& GameTranslations::FindLanguage(std::string_view languageName) const {
    const Language* found = &english;
    for (const Language* record : languages) {
        if (record != nullptr && record->languageName == languageName) found = record;
    }
    return *found;
}

void GameTranslations::ChangeLanguage(std::string_view currentLanguageString) {
    currentLanguage = &FindLanguage(currentLanguageString);
    // Han characters take different forms in Chinese, Japanese and Korean; the
    // renderer lays text out in the current language's forms.
    gameController->scene().SetTextLanguage(std::string(TextLanguageFor(currentLanguage->languageName)));
    ChangeTexts(*currentLanguage);
    ChangeAminoAcidNamesLanguage(*currentLanguage);
    ChangeTitleImage();
    // Every chooser page shows arginine: its name, and its own side-chain class.
    m2_Question_Option_1_Image_Text->SetText(currentLanguage->arginine);
    m2_Answer_Option_1_Image_Text->SetText(currentLanguage->arginine);
    const std::string argininesClass = GetLocalizedPolarity(gameController->arg.sideChainPolarity);
    m2_Question_Option_6_Image_Text->SetText(argininesClass);
    m2_Answer_Option_6_Image_Text->SetText(argininesClass);
    // Shaped Arabic is already in display order; wrapping would break it into
    // lines in the wrong order.
    TextWrapping(currentLanguage != &arabic);
    testAllStrings_Text->SetText(currentLanguage->AllTextTest());
    testAllStrings_Text->SetWordWrap(true);
}

void GameTranslations::ChangeTexts(const Language& language) {
    for (const BoundLabel& bound : _changeTextsLabels) bound.label->SetText(language.*bound.field);
}

void GameTranslations::ChangeAminoAcidNamesLanguage(const Language& language) {
    // The names are overwritten, not kept per language: every later display
    // of a name shows this language.
    for (std::size_t i = 0; i < kAminoAcidCount; ++i) {
        gameController->catalogue[i].name = language.*kAminoAcidNameFields[i];
    }
}

void GameTranslations::ChangeTitleImage() {
    for (SceneObject* title : titleObjects) title->SetActive(false);
    if (currentLanguage != nullptr && currentLanguage->titleObject != nullptr) {
        currentLanguage->titleObject->SetActive(true);
    }
}

void GameTranslations::TextWrapping(bool value) {
    if (!_textLabelsFilled) {
        // Filled once, from what is active now: labels hidden at this moment
        // keep the wrapping the scene gave them.
        _textLabels = gameController->mainCanvas->TextsInChildren(false);
        _textLabelsFilled = true;
    }
    for (TextLabel* label : _textLabels) label->SetWordWrap(value);
}

std::string GameTranslations::GetLocalizedQuestionType(std::string_view qType) const {
    const QuizType* type = FindQuizType(qType);
    if (!type || currentLanguage == nullptr) return {};
    return currentLanguage->*type->title;
}

std::string GameTranslations::GetProgressBarTitleString(std::string_view qType, std::string_view aType) const {
    return GetLocalizedQuestionType(qType) + " <sprite=0> " + GetLocalizedQuestionType(aType);
}

std::string GameTranslations::GetLocalizedPolarity(std::string_view sideChainPolarity) const {
    return LocalizedByKey(kSideChainClassFields, sideChainPolarity);
}

std::string GameTranslations::AminoAcidNameList(std::span<const int> catalogueNumbers) const {
    std::vector<int> numbers;
    for (int number : catalogueNumbers)
        if (number >= 1 && number <= static_cast<int>(kAminoAcidCount)) numbers.push_back(number);
    if (numbers.empty() || currentLanguage == nullptr) return std::string(kEmptyList);
    const auto index = [](int number) { return static_cast<std::size_t>(number - 1); };

    if (currentLanguage != &arabic) {
        const ListStyle& style = ListStyleOf(currentLanguage->languageName);
        std::string list;
        for (int number : numbers) {
            if (!list.empty()) list += style.separator;
            const std::string& name = currentLanguage->*kAminoAcidNameFields[index(number)];
            list += style.keepsNamesWhole ? WordsKeptWhole(name) : name;
        }
        return list;
    }

    // Arabic: whole lines in logical order, each shaped on its own.
    const LanguageTexts* source = nullptr;
    for (const LanguageTableEntry& entry : kLanguageTable)
        if (entry.languageName == arabic.languageName) source = entry.texts;
    if (source == nullptr) return std::string(kEmptyList);
    const ArabicShaper& shaper = gameController->platform().shaper;
    std::vector<std::string> lines{""};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        std::string item(source->*kSourceAminoAcidNameFields[index(numbers[i])]);
        if (i + 1 < numbers.size()) item += kArabicComma;
        std::string& line = lines.back();
        if (!line.empty() && CharacterCount(line) + 1 + CharacterCount(item) > kArabicListLineLength) {
            lines.push_back(item);
        } else {
            if (!line.empty()) line += ' ';
            line += item;
        }
    }
    std::string shaped;
    for (const std::string& line : lines) {
        if (!shaped.empty()) shaped += '\n';
        shaped += shaper.Shape(line, kArabicShapeOptions);
    }
    return shaped;
}

std::string GameTranslations::UnbreakableName(std::string_view name) const {
    const bool keepWhole = currentLanguage && ListStyleOf(currentLanguage->languageName).keepsNamesWhole;
    return keepWhole ? WordsKeptWhole(name) : std::string(name);
}

std::string GameTranslations::LocalDigits(std::string_view text) const {
    return currentLanguage == &arabic ? EasternArabicDigitsOutsideTags(text) : std::string(text);
}

std::string GameTranslations::LocalizedByKey(std::span<const KeyedField> table, std::string_view key) const {
    if (currentLanguage == nullptr) return {};
    for (const KeyedField& entry : table) {
        if (entry.key == key) return currentLanguage->*entry.field;
    }
    return {};
}

}  // namespace residue
