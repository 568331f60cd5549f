#pragma once

// The modules of the features beyond the first screens, made beside the
// controller and attached to it before it starts (FeatureModule.h).

#include <map>
#include <string>

#include "facts/PanelProperties.h"
#include "facts/PropertiesRound.h"
#include "motion/ReduceMotionSetting.h"
#include "recall/Hints.h"
#include "recall/RoundProgress.h"
#include "recall/TypedAnswers.h"
#include "review/ReviewRounds.h"
#include "review/StatisticsScreen.h"
#include "study/StudyDeck.h"

namespace residue {

class GameController;

struct AppFeatures {
    explicit AppFeatures(GameController& controller);
    AppFeatures(const AppFeatures&) = delete;
    AppFeatures& operator=(const AppFeatures&) = delete;

    // What automation may read of every module.
    void AddFacts(std::map<std::string, std::string>& facts) const;

    StudyDeck studyDeck;
    PanelProperties panelProperties;
    RoundProgress roundProgress;
    ReduceMotionSetting reduceMotion;
    ReviewRounds reviewRounds;
    StatisticsScreen statisticsScreen;
    TypedAnswers typedAnswers;
    Hints hints;
    PropertiesRound propertiesRound;
};

}  // namespace residue
