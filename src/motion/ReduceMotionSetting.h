#pragma once

// The learner's "Reduce motion" setting: a switch on the settings screen,
// stored when the learner turns it; until then the device's own preference
// decides. With it on, the animation library keeps things still and fades
// instead (Transitions.h), the background stops drifting and the pagers fade;
// the quiz runs through the same states at the same times either way.

#include <string>
#include <vector>

#include "core/FeatureModule.h"

namespace residue {

class ReduceMotionSetting final : public FeatureModule {
public:
    // The switch's row (a button), its track and the knob on the track.
    static constexpr const char* kButtonName = "m7_Button_ReduceMotion";
    static constexpr const char* kTrackName = "m7_Button_ReduceMotion_Track";
    static constexpr const char* kKnobName = "m7_Button_ReduceMotion_Knob";
    // Where the knob stands on the track, on and off.
    static constexpr float kKnobOnX = 40.0f;
    static constexpr float kKnobOffX = -40.0f;

    explicit ReduceMotionSetting(FeatureHost& host) : host_(&host) {}

    // Finds the switch, reads the setting and puts it in force before the
    // first screen is shown.
    std::vector<std::string> Bind(Scene& scene) override;
    std::vector<FeatureHandler> Handlers() override;

    bool reduced() const { return host_->ReducesMotion(); }
    void ClickReduceMotion();

private:
    void Apply(bool reduced);

    FeatureHost* host_;
    SceneObject* button_ = nullptr;
    SceneObject* track_ = nullptr;
    SceneObject* knob_ = nullptr;
};

}  // namespace residue
