#pragma once

// Review rounds from the title screen: its Review button shows how many cards
// are due now and starts a round of up to twenty of them (the most overdue
// first, mixed by pair, with new cards within the day's limit) on the quiz
// screen. With nothing to ask, a note over the title says when the next card
// falls due and offers a round of new cards. The schedule is made from the
// store's answer events (every answer of every round counts), read anew as
// they grow: at the title screen and before each question of a review.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/FeatureModule.h"
#include "review/EventCards.h"
#include "review/ReviewModel.h"
#include "review/ReviewRound.h"

namespace residue {

class ReviewRounds final : public FeatureModule {
public:
    explicit ReviewRounds(FeatureHost& host) : host_(&host) {}

    std::vector<std::string> Bind(Scene& scene) override;
    std::vector<FeatureHandler> Handlers() override;
    void ScreenShown(int screen) override;
    void LanguageApplied() override { Refresh(); }
    // Each question of a review round: the answers given so far are read, so
    // that the schedule (and its fit) predicts the card on screen from all of them.
    void QuestionShown() override;
    bool RestartCardRound() override;
    void AddFacts(std::map<std::string, std::string>& facts) const override;

    void ClickReview_Menu1();
    void ClickReviewNewCards();
    void ClickReviewAhead();
    // The settings screen's steppers: "m7_Retention:1" raises the desired
    // retention by a point, "m7_NewCards:-1" lowers the new cards a day by five.
    void ClickReviewSetting(std::string_view argument);

    const ReviewModel& model() const { return model_; }
    const ReviewSettings& settings() const { return settings_; }
    // Reads the answers given since the last look and shows the number due.
    void Refresh();
    ReviewClock Now() const;

private:
    Routine LeaveTitleFor(ReviewRound round);
    // Starts a round offered on the note, unless it is empty.
    void StartFromNote(ReviewRound round);
    void PlaceNoteButtons(bool both);
    void StartRound(const ReviewRound& round);
    void ShowNote();
    std::string NextDueText(double dueDays) const;
    void ReadSettings();
    void ShowSettings();

    FeatureHost* host_;
    ReviewModel model_;
    NewEvents eventsRead_;
    ReviewSettings settings_;
    bool roundStarted_ = false;   // the last round on the quiz screen was ours
    bool isLeavingTitle_ = false;
    int dueNow_ = 0;

    SceneObject* m1_Start = nullptr;  // the Review button rides on it
    SceneObject* m1_Review = nullptr;
    SceneObject* m1_Review_Count = nullptr;
    SceneObject* m1_ReviewNote = nullptr;
    SceneObject* m1_ReviewNote_Text = nullptr;
    SceneObject* m1_ReviewNew = nullptr;
    SceneObject* m1_ReviewAhead = nullptr;
    SceneObject* m7_Retention_Value = nullptr;
    SceneObject* m7_NewCards_Value = nullptr;
    SceneObject* m7_Retention_Down = nullptr;
    SceneObject* m7_Retention_Up = nullptr;
    SceneObject* m7_NewCards_Down = nullptr;
    SceneObject* m7_NewCards_Up = nullptr;
};

}  // namespace residue
