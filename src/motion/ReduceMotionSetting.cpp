#include "motion/ReduceMotionSetting.h"

#include "anim/Transitions.h"
#include "records/StoreKeys.h"

namespace residue {

namespace {
// The track: the app's own blue while on, a slate grey while off; either
// stands out 3:1 from the row, and the white knob 4.5:1 from either.
constexpr Color kTrackOn{0.122f, 0.435f, 0.522f, 1.0f};   // #1F6F85
constexpr Color kTrackOff{0.373f, 0.478f, 0.533f, 1.0f};  // #5F7A88
// The row's press, as small buttons are pressed.
constexpr float kPressScale = 0.95f;
constexpr float kPressSpeed = 8.0f;

Routine Press(SceneObject& button) {
    co_await Transitions::ScaleLerp(button, 1.0f, kPressScale, kPressSpeed);
    co_await Transitions::ScaleLerp(button, kPressScale, 1.0f, kPressSpeed);
}
}  // namespace

std::vector<std::string> ReduceMotionSetting::Bind(Scene& scene) {
    std::vector<std::string> faults;
    const auto find = [&](const char* name) {
        SceneObject* object = scene.Find(name);
        if (!object) faults.push_back(std::string("missing object ") + name + " (the reduce-motion switch)");
        return object;
    };
    button_ = find(kButtonName);
    track_ = find(kTrackName);
    knob_ = find(kKnobName);
    if (track_ && !track_->image()) faults.push_back(std::string(kTrackName) + " has no picture");
    if (!faults.empty()) return faults;
    const Platform& platform = host_->platform();
    Apply(StoredSettings::ReduceMotion(platform.store, platform.device.PrefersReducedMotion()));
    return {};
}

std::vector<FeatureHandler> ReduceMotionSetting::Handlers() {
    return {{"ClickReduceMotion", [this](std::string_view) { ClickReduceMotion(); }}};
}

void ReduceMotionSetting::ClickReduceMotion() {
    const bool nowReduced = !reduced();
    host_->platform().store.SetInt(keys::kReduceMotion, nowReduced ? 1 : 0);
    // In force before the press, so that turning it on moves nothing.
    Apply(nowReduced);
    host_->PlayChangeMenuAudio();
    host_->StartRoutine(Press(*button_));
}

void ReduceMotionSetting::Apply(bool isReduced) {
    host_->SetReducedMotion(isReduced);
    track_->image()->SetColor(isReduced ? kTrackOn : kTrackOff);
    const Vec3 at = knob_->localPosition();
    knob_->SetLocalPosition({isReduced ? kKnobOnX : kKnobOffX, at.y, at.z});
}

}  // namespace residue
