#include "access/Announcer.h"

#include <utility>

#include "access/ObjectFacts.h"
#include "core/GameController.h"
#include "core/ScreenNumbers.h"

namespace residue {

namespace {

// A label's words while it is on screen, or "" for no label or one not shown.
std::string SpokenIfShown(const AccessContext& c, const SceneObject* object) {
    return object && object->text() && object->activeInHierarchy() ? c.SpokenLabel(*object->text()) : std::string();
}

// The right answer as its option shows it, or the amino acid's name when the
// option is a drawing.
std::string RightAnswer(const AccessContext& c) {
    const GameController& g = c.controller;
    if (!g.question) return {};
    for (int slot = 1; slot <= g.numOfMCOptions && slot <= 6; ++slot) {
        if (g.McOption(slot) != g.question) continue;
        std::string shown = SpokenIfShown(c, g.q_MC_Options_Button_Texts[static_cast<std::size_t>(slot - 1)]);
        if (!shown.empty()) return shown;
    }
    return c.NameOf(*g.question);
}

}  // namespace

void Announcer::Update(const AccessContext& c) {
    const GameController& g = c.controller;
    if (!started_) {
        // The window's own name is read when it opens; the first screen says nothing more.
        started_ = true;
        screen_ = g.currentMenu;
        questionNum_ = g.currentQuestionNum;
        correct_ = g.correctVal;
        incorrect_ = g.incorrectVal;
        return;
    }
    if (g.correctVal < correct_ || g.incorrectVal < incorrect_) {
        correct_ = g.correctVal;  // a new round counts from nothing again
        incorrect_ = g.incorrectVal;
    }
    if (g.correctVal > correct_) Say(std::string(c.texts.answerRight), Announcement::Urgency::Assertive);
    if (g.incorrectVal > incorrect_)
        Say(Filled(c.texts.answerWas, "{answer}", RightAnswer(c)), Announcement::Urgency::Assertive);
    correct_ = g.correctVal;
    incorrect_ = g.incorrectVal;

    if (g.currentMenu != screen_) {
        screen_ = g.currentMenu;
        std::string title = ScreenTitle(c, screen_);
        if (screen_ == kResultsScreen) title = c.Joined(std::move(title), SpokenIfShown(c, g.m4_EndScore_Text));
        if (!title.empty()) Say(std::move(title), Announcement::Urgency::Polite);
    }
    if (g.currentMenu == kQuizScreen && g.currentQuestionNum != questionNum_) {
        questionNum_ = g.currentQuestionNum;
        // How far the round has got, as the screen says it ("Question 2 of 10"), and what it asks.
        const SceneObject* progress = g.mainCanvas ? g.mainCanvas->scene().Find("q_Progress_Text") : nullptr;
        Say(c.Joined(SpokenIfShown(c, progress), SpokenIfShown(c, g.q_MC_Question_Box_Text)), Announcement::Urgency::Polite);
    } else if (g.currentMenu != kQuizScreen) {
        questionNum_ = 0;
    }
}

std::vector<Announcement> Announcer::Take() { return std::exchange(said_, {}); }

void Announcer::Say(std::string text, Announcement::Urgency urgency) {
    said_.push_back({std::move(text), urgency});
}

}  // namespace residue
