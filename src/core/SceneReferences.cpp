/*
 * Ties the controller to the scene by name. Tables and small name builders list the objects,
 * sprites, clips and colours the app relies on, and the Required functions hand these lists out as
 * views that stay valid for the program's lifetime. CheckSceneContract compares a scene with the
 * lists and describes each mismatch in a line of text. BindSceneReferences runs that check first
 * and fills the controller's fields only when it finds nothing, which is why the binding code can
 * use its lookups without testing them again.
 */
#include "core/SceneReferences.h"

#include <array>
#include <string>

#include "core/AminoAcidTable.h"
#include "core/GameController.h"
#include "i18n/LanguageTable.h"
#include "i18n/TranslatedLabels.h"
#include "records/ProgressSummary.h"
#include "records/QuickSelection.h"
#include "sound/SoundEffectNames.h"

namespace residue {
namespace {

using ObjectField = SceneObject* GameController::*;

// Pairs a scene name with the controller field that receives the object. The same row serves both
// the check and the binding: RequiredObjectNames reads the name and BindSceneReferences assigns
// through the field, so a new row makes an object required and bound in one step.
struct ObjectBinding {
    std::string_view name;
    ObjectField field;
};

// The controller's single references, bound by name.
constexpr std::array kObjectBindings = {
    ObjectBinding{"mainCanvas", &GameController::mainCanvas},
    ObjectBinding{"background", &GameController::background},
    ObjectBinding{"backButton", &GameController::backButton},
    ObjectBinding{"settingsButton", &GameController::settingsButton},
    ObjectBinding{"standardButtons_Content", &GameController::standardButtons_Content},
    ObjectBinding{"appPreviewRecorder", &GameController::appPreviewRecorder},
    ObjectBinding{"menu1", &GameController::menu1},
    ObjectBinding{"menu2", &GameController::menu2},
    ObjectBinding{"menu3", &GameController::menu3},
    ObjectBinding{"menu4", &GameController::menu4},
    ObjectBinding{"menu5", &GameController::menu5},
    ObjectBinding{"menu7", &GameController::menu7},
    ObjectBinding{"quiz", &GameController::quiz},
    ObjectBinding{"m1_Content", &GameController::m1_Content},
    ObjectBinding{"m1_Title_Image", &GameController::m1_Title_Image},
    ObjectBinding{"m1_Start", &GameController::m1_Start},
    ObjectBinding{"m1_RateApp_Image", &GameController::m1_RateApp_Image},
    ObjectBinding{"m1_Tools", &GameController::m1_Tools},
    ObjectBinding{"m2_Content", &GameController::m2_Content},
    ObjectBinding{"m2_Scroller_Questions", &GameController::m2_Scroller_Questions},
    ObjectBinding{"m2_Scroller_Answers", &GameController::m2_Scroller_Answers},
    ObjectBinding{"m2_Continue_Button", &GameController::m2_Continue_Button},
    ObjectBinding{"m2_highScore_Text", &GameController::m2_highScore_Text},
    ObjectBinding{"m2_highScore_Time_Text", &GameController::m2_highScore_Time_Text},
    ObjectBinding{"m2_Trophy", &GameController::m2_Trophy},
    ObjectBinding{"m3_Content", &GameController::m3_Content},
    ObjectBinding{"m3_StartQuiz_Button", &GameController::m3_StartQuiz_Button},
    ObjectBinding{"m3_FadeOverlay", &GameController::m3_FadeOverlay},
    ObjectBinding{"m3_BackFade", &GameController::m3_BackFade},
    ObjectBinding{"m3_Title_SelectAminoAcids", &GameController::m3_Title_SelectAminoAcids},
    ObjectBinding{"m3_GridLayoutGroup", &GameController::m3_GridLayoutGroup},
    ObjectBinding{"m3_AminoAcids_canvas", &GameController::m3_AminoAcids_canvas},
    ObjectBinding{"m3_AminoAcidInfo", &GameController::m3_AminoAcidInfo},
    ObjectBinding{"m3_AminoAcidInfo_Panel", &GameController::m3_AminoAcidInfo_Panel},
    ObjectBinding{"m3_AminoAcidInfo_Cancel", &GameController::m3_AminoAcidInfo_Cancel},
    ObjectBinding{"m3_AminoAcidInfo_Image", &GameController::m3_AminoAcidInfo_Image},
    ObjectBinding{"m3_AminoAcidInfo_Name", &GameController::m3_AminoAcidInfo_Name},
    ObjectBinding{"m3_AminoAcidInfo_1LetterCode", &GameController::m3_AminoAcidInfo_1LetterCode},
    ObjectBinding{"m3_AminoAcidInfo_3LetterCode", &GameController::m3_AminoAcidInfo_3LetterCode},
    ObjectBinding{"m3_AminoAcidInfo_isEssential", &GameController::m3_AminoAcidInfo_isEssential},
    ObjectBinding{"m3_AminoAcidInfo_Polarity", &GameController::m3_AminoAcidInfo_Polarity},
    ObjectBinding{"m3_AminoAcidInfo_Codons", &GameController::m3_AminoAcidInfo_Codons},
    ObjectBinding{"m3_AminoAcidInfo_BackFade", &GameController::m3_AminoAcidInfo_BackFade},
    ObjectBinding{"m3_AminoAcidInfo_Score", &GameController::m3_AminoAcidInfo_Score},
    ObjectBinding{"m3_AminoAcidInfo_ProgressBar_Title", &GameController::m3_AminoAcidInfo_ProgressBar_Title},
    ObjectBinding{"m3_AminoAcidInfo_ProgressBar", &GameController::m3_AminoAcidInfo_ProgressBar},
    ObjectBinding{"q_MC_Options", &GameController::q_MC_Options},
    ObjectBinding{"q_MC_Question", &GameController::q_MC_Question},
    ObjectBinding{"q_MC_Question_Panel", &GameController::q_MC_Question_Panel},
    ObjectBinding{"q_MC_Question_Box_Text", &GameController::q_MC_Question_Box_Text},
    ObjectBinding{"q_MC_Question_Box_Image", &GameController::q_MC_Question_Box_Image},
    ObjectBinding{"q_Score_Text", &GameController::q_Score_Text},
    ObjectBinding{"timer", &GameController::timer},
    ObjectBinding{"m4_Content", &GameController::m4_Content},
    ObjectBinding{"m4_Button_Restart", &GameController::m4_Button_Restart},
    ObjectBinding{"m4_BackFade", &GameController::m4_BackFade},
    ObjectBinding{"m4_GridLayoutGroup", &GameController::m4_GridLayoutGroup},
    ObjectBinding{"m4_EndScore_Text", &GameController::m4_EndScore_Text},
    ObjectBinding{"m4_AminoAcids", &GameController::m4_AminoAcids},
    ObjectBinding{"m5_Content", &GameController::m5_Content},
    ObjectBinding{"m5_Confirm_Button", &GameController::m5_Confirm_Button},
    ObjectBinding{"m3_QuickSelect", &GameController::m3_QuickSelect},
    ObjectBinding{"m3_Notice", &GameController::m3_Notice},
    ObjectBinding{"m3_Notice_Text", &GameController::m3_Notice_Text},
    ObjectBinding{"m4_Button_Practice", &GameController::m4_Button_Practice},
    ObjectBinding{"m4_Recap", &GameController::m4_Recap},
    ObjectBinding{"m4_Recap_Stats", &GameController::m4_Recap_Stats},
    ObjectBinding{"m4_Recap_Accuracy_Value", &GameController::m4_Recap_Accuracy_Value},
    ObjectBinding{"m4_Recap_BestStreak_Value", &GameController::m4_Recap_BestStreak_Value},
    ObjectBinding{"m4_Recap_Lists_Text", &GameController::m4_Recap_Lists_Text},
    ObjectBinding{"m7_Content", &GameController::m7_Content},
    ObjectBinding{"m7_Button_ChangeLanguage", &GameController::m7_Button_ChangeLanguage},
    ObjectBinding{"m7_Button_Sound_On", &GameController::m7_Button_Sound_On},
    ObjectBinding{"m7_Button_Sound_Off", &GameController::m7_Button_Sound_Off},
    ObjectBinding{"m7_Settings_Privacy", &GameController::m7_Settings_Privacy},
    ObjectBinding{"menu8", &GameController::menu8},
    ObjectBinding{"menu9", &GameController::menu9},
    ObjectBinding{"menu10", &GameController::menu10},
    ObjectBinding{"m1_Progress", &GameController::m1_Progress},
    ObjectBinding{"m8_Content", &GameController::m8_Content},
    ObjectBinding{"m8_Questions_Text", &GameController::m8_Questions_Text},
    ObjectBinding{"m8_AnswersRecorded_Value", &GameController::m8_AnswersRecorded_Value},
    ObjectBinding{"m8_Mastered_Value", &GameController::m8_Mastered_Value},
    ObjectBinding{"m8_Legend_Low_Text", &GameController::m8_Legend_Low_Text},
    ObjectBinding{"m8_Legend_High_Text", &GameController::m8_Legend_High_Text},
};

// Objects that other parts of the app look up by name (the information
// panel's parts...). Names made from the catalogue, the language table, the
// translated labels and the numbered slots are added below.
constexpr std::string_view kOtherObjectNames[] = {
    "backgroundImages", "m7_Button_Sound",
    // Chooser page icons (the tabs).
    "m2_Scroller_Questions_Tabs", "m2_Scroller_Answer_Tabs",
};

// The quick-selection buttons of screen 3, each naming its selection as its argument.
constexpr std::string_view kQuickSelectButtonNames[] = {
    "m3_QuickSelect_All",    "m3_QuickSelect_None",  "m3_QuickSelect_Nonpolar", "m3_QuickSelect_Polar",
    "m3_QuickSelect_Acidic", "m3_QuickSelect_Basic", "m3_QuickSelect_Weakest",
};

// Also the number of entries written to the controller's option arrays, at index slot - 1. Raising
// it needs arrays of at least that size as well as the extra objects in the scene, or the binding
// would write past their end.
constexpr int kOptionSlots = 6;
// The boxes are required to exist but are not bound to controller fields in BindSceneReferences.
constexpr int kProgressBoxes = 10;
// The controller's m8_Legend_Ramp needs room for this many entries, since swatch 5 is stored at
// index 4.
constexpr int kLegendRampSwatches = 5;

// The progress map's cell of a pair and its two labels.
std::string ProgressCellName(const QuestionAnswerPair& pair) {
    // The question type comes first: types A and B give m8_Cell_A_B, while the reversed pair gives
    // m8_Cell_B_A. The check and the binding both build the name here, so a change of pattern
    // reaches both, but the scene's objects must be renamed with it.
    return "m8_Cell_" + std::string(pair.questionType) + "_" + std::string(pair.answerType);
}

// Three names for each pair, the cell itself (the empty part) and its two labels, then one for
// each legend swatch.
std::vector<std::string> ProgressMapObjectNames() {
    std::vector<std::string> names;
    for (const QuestionAnswerPair& pair : AllQuestionAnswerPairs())
        for (std::string_view part : {"", "_Score", "_Time"}) names.push_back(ProgressCellName(pair) + std::string(part));
    for (int swatch = 1; swatch <= kLegendRampSwatches; ++swatch)
        names.push_back("m8_Legend_Ramp_" + std::to_string(swatch));
    return names;
}

// The quiz screen's option slots and the information panel's history boxes,
// numbered from 1.
std::vector<std::string> NumberedObjectNames() {
    // Ten boxes and four parts for each of six slots make 34 names, from m3_ProgressBar_Box1 to
    // q_MC_Option_6_Correct_Image.
    std::vector<std::string> names;
    for (int box = 1; box <= kProgressBoxes; ++box) names.push_back("m3_ProgressBar_Box" + std::to_string(box));
    for (std::string_view part : {"_Button", "_Button_Text", "_Button_Image", "_Correct_Image"})
        for (int slot = 1; slot <= kOptionSlots; ++slot)
            names.push_back("q_MC_Option_" + std::to_string(slot) + std::string(part));
    return names;
}

// Each amino acid's tile and toggle on screen 3 and its box on screen 4.
std::vector<std::string> AminoAcidObjectNames() {
    // A row whose three-letter text is Ala gives m3_Ala, m3_Ala_Toggle and m4_Ala. The text is
    // used as it stands, so changing its spelling or case in the table changes the object names
    // the scene must have.
    std::vector<std::string> names;
    for (std::string_view suffix : {"", "_Toggle"})
        for (const AminoAcidRow& row : kAminoAcidTable)
            names.push_back("m3_" + std::string(row.threeLetter) + std::string(suffix));
    for (const AminoAcidRow& row : kAminoAcidTable) names.push_back("m4_" + std::string(row.threeLetter));
    return names;
}

// Four of these, the plain and the FadedLarge white marks, are also stored in the controller by
// BindSceneReferences; the others are only checked for here.
constexpr std::string_view kFixedSpriteNames[] = {
    "setActiveSprite", "setInactiveSprite", "correctWhiteImage", "incorrectWhiteImage",
    "correctWhiteImageFaded", "incorrectWhiteImageFaded", "correctWhiteImageFadedLarge",
    "incorrectWhiteImageFadedLarge", "selectedPage", "unselectedPage",
    "right", "wrong", "back", "settings", "trophy", "soundOn", "soundOff", "percentBar", "percentBarEmpty",
};

// Names built once and kept for the app's lifetime, with views of them.
struct NameList {
    // Holds the characters that the views point to, so nothing may be added or changed after Seal.
    // A copy of a sealed list would still have views into the strings of the original.
    std::vector<std::string> owned;
    std::vector<std::string_view> views;

