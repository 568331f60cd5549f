// Names and codons break only where they should, measured with the
// renderer's own text layout at the size each label is drawn at. A name shown
// alone (an option, the question, the information panel) never breaks inside
// a word in any language: it shrinks to fit a line or breaks at a space.
// Codons stand in the balanced lines the app gives them and are never wrapped
// further, the right-answer mark stays below them, and the information
// panel's codon line stays one line in every language.

#include <gtest/gtest.h>

#include <pango/pangocairo.h>

#include <sstream>
#include <string>
#include <vector>

#include "../../unit/i18n/LocalisedApp.h"
#include "core/AminoAcid.h"
#include "host/render/TextLayout.h"
#include "host/render/TextMeasure.h"
#include "host/services/FribidiShaper.h"

namespace residue::testing {
namespace {

struct LaidOut {
    float size = 0;
    Vec2 extent;                          // of the laid-out text, layout units
    std::vector<std::string> lineStarts;  // the character before each line after the first
    int lines = 0;
};

class LineBreaks : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(app.Start()); }

    // The label as the renderer draws it: its size and lines.
    LaidOut Lay(const TextLabel& label) {
        LaidOut out;
        const Vec2 box = label.owner().rectSize();
        out.size = measure.EffectiveFontSize(label, box);
        out.extent = measure.SizeAt(label, box, out.size);
        const auto layout = measure.builder().Build(label, box, out.size, 1.0f);
        const char* text = pango_layout_get_text(layout.get());
        bool first = true;
        for (GSList* l = pango_layout_get_lines_readonly(layout.get()); l; l = l->next, first = false) {
            ++out.lines;
            if (first) continue;
            const char* start = text + static_cast<const PangoLayoutLine*>(l->data)->start_index;
            const char* before = g_utf8_prev_char(start);
            out.lineStarts.emplace_back(before, static_cast<std::size_t>(start - before));
        }
        return out;
    }

    // Every line of a name starts after a space, a line feed or a soft hyphen (a break the language allows).
    void ExpectBreaksOnlyBetweenWords(const TextLabel& label, const std::string& what) {
        const LaidOut laid = Lay(label);
        for (const std::string& before : laid.lineStarts)
            if (before != " " && before != "\n" && before != "\u00AD")
                faults.push_back(what + ": a line starts after \"" + before + "\" at size " + std::to_string(laid.size) +
                                 " (" + std::to_string(laid.lines) + " lines, " + std::to_string(laid.extent.x) + " x " +
                                 std::to_string(laid.extent.y) + " in " + std::to_string(label.owner().rectSize().x) + ")");
        const Vec2 box = label.owner().rectSize();
        if (laid.extent.x > box.x + 0.5f || laid.extent.y > box.y + 0.5f) {
            std::ostringstream line;
            line << what << ": " << laid.extent.x << " x " << laid.extent.y << " in a box of " << box.x << " x "
                 << box.y;
            faults.push_back(line.str());
        }
    }

    void ArrangeQuiz(std::string_view questionType, std::string_view answerType) {
        GameController& c = *app.controller;
        c.currentQuestionType = std::string(questionType);
        c.currentAnswerType = std::string(answerType);
        c.numOfMCOptions = answerType == "Structure" || answerType == "Polarity" ? 4 : 6;
        c.InitializeMultipleChoiceOptionPositions();
        c.InitializeQuestionPosition();
        c.AdjustMCFontSize();
        c.AdjustMCCorrectImageSizes();
    }

    void ReportFaults() {
        for (const std::string& fault : faults) ADD_FAILURE() << fault;
        EXPECT_TRUE(faults.empty()) << faults.size() << " faults";
    }

    FribidiShaper shaper;
    LocalisedApp app{&shaper};
    TextMeasure measure;
    std::vector<std::string> faults;
};

