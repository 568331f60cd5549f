/*
 * Opens the statistics screen from the title or the progress map and draws its three bar charts
 * and text lines. Bind collects the scene objects, and the other methods use them without a null
 * check, so they rely on it having found them all. ClickStatistics goes straight on from the map,
 * but from the title it hands over to the LeaveTitle routine; both record where to go back to.
 * Once the screen is shown, ScreenShown refreshes the reviews, makes the figures anew and passes
 * them to Show, which places each chart's bars through PlaceColumn.
 */
#include "review/StatisticsScreen.h"

#include <algorithm>
#include <cmath>

#include "core/ScreenNumbers.h"
#include "i18n/Language.h"
#include "i18n/ReadingDirection.h"
#include "i18n/SourceTexts.h"
#include "i18n/TextSlots.h"
#include "review/EventCards.h"

namespace residue {

namespace {

// The tallest bar leaves room above it for its label.
constexpr float kLabelRoom = 70.0f;
constexpr float kTopRoom = 20.0f;

}  // namespace

std::vector<std::string> StatisticsScreen::Bind(Scene& scene) {
    std::vector<std::string> faults;
    // A missing object is noted as a fault and returned as null rather than stopping the search,
    // so one call reports every missing name.
    const auto find = [&](const std::string& name) {
        SceneObject* object = scene.Find(name);
        if (!object) faults.push_back("no object named " + name + " (the statistics screen)");
        return object;
    };
    m1_Start = find("m1_Start");
    m10_Card = find("m10_Card");
    m10_Empty = find("m10_Empty");
    m10_Days_Chart = find("m10_Days_Chart");
    m10_Days_Max = find("m10_Days_Max");
    m10_Runs_Text = find("m10_Runs_Text");
    m10_Weeks_Chart = find("m10_Weeks_Chart");
    m10_Due_Chart = find("m10_Due_Chart");
    const auto columns = [&](const std::string& prefix, int count, std::initializer_list<const char*> bars, bool label) {
        std::vector<Column> made(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i + 1);
            for (const char* bar : bars) made[static_cast<std::size_t>(i)].bars.push_back(find(name + "_" + bar));
            if (label) made[static_cast<std::size_t>(i)].label = find(name + "_Label");
        }
        return made;
    };
    // Object names count from 1, as in "m10_Day1_Right". The order of the bar names is the
    // stacking order from the bottom, and Show must pass its heights in the same order.
    days_ = columns("m10_Day", kStatisticsDays, {"Right", "Wrong"}, false);
    weeks_ = columns("m10_Week", kStatisticsWeeks, {"Bar"}, true);
    due_ = columns("m10_DueDay", kForecastDays, {"Bar"}, true);
    return faults;
}

std::vector<FeatureHandler> StatisticsScreen::Handlers() {
    return {{"ClickStatistics", [this](std::string_view from) { ClickStatistics(from); }}};
}

void StatisticsScreen::ClickStatistics(std::string_view from) {
    const int screen = host_->CurrentScreen();
    if (from == "map") {
        if (screen != kProgressMapScreen) return;
        openedFrom_ = kProgressMapScreen;
        host_->PlayChangeMenuAudio();
        host_->ShowScreen(kStatisticsScreen);
        return;
    }
    // The button rides on the start button: while that is on its way out, a tap starts nothing.
    if (const Button* start = m1_Start->button(); start && !start->interactable()) return;
    // The flag turns away a second tap while LeaveTitle is still waiting, which would otherwise
    // start a second routine. It is set before the routine starts because the routine itself
    // clears it.
    if (isLeavingTitle_ || screen != kTitleScreen) return;
    isLeavingTitle_ = true;
    host_->StartRoutine(LeaveTitle());
}

Routine StatisticsScreen::LeaveTitle() {
    host_->PlayChangeMenuAudio();
    co_await host_->MenuButtonTransitionOut(*m1_Start);
    isLeavingTitle_ = false;
    // The screen may have changed during the transition; then this gives up without touching
    // openedFrom_. The flag is already cleared, so the button works again on either path.
    if (host_->CurrentScreen() != kTitleScreen) co_return;
    openedFrom_ = kTitleScreen;
    host_->ShowScreen(kStatisticsScreen);
}

std::optional<int> StatisticsScreen::BackTarget(int screen) const {
    if (screen != kStatisticsScreen) return std::nullopt;
    return openedFrom_;
}

void StatisticsScreen::ScreenShown(int screen) {
    if (screen != kStatisticsScreen) return;
    reviews_->Refresh();
    const Device& device = host_->platform().device;
    const StudyStatistics stats = MakeStudyStatistics(
        reviews_->model().answers(), reviews_->model().schedule(), reviews_->Now(), reviews_->settings(),
        [&device](double days) {
            const auto ms = static_cast<std::int64_t>(std::llround(days * static_cast<double>(kMsPerDay)));
            // The offset is asked for the moment being converted, not for now, so a due time
            // beyond a clock change is put on the right local day.
            return LocalDayOf(ms, device.UtcOffsetMinutes(ms));
        });
    Show(stats);
}