    void Add(std::string_view name) { owned.emplace_back(name); }
    // Takes the vector by value so that the strings of a freshly built list can be moved out
    // instead of copied.
    void Add(std::vector<std::string> names) {
        for (std::string& name : names) owned.push_back(std::move(name));
    }
    // Called once every name is in: views into a vector that still grows would dangle.
    std::span<const std::string_view> Seal() {
        // Replaces any earlier views, with one view for each name in the order the names were
        // added.
        views.assign(owned.begin(), owned.end());
        return views;
    }
};

// BindSceneReferences dereferences the lookup of each of these four colours, so a colour bound
// there must be listed here; otherwise a scene without it would pass the check and the binding
// would read an empty result.
constexpr std::string_view kColorNames[] = {"activeColor", "inactiveColor", "backgroundColor", "notPlayedColor"};

// Objects the code switches on and off as drawing layers: each needs its canvas.
constexpr std::string_view kCanvasObjectNames[] = {"menu1", "menu2", "menu3", "menu4", "menu5",
                                                   "menu7", "quiz",  "m3_AminoAcids_canvas", "menu8", "menu9",
                                                   "menu10"};

// Objects whose own button the code locks and unlocks directly.
constexpr std::string_view kButtonObjectNames[] = {"m7_Button_ChangeLanguage", "m4_Button_Restart",
                                                   "m4_Button_Practice"};

// Objects the code fills or tints directly: the information panel's parts,
// and those of the quiz and results screens.
constexpr std::string_view kTextObjectNames[] = {
    "m3_AminoAcidInfo_Name",       "m3_AminoAcidInfo_1LetterCode", "m3_AminoAcidInfo_3LetterCode",
    "m3_AminoAcidInfo_isEssential", "m3_AminoAcidInfo_Polarity",    "m3_AminoAcidInfo_Codons",
    "q_MC_Question_Box_Text",       "q_Score_Text",                 "timer",
    "m4_EndScore_Text",             "m8_AnswersRecorded_Value",    "m8_Mastered_Value",
    "m4_Recap_Accuracy_Value",      "m4_Recap_BestStreak_Value",   "m4_Recap_Lists_Text"};
constexpr std::string_view kImageObjectNames[] = {"m3_AminoAcidInfo", "m3_AminoAcidInfo_Image",
                                                  "q_MC_Question_Box_Image", "m4_BackFade"};
// The same for every option slot: the button with its background, its mark, its picture and its label.
constexpr std::string_view kOptionButtonParts[] = {"_Button"};
// The _Button part stands in the button list too, so that object has to carry both components.
constexpr std::string_view kOptionImageParts[] = {"_Button", "_Correct_Image", "_Button_Image"};
constexpr std::string_view kOptionTextParts[] = {"_Button_Text"};

// The names of these parts of all six option slots ("q_MC_Option_1" + part ...).
std::vector<std::string> OptionPartNames(std::span<const std::string_view> parts) {
    std::vector<std::string> names;
    for (int slot = 1; slot <= kOptionSlots; ++slot)
        for (std::string_view part : parts) names.push_back("q_MC_Option_" + std::to_string(slot) + std::string(part));
    return names;
}

// A missing parent and a parent without children both give an empty list. For the names bound
// below, the check has already ruled out the missing parent, but it does not look at how many
// children there are, so code that uses these lists must allow for any number.
std::vector<SceneObject*> ChildrenOf(const Scene& scene, std::string_view name) {
    const SceneObject* parent = scene.Find(name);
    return parent ? parent->children() : std::vector<SceneObject*>{};
}

}  // namespace

// The list is put together on the first call and reused afterwards. The sources are joined without
// removing duplicates: a name that occurs in two of them is checked twice, and a fault in it is
// reported twice.
std::span<const std::string_view> RequiredObjectNames() {
    static NameList names;
    static const std::span<const std::string_view> all = [] {
        for (const ObjectBinding& binding : kObjectBindings) names.Add(binding.name);
        for (std::string_view name : kOtherObjectNames) names.Add(name);
        for (const TranslatedLabel& label : kTranslatedLabels) names.Add(label.label);
        for (const OwnTranslatedLabel& label : kOwnTranslatedLabels) names.Add(label.label);
        for (std::string_view name : kTitlePictures) names.Add(name);
        for (std::string_view name : kLanguageButtonNames) names.Add(name);
        for (std::string_view name : kQuickSelectButtonNames) names.Add(name);
        names.Add(NumberedObjectNames());
        names.Add(AminoAcidObjectNames());
        names.Add(ProgressMapObjectNames());
        // Has to stay the last step, after the final Add. The views refer to the static list
        // declared above, so they remain valid once this function has returned.
        return names.Seal();
    }();
    return all;
}

// Built once like the object names. Each amino acid adds a sprite called img plus its three-letter
// text, so a row with Ala requires imgAla.
std::span<const std::string_view> RequiredSpriteNames() {
    static NameList names;
    static const std::span<const std::string_view> all = [] {
        for (std::string_view name : kFixedSpriteNames) names.Add(name);
        // The structure drawings.
        for (const AminoAcidRow& row : kAminoAcidTable) names.Add("img" + std::string(row.threeLetter));
        return names.Seal();
    }();
    return all;
}

// No name is composed here, so the views can point straight at the texts in kSoundEffectNames and
// no NameList is needed. The array takes its size from that table, so a new sound effect becomes a
// required clip without a change here.
std::span<const std::string_view> RequiredClipNames() {
    static const std::array<std::string_view, kSoundEffectNames.size()> clips = [] {
        std::array<std::string_view, kSoundEffectNames.size()> names{};
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = kSoundEffectNames[i].clip;
        return names;
    }();
    return clips;
}

std::span<const std::string_view> RequiredColorNames() { return kColorNames; }

// Goes through all the checks instead of stopping at the first fault, so one run shows everything
// a scene lacks. An empty result means that the scene can be bound.
std::vector<std::string> CheckSceneContract(const Scene& scene) {
    std::vector<std::string> faults;
    for (std::string_view name : RequiredObjectNames()) {
        // Exactly one object may bear each name, because a lookup by name could not tell two
        // apart. Two objects called timer give the fault "object timer appears 2 times".
        const int count = scene.CountNamed(name);
        if (count == 0) faults.push_back("missing object " + std::string(name));
        if (count > 1) faults.push_back("object " + std::string(name) + " appears " + std::to_string(count) + " times");
    }
    for (std::string_view name : RequiredSpriteNames())
        if (scene.FindSprite(name) == kNoSprite) faults.push_back("missing sprite " + std::string(name));
    for (std::string_view name : RequiredClipNames())
        if (!scene.FindClip(name)) faults.push_back("missing clip " + std::string(name));
    for (std::string_view name : kColorNames)
        if (!scene.FindColor(name)) faults.push_back("missing colour " + std::string(name));
    // Objects the code reaches a component of directly: each must carry it.
    const auto require = [&](const auto& names, auto has, std::string_view what) {
        // The names may come as views or as owned strings, since both convert to a view here.
        for (std::string_view name : names) {
            const SceneObject* object = scene.Find(name);
            // A missing object is passed over because the count above has already reported it;
            // without this test, has would dereference null.
            if (object && !has(*object)) faults.push_back("object " + std::string(name) + " has no " + std::string(what));
        }
    };
    const auto hasButton = [](const SceneObject& o) { return o.button() != nullptr; };
    const auto hasText = [](const SceneObject& o) { return o.text() != nullptr; };
    const auto hasImage = [](const SceneObject& o) { return o.image() != nullptr; };
    // Each name in these component lists must also be among the required objects. A name that
    // stood only here would raise no fault when its object is missing.
    require(kCanvasObjectNames, [](const SceneObject& o) { return o.canvas() != nullptr; }, "canvas");
    require(kButtonObjectNames, hasButton, "button");
    require(kTextObjectNames, hasText, "text label");
    require(kImageObjectNames, hasImage, "picture");
    // The temporary vector of names lives until the call ends, which is long enough because
    // require copies each name into its fault text and keeps no view.
    require(OptionPartNames(kOptionButtonParts), hasButton, "button");
    require(OptionPartNames(kOptionImageParts), hasImage, "picture");
    require(OptionPartNames(kOptionTextParts), hasText, "text label");
    // The progress map's cells are tinted and labelled, its legend's swatches tinted.
    for (const QuestionAnswerPair& pair : AllQuestionAnswerPairs()) {
        const std::string cell = ProgressCellName(pair);
        // Wraps the single name in an array of one because require loops over a list. The view
        // refers to cell, which outlives the call. A cell needs both a picture and a button, so
        // one that lacks both gives two faults.
        require(std::array{std::string_view(cell)}, hasImage, "picture");
        require(std::array{std::string_view(cell)}, hasButton, "button");
        for (const std::string& label : {cell + "_Score", cell + "_Time"})
            require(std::array{std::string_view(label)}, hasText, "text label");
    }
    for (int swatch = 1; swatch <= kLegendRampSwatches; ++swatch) {
        const std::string name = "m8_Legend_Ramp_" + std::to_string(swatch);
        require(std::array{std::string_view(name)}, hasImage, "picture");
    }
    // Each quick-selection button must name a selection the app knows.
    for (std::string_view name : kQuickSelectButtonNames) {
        // A missing object is again left to the count above. An object without a button and a
        // button with an unknown argument give the same fault, and the button is tested first so
        // that its argument is never read through null.
        const SceneObject* object = scene.Find(name);
        const Button* button = object ? object->button() : nullptr;
        if (object && (!button || !QuickSelectionNamed(button->argument)))
            faults.push_back("object " + std::string(name) + " names no quick selection");
    }
    return faults;
}

// Returns the faults of the check. If there are any, it returns before the first assignment and
// the controller's references stay as they were, so a caller must not go on to use them. An empty
// result means that everything below has been set.
std::vector<std::string> BindSceneReferences(GameController& controller) {
    Scene& scene = controller.scene();
    std::vector<std::string> faults = CheckSceneContract(scene);
    if (!faults.empty()) return faults;

    // Assigns through the pointer to member, so one loop fills every field in the table. None of
    // these becomes null, since each name was found exactly once.
    for (const ObjectBinding& binding : kObjectBindings) controller.*(binding.field) = scene.Find(binding.name);
    controller.backgroundImages = ChildrenOf(scene, "backgroundImages");
    controller.m2_Scroller_Questions_Tabs = ChildrenOf(scene, "m2_Scroller_Questions_Tabs");
    controller.m2_Scroller_Answer_Tabs = ChildrenOf(scene, "m2_Scroller_Answer_Tabs");
    for (int slot = 1; slot <= kOptionSlots; ++slot) {
        const std::string prefix = "q_MC_Option_" + std::to_string(slot);
        // Scene names count from 1 and the arrays from 0, so q_MC_Option_6_Button ends up at index
        // 5. The three arrays share this index: the same position in each belongs to the same
        // option.
        controller.multipleChoiceOptions[slot - 1] = scene.Find(prefix + "_Button");
        controller.q_MC_Options_Button_Images[slot - 1] = scene.Find(prefix + "_Button_Image");
        controller.q_MC_Options_Button_Texts[slot - 1] = scene.Find(prefix + "_Button_Text");
    }
    // Sprites are kept as the result of the lookup, which cannot be kNoSprite here because these
    // four names are in kFixedSpriteNames.
    controller.correctWhiteImageFadedLarge = scene.FindSprite("correctWhiteImageFadedLarge");
    controller.incorrectWhiteImageFadedLarge = scene.FindSprite("incorrectWhiteImageFadedLarge");
    controller.correctWhiteImage = scene.FindSprite("correctWhiteImage");
    controller.incorrectWhiteImage = scene.FindSprite("incorrectWhiteImage");
    // The lookup may come back empty for an unknown name; dereferencing it relies on the colour
    // check having passed.
    controller.activeColor = *scene.FindColor("activeColor");
    controller.inactiveColor = *scene.FindColor("inactiveColor");
    controller.backgroundColor = *scene.FindColor("backgroundColor");
    controller.notPlayedColor = *scene.FindColor("notPlayedColor");
    const std::span<const QuestionAnswerPair> pairs = AllQuestionAnswerPairs();
    // Cells are stored in the order of AllQuestionAnswerPairs, so index i stands for the same pair
    // in both. m8_Cells needs at least as many entries as there are pairs. Each entry holds the
    // cell, its score label and its time label, in that order.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string cell = ProgressCellName(pairs[i]);
        controller.m8_Cells[i] = {scene.Find(cell), scene.Find(cell + "_Score"), scene.Find(cell + "_Time")};
    }
    for (int swatch = 1; swatch <= kLegendRampSwatches; ++swatch)
        controller.m8_Legend_Ramp[static_cast<std::size_t>(swatch - 1)] =
            scene.Find("m8_Legend_Ramp_" + std::to_string(swatch));
    // Still empty at this point, which tells the caller that the binding succeeded.
    return faults;
}

}  // namespace residue
