/*
 * Constructs the feature modules on one controller, attaches each to it, and gathers the facts
 * that five of them report into the caller's map.
 */
#include "core/AppFeatures.h"

#include "core/GameController.h"

namespace residue {

// StatisticsScreen is given reviewRounds and Hints is given typedAnswers, so those two must stay
// declared earlier in the struct. Attaching waits for the body, when all the modules are
// constructed.
AppFeatures::AppFeatures(GameController& controller)
    : studyDeck(controller),
      panelProperties(controller),
      roundProgress(controller),
      reduceMotion(controller),
      reviewRounds(controller),
      statisticsScreen(controller, reviewRounds),
      typedAnswers(controller),
      hints(controller, typedAnswers),
      propertiesRound(controller) {
    controller.AttachFeature(studyDeck);
    controller.AttachFeature(panelProperties);
    controller.AttachFeature(roundProgress);
    controller.AttachFeature(reduceMotion);
    controller.AttachFeature(reviewRounds);
    controller.AttachFeature(statisticsScreen);
    controller.AttachFeature(typedAnswers);
    controller.AttachFeature(hints);
    controller.AttachFeature(propertiesRound);
}

void AppFeatures::AddFacts(std::map<std::string, std::string>& facts) const {
    studyDeck.AddFacts(facts);
    reviewRounds.AddFacts(facts);
    typedAnswers.AddFacts(facts);
    hints.AddFacts(facts);
    propertiesRound.AddFacts(facts);
}

}  // namespace residue
