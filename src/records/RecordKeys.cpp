// The controller's key builders: the current pair, and the amino acid's code.

#include "core/GameController.h"
#include "records/StoreKeys.h"

namespace residue {

std::string GameController::GetPreviousHighScoreKey() const {
    // A round a feature keeps its own best result for (a typed round) is compared with that one.
    for (const FeatureModule* feature : features_)
        if (std::optional<std::string> key = feature->BestResultKey()) return *key;
    return HighScoreKey(currentQuestionType, currentAnswerType);
}

std::string GameController::GetPreviousAnsKey(const AminoAcid& aminoAcid) const {
    return PreviousAnsKey(currentQuestionType, currentAnswerType, aminoAcid.threeLetterAbr);
}

std::string GameController::GetPreviousAminoAcidActivityKey(const AminoAcid& aminoAcid) const {
    return AminoAcidActivityKey(currentQuestionType, currentAnswerType, aminoAcid.threeLetterAbr);
}

}  // namespace residue