std::string StatisticsScreen::Line(std::string text) const {
    return DisplayLine(text, host_->CurrentTexts().languageName, host_->platform().shaper);
}

void StatisticsScreen::PlaceColumn(const SceneObject& chart, const Column& column, int i, int n, float barWidth,
                                   const std::vector<float>& heights, const std::string& label) const {
    const float width = chart.sizeDelta().x;
    const float step = width / static_cast<float>(n);
    // Time runs the way the language reads: from the right in Arabic.
    const bool rightToLeft = IsRightToLeft(host_->CurrentTexts().languageName);
    // The half step centres the column in its share of the width: in a chart 700 wide with 14
    // columns, column 0 sits at 25, or at 675 when read from the right.
    const float x = rightToLeft ? width - (static_cast<float>(i) + 0.5f) * step : (static_cast<float>(i) + 0.5f) * step;
    float y = 0.0f;
    for (std::size_t b = 0; b < column.bars.size(); ++b) {
        SceneObject* bar = column.bars[b];
        const float h = b < heights.size() ? heights[b] : 0.0f;
        // A bar without height is hidden and adds nothing to y, so the next bar or the label moves
        // down into its place.
        bar->SetActive(h > 0.0f);
        bar->SetAnchoredPosition({x, y});
        bar->SetSizeDelta({barWidth, h});
        y += h;
    }
    if (column.label) {
        column.label->SetAnchoredPosition({x, y + 6.0f});
        column.label->text()->SetText(Line(label));
    }
}

void StatisticsScreen::Show(const StudyStatistics& stats) {
    m10_Card->SetActive(!stats.empty());
    m10_Empty->SetActive(stats.empty());
    // Without answers the charts keep their earlier contents, as the card holding them has just
    // been switched off.
    if (stats.empty()) return;
    const LanguageTexts& texts = SourceTextsOf(host_->CurrentTexts().languageName);

    int most = 0;
    for (const DayAnswers& day : stats.days) most = std::max(most, day.right + day.wrong);
    const float dayRoom = m10_Days_Chart->sizeDelta().y - kTopRoom;
    for (int i = 0; i < kStatisticsDays; ++i) {
        const DayAnswers& day = stats.days[static_cast<std::size_t>(i)];
        // All days share one scale, so the busiest fills the room: with 200 units and at most 40
        // answers, a day of 30 right and 10 wrong gets bars of 150 and 50. The most can be zero
        // even here, when every answer is older than the days shown.
        const float scale = most > 0 ? dayRoom / static_cast<float>(most) : 0.0f;
        PlaceColumn(*m10_Days_Chart, days_[static_cast<std::size_t>(i)], i, kStatisticsDays,
                    0.66f * m10_Days_Chart->sizeDelta().x / kStatisticsDays,
                    {scale * static_cast<float>(day.right), scale * static_cast<float>(day.wrong)}, "");
    }
    std::string mostLine(texts.mostInADay);
    FillSlot(mostLine, "{n}", most);
    m10_Days_Max->text()->SetText(Line(mostLine));
    std::string runs(texts.daysInARow);
    FillSlot(runs, "{n}", stats.currentRun);
    FillSlot(runs, "{longest}", stats.longestRun);
    m10_Runs_Text->text()->SetText(Line(runs));

    const float weekRoom = m10_Weeks_Chart->sizeDelta().y - kLabelRoom;
    for (int i = 0; i < kStatisticsWeeks; ++i) {
        const double share = stats.weeks[static_cast<std::size_t>(i)].Share();
        // A negative share means a week without reviews and shows a dash, while "0%" means that
        // every review was wrong. A share of 0.875 reads "88%".
        const std::string label = share < 0.0 ? "\u2013" : std::to_string(static_cast<int>(std::lround(share * 100.0))) + "%";
        // The bar's height is measured against a full 100%, not against the best week.
        PlaceColumn(*m10_Weeks_Chart, weeks_[static_cast<std::size_t>(i)], i, kStatisticsWeeks, 120.0f,
                    {share < 0.0 ? 0.0f : static_cast<float>(share) * weekRoom}, label);
    }

    int mostDue = 0;
    for (int due : stats.due) mostDue = std::max(mostDue, due);
    const float dueRoom = m10_Due_Chart->sizeDelta().y - kLabelRoom;
    for (int i = 0; i < kForecastDays; ++i) {
        const int due = stats.due[static_cast<std::size_t>(i)];
        // Scaled to the busiest forecast day; with nothing due on any of them the bars vanish but
        // their labels still read 0.
        const float h = mostDue > 0 ? dueRoom * static_cast<float>(due) / static_cast<float>(mostDue) : 0.0f;
        PlaceColumn(*m10_Due_Chart, due_[static_cast<std::size_t>(i)], i, kForecastDays, 46.0f, {h}, std::to_string(due));
    }
}

}  // namespace residue
