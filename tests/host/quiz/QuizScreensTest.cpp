// The quiz and results screens drawn by the real renderer with the real
// assets: the atom labels of every structure picture are legible where the
// quiz shows them, and no label on these screens overflows its box, in a
// Latin, an Arabic and a CJK language. With RESIDUE_QUIZ_SCREENS_OUT naming a
// folder, every screen is also saved there at three window sizes for a look.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../unit/i18n/LocalisedApp.h"
#include "host/render/CanvasFit.h"
#include "host/render/PngScreenCapture.h"
#include "host/render/TextMeasure.h"
#include "host/runtime/AppSession.h"
#include "platform/Visibility.h"
#include "host/services/FribidiShaper.h"

namespace residue::testing {
namespace {

// Drives one app in one language and lets the tests look at what it shows. Start must succeed
// first: it leaves the app on menu 3, where StartQuiz can press the start button. After that a
// test clicks options, lets frames pass, and asks for the overflowing labels or a drawn surface.
class QuizScreens {
public:
    // The language goes into the store before Start, so that the app finds it there as a saved
    // choice. An empty string leaves the store as it is.
    explicit QuizScreens(const std::string& language) : app_(&shaper_) {
        if (!language.empty()) app_.host.store.SetString("currentLanguage", language);
    }
    // The capture is given the folder's path, so it goes before the folder is removed. The error
    // code overload keeps a failed removal from throwing out of the destructor.
    ~QuizScreens() {
        capture_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would hold the same folder path, and the first of the two to be destroyed would
    // delete the other's pictures.
    QuizScreens(const QuizScreens&) = delete;
    QuizScreens& operator=(const QuizScreens&) = delete;

    // Taps through the title and second screens, letting the app settle after each step so that
    // the next button is ready. The result is true only if menu 3 is reached, so a tap that led
    // elsewhere stops the test at its start.
    bool Start() {
        if (!app_.Start()) return false;
        app_.Settle();
        app_.Tap("m1_Start");
        app_.Settle();
        app_.Tap("m2_Continue_Button");
        app_.Settle();
        return controller().currentMenu == 3;
    }

    GameController& controller() { return *app_.controller; }
    Scene& scene() { return app_.host.scene; }

    // A quiz of this pair over these amino acids (all when empty), its first options shown.
    void StartQuiz(const std::string& questionType, const std::string& answerType,
                   const std::set<std::string>& codes = {}) {
        GameController& c = controller();
        // With menu 0 current, the back button comes first, so a test can call StartQuiz again
        // while the previous quiz is still on screen.
        if (c.currentMenu == 0) {
            c.ClickBackButton();
            app_.Settle();
        }
        // Every amino acid is set, not just the chosen ones, so nothing stays selected from an
        // earlier quiz.
        for (AminoAcid* aa : c.aminoAcids) aa->isToBeTested = codes.empty() || codes.count(aa->threeLetterAbr) > 0;
        c.currentQuestionType = questionType;
        c.currentAnswerType = answerType;
        c.ClickStartButton();
        app_.Frames(45);
    }

    // Slots count from 1 and the option objects from 0, so a match in slot 3 returns element 2. If
    // no slot holds the question, the first option is returned.
    SceneObject& RightOption() {
        GameController& c = controller();
        for (int slot = 1; slot <= c.numOfMCOptions; ++slot)
            if (c.McOption(slot) == c.question) return *c.multipleChoiceOptions[static_cast<std::size_t>(slot - 1)];
        return *c.multipleChoiceOptions[0];
    }
    // Returns the first slot that does not hold the question: slot 1, or slot 2 when the right
    // answer is in slot 1.
    SceneObject& WrongOption() {
        GameController& c = controller();
        for (int slot = 1; slot <= c.numOfMCOptions; ++slot)
            if (c.McOption(slot) != c.question) return *c.multipleChoiceOptions[static_cast<std::size_t>(slot - 1)];
        return *c.multipleChoiceOptions[0];
    }

    void Frames(int count) { app_.Frames(count); }
    void Click(SceneObject& button) { scene().Click(button); }

    // Every label drawn on the screen that does not fit its box at the size it is drawn at.
    std::vector<std::string> Overflowing() {
        std::vector<std::string> faults;
        scene().ForEachInHierarchy([&](SceneObject& object) {
            const TextLabel* label = object.text();
            // Hidden and empty labels are passed over, since a text that is not drawn cannot
            // overflow on the screen being checked.
            if (!label || label->text().empty() || !CheckVisibility(object).visible) return;
            const Vec2 box = object.rectSize();
            if (!measure_.FitsAt(*label, box, measure_.EffectiveFontSize(*label, box)))
                faults.push_back(object.name() + " \"" + label->text() + "\"");
        });
        return faults;
    }

    // Draws the screen at a window size into memory (and into the look folder when asked).
    SDL_Surface* Draw(int width, int height, const std::string& name) {
        // The capture is made at the first draw and reused, with only its size changed afterwards.
        // The icon sets are therefore collected from the scene once, at that first draw.
        if (!capture_) {
            capture_ = std::make_unique<PngScreenCapture>(scene(), RESIDUE_ASSET_BUILD_DIR, folder_, width, height, log_);
            capture_->SetIconSets(SceneIconSets(scene()));
        }
        capture_->SetSize(width, height);
        // Null means that the picture could not be saved. Otherwise the surface belongs to the
        // capture: callers do not free it, and they read it before the next Draw.
        if (!capture_->Save(name)) return nullptr;
        return capture_->surface();
    }
    // Does nothing unless the environment variable is set, so normal runs skip these extra draws.
    // The Arabic results screen at the middle size, for example, goes to
    // 1080x1920/Arabic/results.png under the named folder.
    void SaveFor(const std::string& name) {
        const char* out = std::getenv("RESIDUE_QUIZ_SCREENS_OUT");
        if (!out) return;
        const std::string language = app_.translations->currentLanguage->languageName;
        for (const auto& [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1536, 2048}}) {
            const std::filesystem::path file = std::filesystem::path(out) / (std::to_string(w) + "x" +
                                               std::to_string(h)) / language / (name + ".png");
            std::filesystem::create_directories(file.parent_path());
            // A size that cannot be drawn is skipped, and the remaining sizes are still saved.
            if (!Draw(w, h, "look.png")) continue;
            // Each size is drawn to the same look.png and copied out before the next one replaces
            // it. Overwriting lets a later run refresh the pictures of an earlier one.
            std::filesystem::copy_file(folder_ + "/look.png", file, std::filesystem::copy_options::overwrite_existing);
        }
    }

