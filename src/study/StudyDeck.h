#pragma once

// The study deck (screen 9), reached from the title screen: the twenty amino
// acids as cards, one at a time, with everything the information panel shows
// and their properties, turned by a swipe, the arrows or the Left and Right
// keys, in catalogue order or grouped by side-chain class, and with one fact
// covered until the card is tapped or Space pressed, for recalling it first.

#include <map>
#include <string>
#include <vector>

#include "core/FeatureModule.h"
#include "study/StudyDeckReferences.h"
#include "study/StudyDeckState.h"

namespace residue {

class StudyDeck final : public FeatureModule, public StudyDeckState, public StudyDeckReferences {
public:
    explicit StudyDeck(FeatureHost& host) : host_(&host) {}

    std::vector<std::string> Bind(Scene& scene) override;
    std::vector<FeatureHandler> Handlers() override;
    void ScreenShown(int screen) override;
    bool PressKey(AppKey key, bool focusShown) override;
    void AddFacts(std::map<std::string, std::string>& facts) const override;

    // The title screen's button, the arrows, the card and the two toggles.
    void ClickStudy_Menu1();
    void TurnCard(int step);
    void ClickStudyCard();
    void ClickStudyOrder();
    void ClickStudyCover();

    // The catalogue index of the card shown.
    std::size_t CardShown() const;

private:
    Routine ClickStudy_Menu1_IE();
    void ShowCard();
    void ShowToggles();
    void ShowHistory(const AminoAcid& aa);
    void ShowCover();
    void SetLine(SceneObject* label, std::string_view text) const;
    SceneObject* CoveredObject() const;
    void OnSwipe(float deltaX);
    void OnSwipeEnd();

    FeatureHost* host_;
    SpriteId rightMark_ = kNoSprite;
    SpriteId wrongMark_ = kNoSprite;
    Color emptyBoxColor_{};
};

}  // namespace residue
