/*
 * Checks how a window is first placed, sized, kept on the screen and remembered between runs. The
 * placement, scale and text checks are tables of cases fed to parameterised tests, which compare
 * exact pixels worked out from a usable area and a scale. The remaining tests use a temporary
 * folder and an in-memory store: a rectangle goes out through WriteWindowGeometry and comes back
 * through ReadWindowGeometry. Reading prefers the geometry file and turns to the store's key while
 * that file does not exist. Text that does not parse comes back as damaged, with no rectangle.
 */
#include "host/runtime/WindowPlacement.h"

#include <gtest/gtest.h>

#include "host/runtime/WindowGeometry.h"
#include "TestHost.h"
#include "../services/TempFolder.h"

namespace residue {
namespace {

// One display and the exact rectangle wanted on it. The usable area may start away from 0,0, as
// below a panel or on a second display, so expected positions include that offset.
struct DisplayCase {
    const char* what;
    ScreenRect usable;
    float scale;
    ScreenRect expected;
};

class FirstWindowTest : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(FirstWindowTest, FitsTheUsableAreaInPortraitAndCentred) {
    const DisplayCase& c = GetParam();
    const ScreenRect r = FirstWindowRect(c.usable, c.scale, {540, 960});
    EXPECT_EQ(r, c.expected) << c.what << ": got " << FormatWindowGeometry(r);
    // Wholly on the screen, title bar included, and still 9:16 within a pixel.
    const int titleBar = static_cast<int>(kTitleBarAllowance * c.scale);
    EXPECT_GE(r.x, c.usable.x);
    // The rectangle's y is the top of the content and the title bar lies above it, so the bar's
    // height is taken off before comparing with the top edge.
    EXPECT_GE(r.y - titleBar, c.usable.y);
    EXPECT_LE(r.x + r.width, c.usable.x + c.usable.width);
    EXPECT_LE(r.y + r.height, c.usable.y + c.usable.height);
    // Widths are cut to whole pixels, so the shape is slightly off: 380 wide gives 675.6 against a
    // height of 677, which a tolerance of 1 would reject.
    EXPECT_NEAR(r.width * 16.0 / 9.0, r.height, 2.0);
}

// In the cases that shrink at scale 1, 64 pixels of height are held back, 52 above and 12 below.
// For 1366x768 the height is 768 - 64 = 704, the width 704 * 9 / 16 = 396, and x is (1366 - 396) /
// 2 = 485. The 1024-pixel display is the boundary: 1024 - 64 = 960, so the default height just
// fits.
INSTANTIATE_TEST_SUITE_P(Displays, FirstWindowTest, ::testing::Values(
    // Too short for 960: shrunk to the room under a title bar, with a margin.
    DisplayCase{"1366x768", {0, 0, 1366, 768}, 1.0f, {485, 52, 396, 704}},
    DisplayCase{"1366x768 under a 27-pixel panel", {0, 27, 1366, 741}, 1.0f, {493, 79, 380, 677}},
    DisplayCase{"1280x800", {0, 0, 1280, 800}, 1.0f, {433, 52, 414, 736}},
    // Room enough: the default size, centred.
    DisplayCase{"1920x1080", {0, 0, 1920, 1080}, 1.0f, {690, 80, 540, 960}},
    DisplayCase{"3840x2160 at scale 2", {0, 0, 3840, 2160}, 2.0f, {1380, 160, 1080, 1920}},
    DisplayCase{"a second display right of the first", {1920, 0, 1280, 1024}, 1.0f, {2290, 52, 540, 960}},
    // Wide but very short: the height decides, the shape stays.
    DisplayCase{"2560x600", {0, 0, 2560, 600}, 1.0f, {1129, 52, 301, 536}}),
    [](const auto& caseInfo) { return "case" + std::to_string(caseInfo.index); });

TEST(WindowPlacement, AskedForSizeIsKeptWhenItFitsAndShrunkWhenItDoesNot) {
    EXPECT_EQ(FirstWindowRect({0, 0, 1920, 1080}, 1.0f, {270, 480}), (ScreenRect{825, 320, 270, 480}));
    // A size that is too large shrinks to the same 396x704 as the default does on this display, so
    // the shape is kept and not just the height cut.
    const ScreenRect big = FirstWindowRect({0, 0, 1366, 768}, 1.0f, {1080, 1920});
    EXPECT_EQ(big.height, 704);
    EXPECT_EQ(big.width, 396);
}

TEST(WindowPlacement, MinimumIsHalfTheDefaultButNoMoreThanTheFirstWindow) {
    EXPECT_EQ(MinimumWindowSize(1.0f, {396, 704}), (PixelSize{270, 480}));
    EXPECT_EQ(MinimumWindowSize(2.0f, {1080, 1920}), (PixelSize{540, 960}));
    // The minimum is capped by the first window. Without the cap a 200x300 window would start out
    // smaller than its own minimum of 270x480.
    EXPECT_EQ(MinimumWindowSize(1.0f, {200, 300}), (PixelSize{200, 300}));
    // Width and height are raised separately: 300 already passes 270 and stays, while 300 is below
    // 480 and becomes 480.
    EXPECT_EQ(AtLeast({300, 300}, {270, 480}), (PixelSize{300, 480}));
    EXPECT_EQ(AtLeast({600, 900}, {270, 480}), (PixelSize{600, 900}));
}

struct KeepCase {
    const char* what;
    ScreenRect window;
    ScreenRect expected;
};

class KeepOnScreenTest : public ::testing::TestWithParam<KeepCase> {};

TEST_P(KeepOnScreenTest, MovesAndShrinksOntoTheUsableArea) {
    EXPECT_EQ(KeepOnScreen(GetParam().window, {0, 0, 1366, 768}, 1.0f), GetParam().expected) << GetParam().what;
}

// A window is moved before it is shrunk, and comes to rest 12 pixels from the side and bottom
// edges and 52 from the top. The lost display's window lands at x = 1366 - 12 - 400 = 954 and y =
// 768 - 12 - 600 = 156. The too-tall one loses height only, 960 to 704, and keeps its width of
// 540, unlike a first window, which keeps 9:16.
INSTANTIATE_TEST_SUITE_P(Windows, KeepOnScreenTest, ::testing::Values(
    KeepCase{"already on the screen", {100, 100, 400, 600}, {100, 100, 400, 600}},
    KeepCase{"left where a display used to be", {2500, 300, 400, 600}, {954, 156, 400, 600}},
    KeepCase{"above the top: its title bar would be lost", {100, 10, 400, 600}, {100, 52, 400, 600}},
    KeepCase{"taller than the screen", {100, 100, 540, 960}, {100, 52, 540, 704}},
    KeepCase{"far off to the left and up", {-3000, -3000, 400, 600}, {12, 52, 400, 600}}),
    [](const auto& caseInfo) { return "case" + std::to_string(caseInfo.index); });

// The inputs to the scale. An empty optional means the desktop gave no such setting, which differs
// from one that is present but unusable, such as "two".
struct ScaleCase {
    std::optional<std::string_view> gdkScale;
    std::optional<float> dpi;
    bool unitsArePoints;
    float expected;
};

class DesktopScaleTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(DesktopScaleTest, ComesFromTheDesktopsSetting) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(DesktopScale(c.gdkScale, c.dpi, c.unitsArePoints), c.expected);
}

// A usable gdkScale wins over dpi; "two", "0" and "9" are dropped and not clamped, giving 1. From
// dpi the scale is dpi / 96, so 144 gives 1.5, but 120 (1.25) stays at 1 and 1000 (about 10.4) is
// held to 4. When units are points the result is 1 whatever the other two say.
INSTANTIATE_TEST_SUITE_P(Settings, DesktopScaleTest, ::testing::Values(
    ScaleCase{std::nullopt, std::nullopt, false, 1.0f},
    ScaleCase{"2", std::nullopt, false, 2.0f},
    ScaleCase{"2", 96.0f, false, 2.0f},
    ScaleCase{"two", std::nullopt, false, 1.0f},
    ScaleCase{"0", std::nullopt, false, 1.0f},
    ScaleCase{"9", std::nullopt, false, 1.0f},
    ScaleCase{std::nullopt, 96.0f, false, 1.0f},
    ScaleCase{std::nullopt, 120.0f, false, 1.0f},  // an ordinary laptop stays at 1
    ScaleCase{std::nullopt, 144.0f, false, 1.5f},
    ScaleCase{std::nullopt, 192.0f, false, 2.0f},
    ScaleCase{std::nullopt, 1000.0f, false, 4.0f},
    ScaleCase{"2", 192.0f, true, 1.0f}));  // the system scales the window itself

struct GeometryText {
    const char* text;
    std::optional<ScreenRect> rect;
};

class WindowGeometryTextTest : public ::testing::TestWithParam<GeometryText> {};

TEST_P(WindowGeometryTextTest, ReadsOnlyFourWholeNumbersWithASize) {
    EXPECT_EQ(ParseWindowGeometry(GetParam().text), GetParam().rect) << GetParam().text;
}

// The format is strict: single spaces, nothing after the fourth number, and a width and height
// above zero. A position may be negative, since a display can lie left of or above the main one.
// 99999999999 does not fit a 32-bit int and is refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(Texts, WindowGeometryTextTest, ::testing::Values(
    GeometryText{"485 52 396 704", ScreenRect{485, 52, 396, 704}},
    GeometryText{"-1800 -20 540 960", ScreenRect{-1800, -20, 540, 960}},
    GeometryText{"", std::nullopt},
    GeometryText{"485 52 396", std::nullopt},
    GeometryText{"485 52 396 704 1", std::nullopt},
    GeometryText{"485,52,396,704", std::nullopt},
    GeometryText{"485 52 0 704", std::nullopt},
    GeometryText{"485 52 396 -704", std::nullopt},
    GeometryText{"485 52 396 704 ", std::nullopt},
    GeometryText{"485  52 396 704", std::nullopt},
    GeometryText{"1 2 99999999999 4", std::nullopt},
    GeometryText{"485 52 396 7e2", std::nullopt}),
    [](const auto& caseInfo) { return "case" + std::to_string(caseInfo.index); });

