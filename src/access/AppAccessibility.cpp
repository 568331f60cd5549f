#include "access/AppAccessibility.h"

#include "access/ScreenDescription.h"
#include "core/FocusOrder.h"
#include "core/GameController.h"
#include "core/KeyboardNavigation.h"
#include "i18n/Language.h"
#include "i18n/LanguageTable.h"
#include "i18n/ReadingDirection.h"
#include "i18n/SourceTexts.h"

namespace residue {

namespace {

AccessContext ContextOf(const GameController& controller, const KeyboardNavigation& keyboard,
                        const ShapedTextMemory& memory) {
    const std::string& language = controller.CurrentTexts().languageName;
    return {controller, keyboard, memory, SourceTextsOf(language), IsRightToLeft(language)};
}

// Mixes one more value into a revision.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return (hash ^ value) * 0x100000001B3ull + 0x9E3779B97F4A7C15ull;
}

}  // namespace

void AppAccessibility::Update() {
    if (!controller_->started()) return;
    announcer_.Update(ContextOf(*controller_, *keyboard_, *memory_));
}

std::uint64_t AppAccessibility::Revision() const {
    const GameController& c = *controller_;
    if (!c.started()) return 0;
    // What the screens and the shared buttons show, and what the scene does
    // not hold: the focus, the input gates, the language.
    std::uint64_t hash = Mix(0, c.mainCanvas->subtreeRevision());
    hash = Mix(hash, reinterpret_cast<std::uintptr_t>(keyboard_->focused()));
    hash = Mix(hash, (c.canClickOption ? 1u : 0u) | (c.canClickBackButton ? 2u : 0u) |
                         (c.canClickSettingsButton ? 4u : 0u) | (c.canClickMoreInfoButton ? 8u : 0u));
    hash = Mix(hash, reinterpret_cast<std::uintptr_t>(&c.CurrentTexts()));
    return hash;
}

AccessibleScreen AppAccessibility::Describe() const {
    const GameController& c = *controller_;
    if (!c.started()) return {};
    // The screens and the shared buttons are all under the main canvas.
    const std::array<SceneObject*, 1> roots{c.mainCanvas};
    AccessibleScreen screen = DescribeScreen(ContextOf(c, *keyboard_, *memory_), roots, objects_);
    screen.language = std::string(TextLanguageFor(c.CurrentTexts().languageName));
    return screen;
}

SceneObject* AppAccessibility::ObjectOf(std::uint64_t id) const {
    const auto found = objects_.find(id);
    return found == objects_.end() ? nullptr : found->second;
}

bool AppAccessibility::Press(std::uint64_t id) {
    SceneObject* object = ObjectOf(id);
    // Only where a finger could tap it now; the handler's own gates still hold.
    if (!object || !object->button() || !IsFocusable(*object) || controller_->isAutoPlay) return false;
    controller_->scene().Click(*object);
    return true;
}

bool AppAccessibility::Focus(std::uint64_t id) {
    SceneObject* object = ObjectOf(id);
    return object && keyboard_->FocusOn(*object);
}

}  // namespace residue