    const std::vector<std::string>& logLines() const { return log_.lines; }

private:
    // Keeps warnings, errors and exceptions and drops debug lines. The tests that draw turn each
    // kept line into a failure at their end, so a problem the renderer merely logs does not pass
    // unnoticed.
    class FolderLog : public Log {
    public:
        void Debug(std::string_view) override {}
        void Warning(std::string_view m) override { lines.emplace_back(m); }
        void Error(std::string_view m) override { lines.emplace_back(m); }
        void Exception(std::string_view m) override { lines.emplace_back(m); }
        std::vector<std::string> lines;
    };

    // The order of these members matters. The app takes the shaper's address in the constructor,
    // so the shaper is built before it and destroyed after it. The capture uses the scene and the
    // log, so it comes last and is destroyed first.
    FribidiShaper shaper_;
    LocalisedApp app_;
    TextMeasure measure_;
    FolderLog log_;
    // The object's address is part of the name, so two fixtures alive at once in a process do not
    // share a folder.
    std::string folder_ = std::filesystem::temp_directory_path().string() + "/residue-quiz-screens-" +
                          std::to_string(reinterpret_cast<std::uintptr_t>(this));
    std::unique_ptr<PngScreenCapture> capture_;
};

// The height in pixels of the capital letters of the atom labels (blue
// nitrogen, red oxygen, amber sulfur) within a rectangle of the surface: the
// letters are the compact, well-filled blobs of those colours, the capitals
// the tallest of them. 0 when there is no label.
int CapitalHeight(SDL_Surface* surface, int x0, int y0, int x1, int y1) {
    // The rectangle is cut to the surface, so an object partly off the screen does not lead to
    // reads outside the pixels. If nothing is left, the answer is 0.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, surface->w);
    y1 = std::min(y1, surface->h);
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0) return 0;
    // One mark for each pixel of the cut rectangle. It is also the record of what is still to be
    // visited, since the fill below clears the marks it has used.
    std::vector<char> ink(static_cast<std::size_t>(w * h), 0);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // The pitch is in bytes, so the row is found on the byte pointer before the cast to
            // 32-bit pixels. The shifts expect red in bits 16 to 23, green in 8 to 15 and blue in
            // 0 to 7.
            const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(pixels + (y0 + y) * surface->pitch)[x0 + x];
            const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Differences between channels keep out white and grey, where they are near zero. The
            // blue 0x2456C8 is 36, 86, 200: blue leads red by 164 and green by 114, so it counts.
            const bool blue = b > 120 && b - r > 60 && b - g > 30;
            const bool red = r > 140 && r - g > 70 && r - b > 60;
            const bool amber = r > 120 && g > 80 && b < 60 && r - b > 80;
            ink[static_cast<std::size_t>(y * w + x)] = blue || red || amber;
        }
    std::vector<int> heights;
    std::vector<int> stack;
    for (int start = 0; start < w * h; ++start) {
        if (!ink[static_cast<std::size_t>(start)]) continue;
        int left = w, right = -1, top = h, bottom = -1, count = 0;
        stack.push_back(start);
        // A pixel is cleared when it is pushed, not when it is popped. Otherwise several
        // neighbours could push it, and the count used for the fill test would be too high.
        ink[static_cast<std::size_t>(start)] = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            const int x = at % w, y = at / w;
            ++count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            // Diagonal neighbours count too, so a thin slanting stroke stays in one piece with its
            // letter. The centre pixel is already cleared and is skipped by the same test.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || !ink[static_cast<std::size_t>(ny * w + nx)]) continue;
                    ink[static_cast<std::size_t>(ny * w + nx)] = 0;
                    stack.push_back(ny * w + nx);
                }
        }
        const int bw = right - left + 1, bh = bottom - top + 1;
        // Neither side may reach three times the other, which rules out long straight bonds. A
        // slanting bond can have a squarish box but covers little of it, so more than 30% must be
        // filled. Blobs under 6 pixels high are dropped as specks.
        const bool compact = bw < 3 * bh && bh < 3 * bw;
        const bool filled = count > 0.3 * bw * bh;
        if (compact && filled && bh >= 6) heights.push_back(bh);
    }
    if (heights.empty()) return 0;
    const int tallest = *std::max_element(heights.begin(), heights.end());
    // Takes the smallest height within 75% of the tallest, so the least legible capital decides.
    // Heights of 30, 24 and 14 give a limit of 22.5 and the answer 24; the 14 is taken for a
    // subscript.
    int capital = tallest;
    for (int height : heights)
        if (height >= 0.75 * tallest) capital = std::min(capital, height);
    return capital;
}