// The members are initialised in the order they are declared, and state and file are built from
// the ones above them, so the order must stay. The state folder itself is not made here.
class WindowGeometryFile : public ::testing::Test {
protected:
    testing::TempFolder temp;
    std::filesystem::path state = temp / "state/org.residue.aminoacids";
    std::filesystem::path file = state / kWindowGeometryFileName;
    testing::MemoryStore store;
};

TEST_F(WindowGeometryFile, IsKeptApartFromTheLearnersRecords) {
    store.SetString("currentLanguage", "German");
    EXPECT_FALSE(ReadWindowGeometry(state, store).rect);
    // Having nothing remembered is an ordinary first run and must not be reported as damage.
    EXPECT_FALSE(ReadWindowGeometry(state, store).damaged);

    EXPECT_TRUE(WriteWindowGeometry(state, {10, 60, 400, 700}));
    EXPECT_EQ(testing::ReadBytes(file), "10 60 400 700\n");
    EXPECT_EQ(ReadWindowGeometry(state, store).rect, (ScreenRect{10, 60, 400, 700}));
    const auto written = std::filesystem::last_write_time(file);
    const std::uintmax_t links = std::filesystem::hard_link_count(file);
    EXPECT_TRUE(WriteWindowGeometry(state, {10, 60, 400, 700}));  // unchanged: not written again
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(std::filesystem::hard_link_count(file), links);

    EXPECT_EQ(store.values().size(), 1u) << "the store is never written";
    // The one write counted is this test's own SetString above.
    EXPECT_EQ(store.setCount(), 1);
}

