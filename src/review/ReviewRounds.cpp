/*
 * Connects the review model to the title and settings screens: it feeds stored answers to the
 * model, shows how many cards are due, and turns a tap into a round of questions. Bind must
 * succeed before the other screen methods run, since they use the scene objects without checking
 * them. Refresh brings the model up to date and comes before a round of due or answered cards is
 * built. Rounds begun on the title screen go through LeaveTitleFor, which waits for the buttons to
 * leave, while RestartCardRound starts the next one directly. Settings live in the store as whole
 * numbers and are read back into settings_.
 */
#include "review/ReviewRounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/ScreenNumbers.h"
#include "i18n/Language.h"
#include "i18n/ReadingDirection.h"
#include "i18n/SourceTexts.h"
#include "i18n/TextSlots.h"
#include "quiz/QuizParameters.h"
#include "records/StoreKeys.h"
#include "review/EventCards.h"

namespace residue {

namespace {

constexpr std::string_view kTimeSlot = "{time}";
// These three are the retention default and bounds of ReviewRound.h as whole percents, the form in
// which the store keeps them; the two sets must agree.
constexpr int kDefaultRetentionPercent = 90;
constexpr int kMinRetentionPercent = 80;
constexpr int kMaxRetentionPercent = 97;
constexpr int kMostNewCardsPerDay = 100;
constexpr int kNewCardsStep = 5;
// The note's buttons (layout units of the note, 1240 wide).
constexpr float kNoteButtonY = -97.0f;
constexpr float kNoteButtonHeight = 140.0f;
constexpr float kLoneNoteButtonWidth = 640.0f;
constexpr float kPairedNoteButtonWidth = 580.0f;
// Two buttons sit at -305 and 305, so their centres are 610 apart and widths of 580 leave a gap of
// 30.
constexpr float kNoteButtonSide = 305.0f;
// A stepper at the end of its range is drawn faint and takes no taps, as the chooser's arrows at its ends do.
constexpr float kStepperOffAlpha = 0.3f;

void SetStepper(SceneObject* stepper, bool on) {
    if (!stepper) return;
    if (Button* button = stepper->button()) button->SetInteractable(on);
    stepper->SetGroupAlpha(on ? 1.0f : kStepperOffAlpha);
}

// Year, month and day of a day counted from 1970-01-01 (the proleptic Gregorian calendar).
void CivilDate(std::int64_t day, int& year, int& month, int& dayOfMonth) {
    // Moves the origin to 1 March of year 0, so that a leap day falls at the end of a counted
    // year. Day 0 becomes 719468: era 4, day 135080 of the era, year 369 of the era, day 306 of
    // the year. That gives month index 10, which is January, day 1, and the year 369 + 1600 + 1 =
    // 1970.
    day += 719468;
    // An era is 400 years or 146097 days. Integer division rounds towards zero, so negative days
    // are shifted first to round down and keep dayOfEra from going below 0.
    const std::int64_t era = (day >= 0 ? day : day - 146096) / 146097;
    const std::int64_t dayOfEra = day - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    dayOfMonth = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    // January and February close the year that began the March before, so they belong to the next
    // calendar year.
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

std::vector<std::string> ReviewRounds::Bind(Scene& scene) {
    std::vector<std::string> faults;
    // Notes a missing object and goes on, so that one call reports every missing name.
    const auto find = [&](std::string_view name) {
        SceneObject* object = scene.Find(name);
        if (!object) faults.push_back("no object named " + std::string(name) + " (review rounds)");
        return object;
    };
    m1_Start = find("m1_Start");
    m1_Review = find("m1_Review");
    m1_Review_Count = find("m1_Review_Count");
    m1_ReviewNote = find("m1_ReviewNote");
    m1_ReviewNote_Text = find("m1_ReviewNote_Text");
    m1_ReviewNew = find("m1_ReviewNew");
    m1_ReviewAhead = find("m1_ReviewAhead");
    m7_Retention_Value = find("m7_Retention_Value");
    m7_NewCards_Value = find("m7_NewCards_Value");
    m7_Retention_Down = find("m7_Retention_Down");
    m7_Retention_Up = find("m7_Retention_Up");
    m7_NewCards_Down = find("m7_NewCards_Down");
    m7_NewCards_Up = find("m7_NewCards_Up");
    // The labels are looked at only once every object was found, because the test dereferences the
    // pointers.
    if (faults.empty() && (!m1_Review_Count->text() || !m1_ReviewNote_Text->text()))
        faults.push_back("m1_Review_Count or m1_ReviewNote_Text has no text label");
    return faults;
}

// The handlers capture `this`, so this object must stay alive and in place for as long as they can
// be called.
std::vector<FeatureHandler> ReviewRounds::Handlers() {
    return {
        {"ClickReview_Menu1", [this](std::string_view) { ClickReview_Menu1(); }},
        {"ClickReviewNewCards", [this](std::string_view) { ClickReviewNewCards(); }},
        {"ClickReviewAhead", [this](std::string_view) { ClickReviewAhead(); }},
        {"ClickReviewSetting", [this](std::string_view argument) { ClickReviewSetting(argument); }},
    };
}

ReviewClock ReviewRounds::Now() const {
    const Device& device = host_->platform().device;
    const std::int64_t now = device.UtcMilliseconds();
    // Both values come from one reading of the clock, so the moment and the local day cannot fall
    // on different sides of midnight.
    return {DaysOf(now), LocalDayOf(now, device.UtcOffsetMinutes(now))};
}

// Can be called again and again: the events_ read position limits what is fetched, and an event
// that Take refuses is not added a second time. Events that give no card answer are passed over.
// The due count is taken afresh even without new answers, since recall changes with time alone.
void ReviewRounds::Refresh() {
    const Device& device = host_->platform().device;
    for (const AnswerEvent& event : host_->platform().store.AnswerEvents(eventsRead_.ReadFromUtcMs())) {
        if (!eventsRead_.Take(event)) continue;
        if (const std::optional<CardAnswer> answer =
                CardAnswerOf(event, [&device](std::int64_t ms) { return device.UtcOffsetMinutes(ms); }))
            model_.Add(*answer);
    }
    dueNow_ = DueCount(model_.schedule(), Now(), settings_);
    const std::string& language = host_->CurrentTexts().languageName;
    m1_Review_Count->text()->SetText(DisplayLine(std::to_string(dueNow_), language, host_->platform().shaper));
}

void ReviewRounds::ScreenShown(int screen) {
    // Read before Refresh, whose due count depends on the desired retention.
    ReadSettings();
    if (screen == kSettingsScreen) ShowSettings();
    if (screen != kTitleScreen) return;
    // Back on the title screen no review round is running, so RestartCardRound and QuestionShown
    // leave later rounds of other kinds alone.
    roundStarted_ = false;
    isLeavingTitle_ = false;
    m1_ReviewNote->SetActive(false);
    Refresh();
}

void ReviewRounds::QuestionShown() {
    // Both tests are needed: the flag stays set until the title screen is shown again, while the
    // current round may be of another kind.
    if (roundStarted_ && host_->CurrentRoundPlace().isReview) Refresh();
}

void ReviewRounds::ClickReview_Menu1() {
    // The button rides on the start button: while that is on its way out, a tap starts nothing.
    if (const Button* start = m1_Start->button(); start && !start->interactable()) return;
    if (isLeavingTitle_ || host_->CurrentScreen() != kTitleScreen) return;
    Refresh();
    ReviewRound round = BuildReviewRound(model_.schedule(), Now(), settings_);
    if (round.cards.empty()) {
        host_->PlayChangeMenuAudio();
        // A second tap puts the note away again.
        if (m1_ReviewNote->activeSelf())
            m1_ReviewNote->SetActive(false);
        else
            ShowNote();
        return;
    }
    // Set before the routine starts, so that further taps during the transition are turned away;
    // LeaveTitleFor clears it.
    isLeavingTitle_ = true;
    host_->StartRoutine(LeaveTitleFor(std::move(round)));
}

void ReviewRounds::ClickReviewNewCards() {
    // These buttons belong to the note, so a tap counts only while the note is visible.
    if (isLeavingTitle_ || host_->CurrentScreen() != kTitleScreen || !m1_ReviewNote->activeInHierarchy()) return;
    StartFromNote(BuildNewCardRound(model_.schedule()));
}

void ReviewRounds::ClickReviewAhead() {
    if (isLeavingTitle_ || host_->CurrentScreen() != kTitleScreen || !m1_ReviewNote->activeInHierarchy()) return;
    Refresh();
    StartFromNote(BuildReviewAheadRound(model_.schedule(), Now()));
}

void ReviewRounds::StartFromNote(ReviewRound round) {
    if (round.cards.empty()) return;
    isLeavingTitle_ = true;
    host_->StartRoutine(LeaveTitleFor(std::move(round)));
}

// The round is taken by value because the routine goes on after its caller has returned; a
// reference to the caller's round would dangle across the co_await.
Routine ReviewRounds::LeaveTitleFor(ReviewRound round) {
    host_->PlayChangeMenuAudio();
    m1_ReviewNote->SetActive(false);
    co_await host_->MenuButtonTransitionOut(*m1_Start);
    // Cleared before the screen test, so that the early exit does not leave the title's review
    // buttons dead.
    isLeavingTitle_ = false;
    // Left meanwhile (settings): no round starts on another screen.
    if (host_->CurrentScreen() != kTitleScreen) co_return;
    StartRound(round);
}

void ReviewRounds::StartRound(const ReviewRound& round) {
    std::vector<RoundQuestion> questions;
    for (int index : round.cards) {
        if (IsPropertyCard(index)) {
            // Asked as the properties round asks it (facts/PropertiesRound).
            const PropertyCard card = PropertyCardAt(index);
            // Cards count amino acids from 0, questions from 1, hence the + 1 here and below.
            questions.push_back({std::string(kPropertiesQuestionType), std::string(PropertyKinds()[card.kind].key),
                                 card.aminoAcid + 1});
            continue;
        }
        const Card card = CardAt(index);
        questions.push_back({std::string(PageNumToParamaterType(card.questionPage)),
                             std::string(PageNumToParamaterType(card.answerPage)), card.aminoAcid + 1});
    }
    roundStarted_ = true;
    host_->StartCardRound(std::move(questions), RoundKind::Review);
}

// Returns false when no review round was started here, leaving the restart to the caller, and true
// once it has dealt with it. The next round is an ordinary review round, even after one of new
// cards or one asked ahead.
bool ReviewRounds::RestartCardRound() {
    if (!roundStarted_) return false;
    Refresh();
    const ReviewRound round = BuildReviewRound(model_.schedule(), Now(), settings_);
    if (round.cards.empty()) {
        // Nothing more to ask: the title screen says when there will be.
        host_->ShowScreen(kTitleScreen);
        // Comes after ShowScreen because ScreenShown hides the note when the title screen appears.
        ShowNote();
        return true;
    }
    host_->PlayChangeMenuAudio();
    StartRound(round);
    return true;
}

// Gives the local time alone for today, otherwise date and time. With dueDays 1.5 and an offset of
// 120 minutes, the local time is 136,800,000 ms: day 1, minute 840, so "1970-01-02 14:00". The
// offset is the one in force at the due moment, which may differ from today's across a clock
// change.
std::string ReviewRounds::NextDueText(double dueDays) const {
    const Device& device = host_->platform().device;
    const auto dueMs = static_cast<std::int64_t>(std::llround(dueDays * static_cast<double>(kMsPerDay)));
    const std::int64_t localMs = dueMs + static_cast<std::int64_t>(device.UtcOffsetMinutes(dueMs)) * 60'000;
    const std::int64_t day = LocalDayOf(dueMs, device.UtcOffsetMinutes(dueMs));
    const std::int64_t minuteOfDay = (localMs - day * kMsPerDay) / 60'000;
    char clock[8];
    std::snprintf(clock, sizeof clock, "%02d:%02d", static_cast<int>(minuteOfDay / 60), static_cast<int>(minuteOfDay % 60));
    if (day == Now().today) return clock;
    int year = 0, month = 0, dayOfMonth = 0;
    CivilDate(day, year, month, dayOfMonth);
    char date[48];  // room for any int the date's parts may hold
    std::snprintf(date, sizeof date, "%04d-%02d-%02d %s", year, month, dayOfMonth, clock);
    return date;
}

void ReviewRounds::ShowNote() {
    const std::string& language = host_->CurrentTexts().languageName;
    const LanguageTexts& texts = SourceTextsOf(language);
    std::string line(texts.nothingDue);
    const std::optional<double> next = NextDueDays(model_.schedule(), Now(), settings_);
    // A round of one card is enough to tell whether any unseen card is left; aheadLeft below asks
    // the same of answered cards.
    const bool newCardsLeft = !BuildNewCardRound(model_.schedule(), 1).cards.empty();
    // Without a next due time, the line about all cards seen is added only if no new card is left;
    // a learner with new cards still to meet gets the first line alone.
    if (next) {
        std::string due(texts.nextDue);
        FillSlot(due, kTimeSlot, NextDueText(*next));
        line += "\n" + due;
    } else if (!newCardsLeft) {
        line += "\n" + std::string(texts.allCardsSeen);
    }
    m1_ReviewNote_Text->text()->SetText(DisplayLine(line, language, host_->platform().shaper));
    const bool aheadLeft = !BuildReviewAheadRound(model_.schedule(), Now(), 1).cards.empty();
    m1_ReviewNew->SetActive(newCardsLeft);
    m1_ReviewAhead->SetActive(aheadLeft);
    PlaceNoteButtons(newCardsLeft && aheadLeft);
    m1_ReviewNote->SetActive(true);
}

void ReviewRounds::PlaceNoteButtons(bool both) {
    // One button sits in the middle; two share the row, new cards first in reading order.
    const bool rightToLeft = IsRightToLeft(host_->CurrentTexts().languageName);
    // The new-card button takes `side` and the other its negative: left to right that is -305 and
    // 305, right to left the reverse. For a lone button both are 0, so it does not matter which
    // one is shown.
    const float side = both ? (rightToLeft ? kNoteButtonSide : -kNoteButtonSide) : 0.0f;
    const Vec2 size{both ? kPairedNoteButtonWidth : kLoneNoteButtonWidth, kNoteButtonHeight};
    m1_ReviewNew->SetAnchoredPosition({side, kNoteButtonY});
    m1_ReviewAhead->SetAnchoredPosition({-side, kNoteButtonY});
    m1_ReviewNew->SetSizeDelta(size);
    m1_ReviewAhead->SetSizeDelta(size);
}

void ReviewRounds::ReadSettings() {
    const KeyValueStore& store = host_->platform().store;
    // Clamped on reading, so a stored value out of range cannot reach the scheduler: 120 becomes
    // 97 percent, or 0.97.
    settings_.desiredRetention =
        std::clamp(store.GetInt(keys::kReviewDesiredRetention, kDefaultRetentionPercent), kMinRetentionPercent,
                   kMaxRetentionPercent) / 100.0;
    settings_.newCardsPerDay = std::clamp(store.GetInt(keys::kReviewNewCardsPerDay, kDefaultNewCardsPerDay), 0,
                                          kMostNewCardsPerDay);
}

void ReviewRounds::ShowSettings() {
    const std::string& language = host_->CurrentTexts().languageName;
    const ArabicShaper& shaper = host_->platform().shaper;
    // Rounded rather than cut off, since the product may land just below the whole percent.
    const int percent = static_cast<int>(std::lround(settings_.desiredRetention * 100.0));
    m7_Retention_Value->text()->SetText(DisplayLine(std::to_string(percent) + "%", language, shaper));
    m7_NewCards_Value->text()->SetText(DisplayLine(std::to_string(settings_.newCardsPerDay), language, shaper));
    SetStepper(m7_Retention_Down, percent > kMinRetentionPercent);
    SetStepper(m7_Retention_Up, percent < kMaxRetentionPercent);
    SetStepper(m7_NewCards_Down, settings_.newCardsPerDay > 0);
    SetStepper(m7_NewCards_Up, settings_.newCardsPerDay < kMostNewCardsPerDay);
}

void ReviewRounds::ClickReviewSetting(std::string_view argument) {
    if (host_->CurrentScreen() != kSettingsScreen) return;
    const std::size_t colon = argument.find(':');
    const std::string_view row = argument.substr(0, colon);
    // The argument is a row and a direction, such as "m7_NewCards:-1". Anything but "-1" after the
    // colon, or no colon at all, counts as a step up.
    const int direction = colon != std::string_view::npos && argument.substr(colon + 1) == "-1" ? -1 : 1;
    std::string key;
    int fallback = 0, low = 0, high = 0, step = 0;
    if (row == "m7_Retention") {
        key = keys::kReviewDesiredRetention;
        fallback = kDefaultRetentionPercent, low = kMinRetentionPercent, high = kMaxRetentionPercent, step = 1;
    } else if (row == "m7_NewCards") {
        key = keys::kReviewNewCardsPerDay;
        fallback = kDefaultNewCardsPerDay, low = 0, high = kMostNewCardsPerDay, step = kNewCardsStep;
    } else {
        return;
    }
    host_->PlayChangeMenuAudio();
    // Read and written in one change, as every stored value that builds on itself.
    host_->platform().store.Update([key, fallback, low, high, step = step * direction](KeyValueStore& store) {
        const int now = std::clamp(store.GetInt(key, fallback), low, high);
        // A step that would pass a bound stops on it: 98 new cards and a step of 5 give 100, and 3
        // with a step of -5 give 0.
        const int next = std::clamp(now + step, low, high);
        if (next != now || !store.HasKey(key)) store.SetInt(key, next);
    });
    // Read back from the store, so that the numbers and steppers show what was kept and the next
    // round uses it.
    ReadSettings();
    ShowSettings();
}

// The due count is that of the last Refresh, not taken anew here; a null note is reported as
// hidden.
void ReviewRounds::AddFacts(std::map<std::string, std::string>& facts) const {
    facts["review.due"] = std::to_string(dueNow_);
    facts["review.note"] = m1_ReviewNote && m1_ReviewNote->activeSelf() ? "shown" : "hidden";
    facts["review.retention"] = std::to_string(static_cast<int>(std::lround(settings_.desiredRetention * 100.0)));
    facts["review.newCardsPerDay"] = std::to_string(settings_.newCardsPerDay);
}

}  // namespace residue