// The pixel rectangle an object covers at a window size.
SDL_Rect PixelRect(const SceneObject& object, int width, int height) {
    const CanvasFit fit = CanvasFit::For(width, height);
    const Vec2 size = object.rectSize();
    const Vec2 pivot = object.pivot();
    const Affine world = object.LocalToWorld();
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    // All four corners are converted and the extremes kept, because a rotation or a flipped axis
    // in the transforms can change which corner is leftmost or topmost. Corners are measured from
    // the pivot, the object's own origin.
    for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
        const Vec2 p = fit.CanvasToPixels(world.Apply({(corner.x - pivot.x) * size.x, (corner.y - pivot.y) * size.y}));
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

constexpr int kLegibleCapitals = 24;  // pixels at 1080 x 1920

// Every structure as one of the four large options and in the question box
// above them, at a full-HD phone screen.
TEST(QuizScreens, AtomLabelsAreLegibleInTheOptionsAndTheQuestionBox) {
    QuizScreens screens("English");
    ASSERT_TRUE(screens.Start());
    GameController& c = screens.controller();
    int smallest = 1 << 30, largest = 0;
    std::ostringstream report;

    screens.StartQuiz("Name", "Structure");
    // Takes the amino acids four at a time, so twenty of them need five draws. The inner loops
    // index first + k unchecked and rely on the count being a multiple of four.
    for (std::size_t first = 0; first < c.aminoAcids.size(); first += 4) {
        // The pictures are put straight into the options, without playing through the quiz. The
        // question itself stays the same, and no option is clicked here.
        for (std::size_t k = 0; k < 4; ++k)
            c.ChangeDisplayedMCOption(*c.q_MC_Options_Button_Images[k], *c.q_MC_Options_Button_Texts[k],
                                      *c.aminoAcids[first + k]);
        SDL_Surface* surface = screens.Draw(1080, 1920, "options.png");
        ASSERT_NE(surface, nullptr);
        for (std::size_t k = 0; k < 4; ++k) {
            const SDL_Rect r = PixelRect(*c.multipleChoiceOptions[k], 1080, 1920);
            const int capital = CapitalHeight(surface, r.x, r.y, r.x + r.w, r.y + r.h);
            const std::string& code = c.aminoAcids[first + k]->threeLetterAbr;
            EXPECT_GE(capital, kLegibleCapitals) << code << " as an option";
            smallest = std::min(smallest, capital);
            largest = std::max(largest, capital);
            report << code << " option " << capital << "  ";
        }
    }

    screens.StartQuiz("Structure", "Polarity");
    // The question box is to be measured as it stands above four options, so the test stops if
    // this quiz shows another number.
    ASSERT_EQ(c.numOfMCOptions, 4);
    for (AminoAcid* aa : c.aminoAcids) {
        c.q_MC_Question_Box_Image->image()->SetSprite(aa->image);
        SDL_Surface* surface = screens.Draw(1080, 1920, "question.png");
        ASSERT_NE(surface, nullptr);
        const SDL_Rect r = PixelRect(*c.q_MC_Question, 1080, 1920);
        const int capital = CapitalHeight(surface, r.x, r.y, r.x + r.w, r.y + r.h);
        EXPECT_GE(capital, kLegibleCapitals) << aa->threeLetterAbr << " as the question";
        smallest = std::min(smallest, capital);
        largest = std::max(largest, capital);
        report << aa->threeLetterAbr << " question " << capital << "  ";
    }
    // The sizes go into the test's recorded results as well as to the console, so they can be
    // compared between runs even when every label passes.
    RecordProperty("atomLabelCapitals", report.str());
    std::cout << "atom label capitals at 1080 x 1920: " << smallest << " to " << largest << " px\n" << report.str() << "\n";
    for (const std::string& line : screens.logLines()) ADD_FAILURE() << line;
}

// The measure itself finds letters and only letters.
TEST(QuizScreens, CapitalHeightFindsLettersNotBonds) {
    // The format matches the channel shifts that CapitalHeight uses to read pixels.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFFFFFFFF);
    const auto fill = [&](int x, int y, int w, int h, std::uint32_t colour) {
        const SDL_Rect r{x, y, w, h};
        SDL_FillRect(surface, &r, colour);
    };
    EXPECT_EQ(CapitalHeight(surface, 0, 0, 200, 100), 0);
    // The colour counts and the box is completely filled, but 60 is not below 3 times 3, so the
    // shape test alone rejects it.
    fill(10, 10, 3, 60, 0xFF2456C8);   // a bond: long and thin
    EXPECT_EQ(CapitalHeight(surface, 0, 0, 200, 100), 0);
    fill(40, 20, 20, 30, 0xFFD0342C);  // a capital, 30 tall
    // At 14 high it is a valid blob, but it lies below 0.75 times 30, or 22.5, so it must not pull
    // the answer down from 30.
    fill(70, 38, 12, 14, 0xFF2456C8);  // a subscript
    EXPECT_EQ(CapitalHeight(surface, 0, 0, 200, 100), 30);
    SDL_FreeSurface(surface);
}

// The name serves twice: as the stored language the app starts with and as the suffix of the
// test's name.
struct ScreenCase {
    const char* language;
};

class QuizScreensInLanguage : public ::testing::TestWithParam<ScreenCase> {};

// A question with six text options, four structure options, a wrong answer's
// feedback and the results: nothing overflows, and each can be looked at.
TEST_P(QuizScreensInLanguage, NoLabelOverflowsOnTheQuizOrResultsScreens) {
    QuizScreens screens(GetParam().language);
    ASSERT_TRUE(screens.Start());
    GameController& c = screens.controller();
    const auto check = [&](const std::string& screen) {
        for (const std::string& fault : screens.Overflowing()) ADD_FAILURE() << screen << ": " << fault;
        screens.SaveFor(screen);
    };

    // Names at their longest as the question and as six options.
    screens.StartQuiz("Name", "Name", {"Ala", "Asp", "Glu", "Gln", "Ile", "Phe", "Trp"});
    // Answers seven questions, as many as there are chosen amino acids, checking each screen
    // before its click. Only the first is saved, as the others have the same layout. The 75 frames
    // give the next question time to appear.
    for (int question = 0; question < 7; ++question) {
        for (const std::string& fault : screens.Overflowing()) ADD_FAILURE() << "names: " << fault;
        if (question == 0) screens.SaveFor("six-names");
        screens.Click(screens.RightOption());
        screens.Frames(75);
    }
    screens.StartQuiz("Codon", "Polarity");
    check("four-classes");
    screens.StartQuiz("Structure", "Codon");
    check("six-codons");
    // Four amino acids keep the round short: one wrong answer and three right ones bring it to the
    // results.
    screens.StartQuiz("Name", "Structure", {"Arg", "Gly", "Trp", "Tyr"});
    check("four-structures");
    screens.Click(screens.WrongOption());
    // A short wait, so that the check sees the feedback while it is still showing. The longer wait
    // after it lets the quiz move on.
    screens.Frames(24);
    check("wrong-answer");
    screens.Frames(120);
    // Counts from 1 because the wrong answer above has already used up the first question.
    for (int question = 1; question < 4; ++question) {
        screens.Click(screens.RightOption());
        screens.Frames(75);
    }
    screens.Frames(120);
    ASSERT_EQ(c.currentMenu, 4);
    check("results");
    for (const std::string& line : screens.logLines()) ADD_FAILURE() << line;
}

// The last argument names each case by its language. GoogleTest accepts only letters, digits and
// underscores there, so a language name with a space would not do.
INSTANTIATE_TEST_SUITE_P(Languages, QuizScreensInLanguage,
                         ::testing::Values(ScreenCase{"English"}, ScreenCase{"Arabic"}, ScreenCase{"Japanese"}),
                         [](const ::testing::TestParamInfo<ScreenCase>& test) { return std::string(test.param.language); });

}  // namespace
}  // namespace residue::testing
