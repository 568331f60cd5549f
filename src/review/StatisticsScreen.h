#pragma once

// The statistics screen (screen 10), from the title screen and the progress
// map: answers per day over 30 days as bars of right and wrong answers, the
// current and longest run of days studied, retention per week and the cards
// due on each of the next 14 days, drawn as the app's own scene objects and
// read right to left in Arabic; on a fresh store a line says what fills it.

#include <string>
#include <string_view>
#include <vector>

#include "core/FeatureModule.h"
#include "core/ScreenNumbers.h"
#include "review/ReviewRounds.h"
#include "review/StudyStatistics.h"

namespace residue {

class StatisticsScreen final : public FeatureModule {
public:
    StatisticsScreen(FeatureHost& host, ReviewRounds& reviews) : host_(&host), reviews_(&reviews) {}

    std::vector<std::string> Bind(Scene& scene) override;
    std::vector<FeatureHandler> Handlers() override;
    void ScreenShown(int screen) override;
    std::optional<int> BackTarget(int screen) const override;

    // "title" rides on the title screen's start button; "map" leaves the progress map.
    void ClickStatistics(std::string_view from);

private:
    struct Column {
        std::vector<SceneObject*> bars;  // stacked from the bottom
        SceneObject* label = nullptr;
    };
    Routine LeaveTitle();
    void Show(const StudyStatistics& stats);
    std::string Line(std::string text) const;
    // Places column i of n across the chart, bars of the given heights, the label above them.
    void PlaceColumn(const SceneObject& chart, const Column& column, int i, int n, float barWidth,
                     const std::vector<float>& heights, const std::string& label) const;

    FeatureHost* host_;
    ReviewRounds* reviews_;
    bool isLeavingTitle_ = false;
    int openedFrom_ = kTitleScreen;  // the title screen or the progress map
    SceneObject* m1_Start = nullptr;
    SceneObject* m10_Card = nullptr;
    SceneObject* m10_Empty = nullptr;
    SceneObject* m10_Days_Chart = nullptr;
    SceneObject* m10_Days_Max = nullptr;
    SceneObject* m10_Runs_Text = nullptr;
    SceneObject* m10_Weeks_Chart = nullptr;
    SceneObject* m10_Due_Chart = nullptr;
    std::vector<Column> days_;
    std::vector<Column> weeks_;
    std::vector<Column> due_;
};

}  // namespace residue
