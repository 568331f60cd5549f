#include "access/ObjectFacts.h"

#include <array>

#include "core/GameController.h"
#include "core/ScreenNumbers.h"
#include "i18n/GameTranslations.h"
#include "i18n/LanguageTable.h"
#include "recall/TypedField.h"

namespace residue {

namespace {

using T = LanguageTexts;
using C = AccessContext;
using O = SceneObject;

// The app's name, as its title picture writes it in every language.
constexpr std::string_view kAppName = "Residue";

std::string Text(std::string_view text) { return std::string(text); }

// The amino acid whose three-letter code stands in the object's name at `at`.
const AminoAcid* AminoAcidCoded(const C& c, const O& o, std::size_t at) {
    const std::string_view name = o.name();
    if (name.size() < at + 3) return nullptr;
    const std::string_view code = name.substr(at, 3);
    for (const AminoAcid* aa : c.controller.aminoAcids)
        if (aa->threeLetterAbr == code) return aa;
    return nullptr;
}

// The digit in the object's name at `at` (an option's slot, a page's number), or 0.
int DigitAt(const O& o, std::size_t at) {
    const std::string_view name = o.name();
    return at < name.size() && name[at] >= '1' && name[at] <= '9' ? name[at] - '0' : 0;
}

// The question on screen has been answered (the answer is judged and counted):
// what the options show may be told from now on, not before.
bool QuestionAnswered(const C& c) {
    const GameController& g = c.controller;
    return g.currentMenu == kQuizScreen && g.correctVal + g.incorrectVal >= g.currentQuestionNum;
}

// A label's words, or "" for no label.
std::string SpokenOf(const C& c, const O* object) {
    return object && object->text() ? c.SpokenLabel(*object->text()) : std::string();
}

// The quiz's options: their own label, else their number (a drawing alone
// would give the answer away until it is given).
constexpr std::size_t kOptionSlotAt = 12;  // "q_MC_Option_N_Button"
std::string OptionName(const C& c, const O& o) {
    const int slot = DigitAt(o, kOptionSlotAt);
    if (slot < 1 || slot > 6) return {};
    std::string label = SpokenOf(c, c.controller.q_MC_Options_Button_Texts[static_cast<std::size_t>(slot - 1)]);
    if (!label.empty()) return label;
    const GameTranslations* translations = c.controller.gameTranslations;
    const std::string number = std::to_string(slot);
    return Filled(c.texts.optionNumber, "{n}", translations ? translations->LocalDigits(number) : number);
}
std::string OptionDescription(const C& c, const O& o) {
    const int slot = DigitAt(o, kOptionSlotAt);
    if (slot < 1 || slot > 6 || !QuestionAnswered(c)) return {};
    const SceneObject* picture = c.controller.q_MC_Options_Button_Images[static_cast<std::size_t>(slot - 1)];
    return picture && picture->activeInHierarchy() ? PictureDescription(c, *picture) : std::string();
}
std::string QuestionPictureName(const C& c, const O& o) {
    return QuestionAnswered(c) ? PictureDescription(c, o) : Text(c.texts.structure);
}

// The selection screen's tiles and toggles, and the results' boxes.
constexpr std::size_t kTileCodeAt = 3;  // "m3_Ala_Button", "m4_Ala"
std::string TileDescription(const C& c, const O& o) {
    const AminoAcid* aa = AminoAcidCoded(c, o, kTileCodeAt);
    if (!aa) return {};
    const SceneObject* percent = o.scene().Find("m3_" + aa->threeLetterAbr + "_Percent_Text");
    return c.Joined(c.NameOf(*aa), SpokenOf(c, percent));
}
std::string TileToggleName(const C& c, const O& o) {
    const AminoAcid* aa = AminoAcidCoded(c, o, kTileCodeAt);
    return aa ? c.NameOf(*aa) : std::string();
}
bool TileSelected(const C& c, const O& o) {
    const AminoAcid* aa = AminoAcidCoded(c, o, kTileCodeAt);
    return aa && aa->isToBeTested;
}
std::string ResultBoxDescription(const C& c, const O& o) {
    const AminoAcid* aa = AminoAcidCoded(c, o, kTileCodeAt);
    if (!aa) return {};
    const SceneObject* mark = o.scene().Find("m4_" + aa->threeLetterAbr + "_Mark");
    const bool right = mark && mark->image() && mark->image()->sprite() == c.controller.correctWhiteImage;
    return c.Joined(c.NameOf(*aa), right ? c.texts.answerRight : c.texts.answerWrong);
}

// The chooser's pagers and their pages.
std::string QuestionsName(const C& c, const O&) { return Text(c.texts.questions); }
std::string AnswersName(const C& c, const O&) { return Text(c.texts.answers); }
constexpr std::size_t kQuestionPageAt = 17;  // "m2_Question_Page_N"
constexpr std::size_t kAnswerPageAt = 15;    // "m2_Answer_Page_N"
bool QuestionPageShown(const C& c, const O& o) {
    return DigitAt(o, kQuestionPageAt) - 1 == c.controller.CurrentScrollerPage(*c.controller.m2_Scroller_Questions);
}
bool AnswerPageShown(const C& c, const O& o) {
    return DigitAt(o, kAnswerPageAt) - 1 == c.controller.CurrentScrollerPage(*c.controller.m2_Scroller_Answers);
}

// The progress map's cells: the pair each stands for.
struct TypeText {
    std::string_view type;
    std::string_view T::*text;
};
constexpr std::array<TypeText, 6> kTypeTexts{{{"Name", &T::nameString},
                                              {"Structure", &T::structure},
                                              {"1Letter", &T::oneLetter},
                                              {"3Letter", &T::threeLetter},
                                              {"Codon", &T::codons},
                                              {"Polarity", &T::sideChainClass}}};
std::string TypeName(const C& c, std::string_view type) {
    for (const TypeText& entry : kTypeTexts)
        if (entry.type == type) return Text(c.texts.*entry.text);
    return {};
}
constexpr std::string_view kCellPrefix = "m8_Cell_";
std::string CellName(const C& c, const O& o) {
    const std::string_view pair = std::string_view(o.name()).substr(kCellPrefix.size());
    const std::size_t bar = pair.find('_');
    if (bar == std::string_view::npos) return {};
    return c.Joined(TypeName(c, pair.substr(0, bar)), TypeName(c, pair.substr(bar + 1)));
}

// The results' recap figures: the caption, then the figure.
std::string CaptionThenFigure(const C& c, const O& o) {
    std::string caption;
    std::string figure;
    for (const SceneObject* child : o.children()) {
        std::string words = SpokenOf(c, child);
        if (words.empty()) continue;
        (child->name() == o.name() + "_Value" ? figure : caption) = std::move(words);
    }
    return c.Joined(std::move(caption), figure);
}

std::string StudyCardDrawing(const C& c, const O& o) {
    const SceneObject* name = o.scene().Find("m9_Card_Name");
    const bool nameShown = name && name->activeInHierarchy() && !Covered(*name);
    return nameShown ? PictureDescription(c, o) : Text(c.texts.factStructure);
}

// A typed answer's field: what has been typed (or its placeholder), without the caret.
std::string TypedFieldName(const C& c, const O& o) {
    if (!o.text()) return {};
    std::string shown = o.text()->text();
    for (std::size_t at; (at = shown.find(kTypedCaret)) != std::string::npos;) shown.erase(at, kTypedCaret.size());
    return c.SpokenLabel(*o.text(), shown);
}

std::string InfoPanelName(const C& c, const O& o) { return SpokenOf(c, o.scene().Find("m3_AminoAcidInfo_Name")); }
bool LanguageMarked(const C& c, const O& o) {
    const GameTranslations* translations = c.controller.gameTranslations;
    if (!translations) return false;
    return LanguageNameFromButtonName(o.name()) == translations->FindLanguage(c.controller.CurrentLanguage()).languageName;
}

float QuestionNumber(const C& c) { return static_cast<float>(c.controller.currentQuestionNum); }
float QuestionCount(const C& c) { return static_cast<float>(c.controller.numOfQuestions); }

template <std::string_view T::*Field>
std::string Says(const C& c, const O&) {
    return Text(c.texts.*Field);
}
std::string AppName(const C&, const O&) { return Text(kAppName); }

using R = AccessibleRole;
constexpr FactKind kContainer = FactKind::Container;

// Exact names before the patterns they would also match.
constexpr ObjectFacts kFacts[] = {
    // Shared buttons.
    {"backButton", R::PushButton, FactKind::Own, Says<&T::back>},
    {"settingsButton", R::PushButton, FactKind::Own, Says<&T::settings>},
    // The title screen's picture of the app's name.
    {"m1_Title_*", R::Image, FactKind::Own, AppName},
    // The chooser: two pagers of six pages, and their arrows.
    {"m2_Scroller_Questions", R::PageTabList, kContainer, QuestionsName},
    {"m2_Scroller_Answers", R::PageTabList, kContainer, AnswersName},
    {"m2_Question_Page_?", R::PageTab, FactKind::Own, nullptr, nullptr, nullptr, QuestionPageShown},
    {"m2_Answer_Page_?", R::PageTab, FactKind::Own, nullptr, nullptr, nullptr, AnswerPageShown},
    {"m2_Scroller_*_Prev", R::PushButton, FactKind::Own, Says<&T::previous>},
    {"m2_Scroller_*_Next", R::PushButton, FactKind::Own, Says<&T::next>},
    // The selection: tiles that open the information panel, and their toggles.
    {"m3_???_Button", R::PushButton, FactKind::Own, nullptr, TileDescription},
    {"m3_???_Toggle", R::ToggleButton, FactKind::Own, TileToggleName, nullptr, TileSelected},
    {"m3_AminoAcidInfo", R::Dialog, kContainer, InfoPanelName},
    {"m3_AminoAcidInfo_Cancel", R::PushButton, FactKind::Own, Says<&T::close>},
    // The quiz: the options and the question's drawing keep the answer to
    // themselves until it is given; how far the round has got.
    {"q_MC_Option_?_Button", R::PushButton, FactKind::Own, OptionName, OptionDescription},
    {"q_MC_Question_Box_Image", R::Image, FactKind::Own, QuestionPictureName},
    {"q_Progress_Text", R::ProgressBar, FactKind::Own, nullptr, nullptr, nullptr, nullptr, QuestionNumber, QuestionCount},
    // A typed answer's field says what is in it.
    {"q_Typed_Text", R::EditableText, FactKind::Own, TypedFieldName},
    // The results' boxes of the amino acids asked, and the recap's figures.
    {"m4_Recap_Accuracy", R::Label, FactKind::Together, CaptionThenFigure},
    {"m4_Recap_BestStreak", R::Label, FactKind::Together, CaptionThenFigure},
    {"m4_???", R::PushButton, FactKind::Own, nullptr, ResultBoxDescription},
    // The language screen's buttons mark the language chosen.
    {"m5_Confirm_Button", R::PushButton},
    {"m5_*", R::ToggleButton, FactKind::Own, nullptr, nullptr, LanguageMarked},
    // The settings.
    {"m7_Button_Sound_On", R::ToggleButton, FactKind::Own, Says<&T::soundOn>, nullptr,
     [](const C& c, const O&) { return c.controller.isSoundOn; }},
    {"m7_Button_Sound_Off", R::ToggleButton, FactKind::Own, Says<&T::soundOff>, nullptr,
     [](const C& c, const O&) { return !c.controller.isSoundOn; }},
    {"m7_Button_ReduceMotion", R::ToggleButton, FactKind::Own, nullptr, nullptr,
     [](const C& c, const O&) { return c.controller.ReducesMotion(); }},
    // The progress map's cells name their pair; the glyphs heading its rows
    // and columns stand for the pairs' types, which the cells say.
    {"m8_Cell_*", R::PushButton, FactKind::Own, CellName},
    {"m8_*_Head_*", R::Label, FactKind::Hidden},
    {"m8_Key_*_Glyph", R::Label, FactKind::Hidden},
    // The study deck: a card's drawing says whose it is only while its name shows.
    {"m9_Card_Structure", R::Image, FactKind::Own, StudyCardDrawing},
    // The study deck's arrows.
    {"m9_Previous", R::PushButton, FactKind::Own, Says<&T::previous>},
    {"m9_Next", R::PushButton, FactKind::Own, Says<&T::next>},
};

}  // namespace

bool MatchesPattern(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) return name.empty();
    if (pattern.front() == '*') {
        for (std::size_t skip = 0; skip <= name.size(); ++skip)
            if (MatchesPattern(pattern.substr(1), name.substr(skip))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern.front() != '?' && pattern.front() != name.front()) return false;
    return MatchesPattern(pattern.substr(1), name.substr(1));
}

const ObjectFacts* FactsFor(std::string_view objectName) {
    for (const ObjectFacts& facts : kFacts)
        if (MatchesPattern(facts.pattern, objectName)) return &facts;
    return nullptr;
}

std::string PictureDescription(const AccessContext& context, const SceneObject& object) {
    const Image* image = object.image();
    if (!image || image->sprite() == kNoSprite) return {};
    for (const AminoAcid* aa : context.controller.aminoAcids)
        if (aa->image == image->sprite()) return Filled(context.texts.structureOf, "{name}", context.NameOf(*aa));
    return {};
}

std::string IconWord(const AccessContext& context, std::string_view spriteName) {
    if (spriteName == "right") return Text(context.texts.answerRight);
    if (spriteName == "wrong") return Text(context.texts.answerWrong);
    return {};
}

namespace {
// The name each screen says when it is shown (the title screen says the app's).
struct ScreenName {
    int screen;
    std::string_view T::*text;
};
constexpr ScreenName kScreenNames[] = {
    {kChooserScreen, &T::chooseQuiz},  {kSelectionScreen, &T::selectAminoAcids},
    {kResultsScreen, &T::results},     {kLanguageChooserScreen, &T::language},
    {kSettingsScreen, &T::settings},   {kProgressMapScreen, &T::progress},
    {kStudyDeckScreen, &T::studyDeck}, {kStatisticsScreen, &T::statistics},
};
}  // namespace

std::string ScreenTitle(const AccessContext& context, int screen) {
    if (screen == kTitleScreen) return Text(kAppName);
    for (const ScreenName& entry : kScreenNames)
        if (entry.screen == screen) return Text(context.texts.*entry.text);
    return {};
}

}  // namespace residue