TEST_F(LineBreaks, ANameNeverBreaksInsideAWordInAnyLanguage) {
    GameController& c = *app.controller;
    for (const Language* language : app.translations->languages) {
        app.translations->ChangeLanguage(language->languageName);
        for (const auto& [question, answer] : {std::pair{"Structure", "Name"}, std::pair{"Name", "Structure"},
                                               std::pair{"Name", "Codon"}}) {
            ArrangeQuiz(question, answer);
            for (AminoAcid* aa : c.aminoAcids) {
                const std::string what = language->languageName + ", " + question + " -> " + answer + ", " + aa->name;
                if (std::string_view(answer) == "Name") {
                    c.ChangeDisplayedMCOption(*c.q_MC_Options_Button_Images[0], *c.q_MC_Options_Button_Texts[0], *aa);
                    ExpectBreaksOnlyBetweenWords(*c.q_MC_Options_Button_Texts[0]->text(), what + " (option)");
                } else {
                    c.question = aa;
                    c.ChangeDisplayedQuestion();
                    ExpectBreaksOnlyBetweenWords(*c.q_MC_Question_Box_Text->text(), what + " (question)");
                }
            }
        }
        for (AminoAcid* aa : c.aminoAcids) {
            app.Object("m3_AminoAcidInfo_Name").text()->SetText(c.NameAsShown(*aa));
            ExpectBreaksOnlyBetweenWords(*app.Object("m3_AminoAcidInfo_Name").text(),
                                         language->languageName + ", information panel, " + aa->name);
        }
    }
    ReportFaults();
}

// The codons' lines as the app gives them: no line wrapped further, and the
// text within its box, above the mark of a right answer.
TEST_F(LineBreaks, CodonsStandInTheirBalancedLinesAboveTheMark) {
    GameController& c = *app.controller;
    // One, two, three, four and six codons.
    const std::vector<AminoAcid*> counts = {&c.met, &c.lys, &c.ile, &c.gly, &c.leu};
    for (const auto& [question, answer] : {std::pair{"Name", "Codon"}, std::pair{"Codon", "Name"}}) {
        ArrangeQuiz(question, answer);
        for (AminoAcid* aa : counts) {
            const bool asOption = std::string_view(answer) == "Codon";
            SceneObject& labelObject = asOption ? *c.q_MC_Options_Button_Texts[0] : *c.q_MC_Question_Box_Text;
            if (asOption) {
                c.ChangeDisplayedMCOption(*c.q_MC_Options_Button_Images[0], labelObject, *aa);
            } else {
                c.question = aa;
                c.ChangeDisplayedQuestion();
            }
            const TextLabel& label = *labelObject.text();
            const std::string& text = label.text();
            SCOPED_TRACE(std::string(asOption ? "option " : "question ") + aa->threeLetterAbr + ": " + text);
            const LaidOut laid = Lay(label);
            const int explicitLines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            EXPECT_EQ(laid.lines, explicitLines);
            EXPECT_TRUE(IsBalancedCodonLineCount(aa->codons.size(), explicitLines));
            EXPECT_TRUE(measure.FitsAt(label, labelObject.rectSize(), laid.size));
            // Six codons in a card: three lines of two, large enough to read.
            if (asOption && aa == &c.leu) {
                EXPECT_EQ(explicitLines, 3);
                EXPECT_GE(laid.size, 42.0f);
            }
            if (asOption) {
                // The text's block, centred in its box, ends above the mark's top.
                const SceneObject& mark = *c.q_MC_Options_Correct_Images[0];
                const SceneObject& card = *c.multipleChoiceOptions[0];
                const float boxBottom = -card.rectSize().y * 0.5f + labelObject.offsetMin().y;
                const float boxMiddle = boxBottom + labelObject.rectSize().y * 0.5f;
                const float textBottom = boxMiddle - laid.extent.y * 0.5f;
                const float markTop = mark.localPosition().y + mark.rectSize().y * mark.localScale().y * 0.5f;
                EXPECT_GE(textBottom, markTop);
            }
        }
    }
}

// Leucine's six codons and its heading stay one line in every language.
TEST_F(LineBreaks, TheInformationPanelsCodonLineIsOneLineInEveryLanguage) {
    GameController& c = *app.controller;
    TextLabel& label = *app.Object("m3_AminoAcidInfo_Codons").text();
    for (const Language* language : app.translations->languages) {
        app.translations->ChangeLanguage(language->languageName);
        for (AminoAcid* aa : {&c.leu, &c.ser, &c.arg, &c.gly}) {
            label.SetText(c.GetMenuThreeCodonString(*aa));
            const LaidOut laid = Lay(label);
            EXPECT_EQ(laid.lines, 1) << language->languageName << " " << aa->threeLetterAbr;
            EXPECT_TRUE(measure.FitsAt(label, label.owner().rectSize(), laid.size))
                << language->languageName << " " << aa->threeLetterAbr;
        }
    }
}

}  // namespace
}  // namespace residue::testing
