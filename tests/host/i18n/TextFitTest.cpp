// Every label that shows a localised text must fit its box at the smallest
// size it may be drawn at, in every language. Each label is measured with the
// renderer's own text layout (fonts, fallback, Arabic shaping, Han glyph
// forms), and every label that does not fit is reported with its language,
// text and box, so that one run lists everything the scene has to make room for.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../unit/i18n/LocalisedApp.h"
#include "core/AminoAcid.h"
#include "host/render/TextMeasure.h"
#include "host/services/FribidiShaper.h"
#include "i18n/TranslatedLabels.h"

namespace residue::testing {
namespace {

// Labels that show an amino acid's name or side-chain class.
const char* const kNameLabels[] = {
    "m3_AminoAcidInfo_Name", "q_MC_Question_Box_Text", "q_MC_Option_1_Button_Text", "q_MC_Option_2_Button_Text",
    "q_MC_Option_3_Button_Text", "q_MC_Option_4_Button_Text", "q_MC_Option_5_Button_Text",
    "q_MC_Option_6_Button_Text",
};
const char* const kClassLabels[] = {
    "m3_AminoAcidInfo_Polarity", "q_MC_Question_Box_Text", "q_MC_Option_1_Button_Text",
    "q_MC_Option_2_Button_Text", "q_MC_Option_3_Button_Text", "q_MC_Option_4_Button_Text",
    "q_MC_Option_5_Button_Text", "q_MC_Option_6_Button_Text",
};

const char* const kTypeNames[] = {"Name", "Structure", "1Letter", "3Letter", "Codon", "Polarity"};

class TextFitCheck {
public:
    explicit TextFitCheck(LocalisedApp& app) : app_(app) {}

    // Measures the label with this text at its minimum size; the label keeps its own text.
    void Check(std::string_view labelName, const std::string& text) {
        TextLabel& label = *app_.Object(labelName).text();
        const std::string kept = label.text();
        label.SetText(text);
        const Vec2 box = label.owner().rectSize();
        const float size = label.autoSize() ? label.fontSizeMin() : label.fontSize();
        if (!measure_.FitsAt(label, box, size)) {
            const Vec2 needed = measure_.SizeAt(label, box, size);
            std::ostringstream line;
            line << app_.translations->currentLanguage->languageName << ": " << labelName << " \"" << text
                 << "\" needs " << needed.x << " x " << needed.y << " at size " << size << " in a box of " << box.x
                 << " x " << box.y << (label.wordWrap() ? " (wrapping)" : " (one line)");
            faults.push_back(line.str());
        }
        label.SetText(kept);
    }

    void CheckLanguage(const Language& language) {
        app_.translations->ChangeLanguage(language.languageName);
        for (const TranslatedLabel& label : kTranslatedLabels) Check(label.label, app_.Object(label.label).text()->text());
        for (const OwnTranslatedLabel& label : kOwnTranslatedLabels)
            if (label.field != &GameTranslations::testAllStrings_Text)  // every text at once, not laid out to fit
                Check(label.label, app_.Object(label.label).text()->text());
        for (const char* name : kNameLabels)
            for (const AminoAcid* aa : app_.controller->aminoAcids) Check(name, aa->name);
        for (const char* name : kClassLabels)
            for (const std::string* text : {&language.polar, &language.nonpolar, &language.basicPolar,
                                            &language.acidicPolar})
                Check(name, *text);
        for (const std::string* text : {&language.selectAtLeastOne, &language.noneBelowFull}) Check("m3_Notice_Text", *text);
        for (const std::string* text : {&language.essential, &language.nonEssential, &language.conditionallyEssential})
            Check("m3_AminoAcidInfo_isEssential", *text);
        for (const AminoAcid* aa : app_.controller->aminoAcids)
            Check("m3_AminoAcidInfo_Codons", app_.controller->GetMenuThreeCodonString(*aa));
        for (const char* question : kTypeNames)
            for (const char* answer : kTypeNames)
                if (std::string_view(question) != answer)
                    Check("m3_AminoAcidInfo_ProgressBar_Title",
                          app_.translations->GetProgressBarTitleString(question, answer));
        // The results text at its longest: two-digit counts and the new-best line.
        GameController& controller = *app_.controller;
        controller.correctVal = 20;
        controller.incorrectVal = 20;
        controller.isNewHighScore = true;
        controller.SetEndScoreText();
        Check("m4_EndScore_Text", app_.Object("m4_EndScore_Text").text()->text());
        // The progress map's numbers at their widest.
        Check("m8_AnswersRecorded_Value", "6000");
        Check("m8_Mastered_Value", "600 / 600");
        for (const char* cell : {"m8_Cell_Name_Structure", "m8_Cell_Polarity_Codon"}) {
            Check(std::string(cell) + "_Score", "20/20");
            Check(std::string(cell) + "_Time", "99:59");
        }
        controller.SetPracticeEndScoreText();
        Check("m4_EndScore_Text", app_.Object("m4_EndScore_Text").text()->text());
        CheckRecapLists(controller);
        for (std::string_view button : kLanguageButtonNames) {
            // Each button's label: its first text in the hierarchy.
            const std::vector<TextLabel*> labels = app_.Object(button).TextsInChildren(true);
            ASSERT_FALSE(labels.empty()) << button;
            Check(labels.front()->owner().name(), labels.front()->text());
        }
    }

    // The recap's lists at their longest: all twenty in one list (right
    // first time, or all to practise), and the twenty split in two.
    void CheckRecapLists(GameController& controller) {
        const auto recapOf = [&](auto isCorrect) {
            controller.roundAnswers.clear();
            for (int number = 1; number <= 20; ++number) controller.roundAnswers.push_back({number, isCorrect(number)});
            controller.UpdateRecap();
            Check("m4_Recap_Lists_Text", app_.Object("m4_Recap_Lists_Text").text()->text());
            for (const char* value : {"m4_Recap_Accuracy_Value", "m4_Recap_BestStreak_Value"})
                Check(value, app_.Object(value).text()->text());
        };
        recapOf([](int) { return true; });
        recapOf([](int) { return false; });
        recapOf([](int number) { return number % 2 == 0; });
        recapOf([](int number) { return number <= 10; });
    }

    std::vector<std::string> faults;

private:
    LocalisedApp& app_;
    TextMeasure measure_;
};

TEST(TextFit, EveryLocalisedLabelFitsAtItsMinimumSizeInEveryLanguage) {
    FribidiShaper shaper;
    LocalisedApp app(&shaper);
    ASSERT_TRUE(app.Start());
    TextFitCheck check(app);
    for (const Language* language : app.translations->languages) check.CheckLanguage(*language);
    for (const std::string& fault : check.faults) ADD_FAILURE() << fault;
    EXPECT_TRUE(check.faults.empty()) << check.faults.size() << " labels do not fit";
}

// The check itself must catch a label that is too small for its text.
TEST(TextFit, ATextTooLongForItsBoxIsReported) {
    FribidiShaper shaper;
    LocalisedApp app(&shaper);
    ASSERT_TRUE(app.Start());
    TextFitCheck check(app);
    check.Check("start_Text", std::string(200, 'W'));
    ASSERT_EQ(check.faults.size(), 1u);
    EXPECT_NE(check.faults[0].find("start_Text"), std::string::npos);
    check.Check("start_Text", "Go");
    EXPECT_EQ(check.faults.size(), 1u);
}

}  // namespace
}  // namespace residue::testing
