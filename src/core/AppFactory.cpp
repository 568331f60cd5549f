/*
 * Assembles the app as one object and passes the host's calls on to the controller, the keyboard
 * navigation, the features and the accessibility layer. Start brings up the translations, then the
 * controller, then the key bindings, and stops at the first stage that fails. The reason is kept
 * in startError_, and while that is not empty, frame updates, key presses and accessible presses
 * are ignored. GameAppStartError reads the same text back through the FrameApp interface.
 */
#include "core/AppFactory.h"

#include "access/AppAccessibility.h"

#include "core/AppFeatures.h"
#include "core/GameController.h"
#include "core/KeyboardNavigation.h"
#include "i18n/GameTranslations.h"
#include "i18n/ShapedTextMemory.h"
#include "platform/AccessibleScreen.h"
#include "platform/AppInspector.h"
#include "platform/DemoLauncher.h"
#include "platform/FaultList.h"
#include "platform/KeyboardInput.h"
#include "platform/TextInput.h"

namespace residue {

namespace {

// The controller and the localisation component live on one scene object in
// the app's design; here they live together in one object the host runs.
class GameApp final : public FrameApp,
                      public AppInspector,
                      public KeyboardInput,
                      public TextInput,
                      public DemoLauncher,
                      public AccessibleApp {
public:
    // Whatever the app shapes goes through a memory of the logical texts, for screen readers.
    explicit GameApp(Platform& platform)
        : shapedTexts_(platform.shaper),
          platform_{platform.scene, platform.clock,       platform.audio, platform.store,  platform.device,
                    platform.opener, platform.screenshots, platform.log,   platform.random, shapedTexts_},
          controller_(platform_), translations_(controller_), features_(controller_), keyboard_(controller_),
          accessibility_(controller_, keyboard_, shapedTexts_) {
        // The translations are constructed from the controller, so the link back can be set only
        // once both exist. Without it the controller's codon heading falls back to the English
        // words.
        controller_.gameTranslations = &translations_;
        controller_.Load();
    }

    void Start() override {
        // The language table is built before the controller starts, which reads it.
        if (!translations_.Start()) {
            startError_ = JoinFaults(GameController::kSceneCannotRunThisApp, translations_.startErrors());
            controller_.platform().log.Error(startError_);
            return;
        }
        controller_.Start();
        if (!controller_.started()) {
            startError_ = JoinFaults(GameController::kSceneCannotRunThisApp, controller_.startErrors());
            return;
        }
        // Bind reports by returning its faults, and an empty list means success. A fault here
        // stops the app's updates even though the controller has already started.
        if (const std::vector<std::string> faults = keyboard_.Bind(); !faults.empty()) {
            startError_ = JoinFaults(GameController::kSceneCannotRunThisApp, faults);
            controller_.platform().log.Error(startError_);
        }
    }

    void Update() override {
        if (!startError_.empty()) return;
        // The controller moves the scene first, so the focus ring is placed on this frame's
        // positions, and the accessibility layer runs after both of the objects it was built on.
        controller_.Update();
        keyboard_.Update();
        accessibility_.Update();
    }
    // The focus ring only follows what the controller's sequences move.
    FrameDemand Demand() const override { return startError_.empty() ? controller_.Demand() : FrameDemand{false}; }
    void SetSeen(bool seen) override { controller_.SetSeen(seen); }
    void TimePassed(double seconds) override { controller_.TimePassed(seconds); }

    void PressKey(AppKey key) override {
        if (!startError_.empty()) return;
        // A feature's screen takes its own keys first (the study deck's Left and Right).
        if (controller_.PressFeatureKey(key, keyboard_.focused() != nullptr)) return;
        // Reached only when no feature took the key, so one press is not handled twice.
        keyboard_.PressKey(key);
    }
    void PointerPressed() override { keyboard_.PointerPressed(); }

    // Typed text goes to the typed answers' field.
    bool WantsText() const override { return startError_.empty() && features_.typedAnswers.WantsText(); }
    Vec2 TextFieldCentre() const override { return features_.typedAnswers.TextFieldCentre(); }
    Vec2 TextFieldSize() const override { return features_.typedAnswers.TextFieldSize(); }
    void TypeText(std::string_view text) override { features_.typedAnswers.TypeText(text); }
    void ComposeText(std::string_view composition) override { features_.typedAnswers.ComposeText(composition); }
    void EditText(TextEdit edit) override { features_.typedAnswers.EditText(edit); }

    int CurrentScreen() const override { return controller_.CurrentScreen(); }
    std::map<std::string, std::string> Gates() const override { return controller_.Gates(); }
    std::map<std::string, std::string> Facts() const override {
        std::map<std::string, std::string> facts = controller_.Facts();
        // The key is left out when nothing has the focus, so readers must treat its absence as no
        // focus.
        if (const SceneObject* focused = keyboard_.focused()) facts["keyboard.focus"] = focused->name();
        features_.AddFacts(facts);
        return facts;
    }

    // The demonstration, as the tools panel starts it.
    bool StartDemo(DemoMode mode, int languages) override {
        if (!controller_.started()) return false;
        // Set before the click, so that the demonstration it starts finds the number of languages
        // in place. The result true says only that the click was passed on.
        controller_.autoPlayLanguagesToPlay = languages;
        controller_.ClickAutoPlay(mode == DemoMode::Screenshots);
        return true;
    }
    bool DemoRunning() const override { return controller_.isAutoPlay; }
    bool DemoFinished() const override { return controller_.hasFinishedAutoPlay; }
    void ShowDemoTools() override {
        if (controller_.started()) controller_.m1_Tools->SetActive(true);
    }

    // After a failed start the revision stays 0 and DescribeScreen gives an empty screen, so a
    // reader comparing revisions sees no change.
    std::uint64_t AccessibleRevision() const override {
        return startError_.empty() ? accessibility_.Revision() : 0;
    }
    AccessibleScreen DescribeScreen() const override {
        return startError_.empty() ? accessibility_.Describe() : AccessibleScreen{};
    }
    std::vector<Announcement> TakeAnnouncements() override { return accessibility_.TakeAnnouncements(); }
    bool PressAccessible(std::uint64_t id) override { return startError_.empty() && accessibility_.Press(id); }
    bool FocusAccessible(std::uint64_t id) override { return startError_.empty() && accessibility_.Focus(id); }

    const std::string& startError() const { return startError_; }

private:
    // Members are constructed in this order, whatever the initialiser list says, and destroyed in
    // reverse. platform_ takes shapedTexts_ in place of the host's shaper, controller_ takes
    // platform_, and accessibility_ takes controller_, keyboard_ and shapedTexts_, so each must
    // stay below what it is built from.
    ShapedTextMemory shapedTexts_;
    Platform platform_;
    GameController controller_;
    GameTranslations translations_;
    AppFeatures features_;
    KeyboardNavigation keyboard_;
    AppAccessibility accessibility_;
    std::string startError_;
};

}  // namespace

// The app returned is constructed and loaded but not started; the host must still call Start.
std::unique_ptr<FrameApp> CreateGameApp(Platform& platform) { return std::make_unique<GameApp>(platform); }

// The pointer cast gives null for another kind of FrameApp, which is answered with the same empty
// text as a successful start.
std::string GameAppStartError(const FrameApp& app) {
    const auto* game = dynamic_cast<const GameApp*>(&app);
    return game ? game->startError() : std::string();
}

}  // namespace residue
