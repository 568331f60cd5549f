// The demonstration's screenshots, six per language.

#include "demo/AutoPlayScreenshots.h"

#include "core/GameController.h"
#include "i18n/LanguageTable.h"

namespace residue {

// The folder name is copied from the matching table entry, and the match is exact, case included.
// A 1080 by 1920 screen with number 3 gives Screenshots/1080x1920/, the entry's name, then
// /Screenshot_3.png.
std::optional<std::string> AutoPlayScreenshotPath(int width, int height, std::string_view languageName, int number) {
    for (const LanguageTableEntry& entry : kLanguageTable) {
        if (entry.languageName != languageName) continue;
        return "Screenshots/" + std::to_string(width) + "x" + std::to_string(height) + "/" +
               std::string(entry.languageName) + "/Screenshot_" + std::to_string(number) + ".png";
    }
    return std::nullopt;
}

void GameController::AutoCaptureScreenshot(int thisScreenshotNumber) {
    if (!isTakeScreenshots) return;
    int number = thisScreenshotNumber;
    // -1 asks for the next quiz number: with screenshotCount at 2 the table gives 4 and the count
    // becomes 3. Any other number is used as given and leaves the count alone, so the walk's shots
    // don't shift the quizzes' numbering.
    if (number == -1) {
        // A language's quizzes take four; a fifth would have no number.
        if (screenshotCount < 0 || screenshotCount >= static_cast<int>(kAutoPlayQuizScreenshotNumbers.size())) return;
        number = kAutoPlayQuizScreenshotNumbers[static_cast<std::size_t>(screenshotCount)];
        // Counted before the path is looked up, so a language missing from the table still uses up
        // its number.
        ++screenshotCount;
    }
    const std::optional<std::string> path =
        AutoPlayScreenshotPath(platform_.device.ScreenWidth(), platform_.device.ScreenHeight(), _currentLanguage, number);
    if (!path) {
        platform_.log.Error("No demonstration screenshot for the language \"" + _currentLanguage +
                            "\": it is not in the language table");
        return;
    }
    platform_.screenshots.Save(*path);
}

}  // namespace residue
