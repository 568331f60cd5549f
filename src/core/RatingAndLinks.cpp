// The rating prompt and the store and privacy addresses.

#include <string>
#include <string_view>

#include "core/GameController.h"

namespace residue {

namespace {
constexpr int kQuizzesBeforeRatingPrompt = 6;

std::string Why(const OpenOutcome& outcome) {
    return outcome.problem.empty() ? std::string("no handler took it") : outcome.problem;
}
}  // namespace

void GameController::ShowRateApp() {
    const int gamesPlayed = platform_.store.GetInt("NumOfGamesPlayed", 0);
    const int hasClickedRateApp = platform_.store.GetInt("hasClickedRateApp", 0);
    const bool show = gamesPlayed >= kQuizzesBeforeRatingPrompt && hasClickedRateApp == 0 && !isAutoPlay;
    m1_RateApp_Image->SetActive(show);
    const float scale = show ? 1.0f : 0.0f;
    m1_RateApp_Image->SetLocalScale({scale, scale, scale});
}

void GameController::IncreaseNumOfGamesPlayed() {
    platform_.store.Update([](KeyValueStore& store) {
        const int gamesPlayed = store.GetInt("NumOfGamesPlayed", 0);
        // A count that has reached the largest integer stays there instead of wrapping.
        if (gamesPlayed < INT32_MAX) store.SetInt("NumOfGamesPlayed", gamesPlayed + 1);
    });
}

bool GameController::OpenAddress(std::string_view what, std::string_view address) {
    const OpenOutcome outcome = platform_.opener.Open(address);
    if (!outcome.opened)
        platform_.log.Warning("Cannot open the " + std::string(what) + " " + std::string(address) + ": " + Why(outcome));
    return outcome.opened;
}

// The store page, else the project's web page (a desktop without a software
// centre opens no store page). Only a page that opened counts as followed:
// after a failure the prompt keeps coming back, so the learner can try again.
void GameController::RateUs() {
    const std::string_view store = RESIDUE_STORE_URL;
    const std::string_view fallback = RESIDUE_STORE_FALLBACK_URL;
    if (fallback.empty()) {
        if (OpenAddress("store page", store)) platform_.store.SetInt("hasClickedRateApp", 1);
        return;
    }
    const OpenOutcome storePage = platform_.opener.Open(store);
    const OpenOutcome webPage = storePage.opened ? storePage : platform_.opener.Open(fallback);
    if (webPage.opened) {
        platform_.store.SetInt("hasClickedRateApp", 1);
        return;
    }
    platform_.log.Warning("Cannot open the store page " + std::string(store) + " (" + Why(storePage) +
                          ") nor the web page " + std::string(fallback) + ": " + Why(webPage));
}

void GameController::ClickPrivacyPolicy() { OpenAddress("privacy policy", RESIDUE_PRIVACY_URL); }

}  // namespace residue