TEST_F(WindowGeometryFile, ThePlaceAnEarlierVersionKeptInTheStoreIsReadUntilTheFileExists) {
    store.SetString(kWindowGeometryKey, "30 40 500 800");
    EXPECT_EQ(ReadWindowGeometry(state, store).rect, (ScreenRect{30, 40, 500, 800}));
    EXPECT_TRUE(WriteWindowGeometry(state, {35, 45, 500, 800}));
    // Both places now hold a valid rectangle, and the file's is the one returned.
    EXPECT_EQ(ReadWindowGeometry(state, store).rect, (ScreenRect{35, 45, 500, 800}));
    EXPECT_EQ(store.GetString(kWindowGeometryKey), "30 40 500 800") << "the earlier value is left as it was";
}

TEST_F(WindowGeometryFile, ADamagedValueIsReportedAndNotUsed) {
    store.SetString(kWindowGeometryKey, "wide and tall");
    RememberedWindow remembered = ReadWindowGeometry(state, store);
    EXPECT_FALSE(remembered.rect);
    EXPECT_EQ(remembered.damaged, std::optional<std::string>("wide and tall"));
    store.SetInt(kWindowGeometryKey, 7);  // another type under the key
    EXPECT_FALSE(ReadWindowGeometry(state, store).rect);

    // Nothing has made the state folder in this test, so it must exist before the broken file is
    // put in it.
    std::filesystem::create_directories(state);
    testing::WriteBytes(file, "1 2 3");
    remembered = ReadWindowGeometry(state, store);
    EXPECT_FALSE(remembered.rect);
    // The text reported is the file's, although the store still has a value under the key.
    EXPECT_EQ(remembered.damaged, std::optional<std::string>("1 2 3"));
}

TEST_F(WindowGeometryFile, AFolderThatCannotBeMadeIsOneLine) {
    // A plain file named "state" stands where a parent folder is needed, so the folder below it
    // cannot be created.
    testing::WriteBytes(temp / "state", "a file in the way");
    const Result<> written = WriteWindowGeometry(state, {10, 60, 400, 700});
    ASSERT_FALSE(written);
    const std::string& error = written.error();
    EXPECT_NE(error.find(state.string()), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace residue
