#pragma once

// The sound setting and the audio sources made at start (null until the
// sound setup has made them).

#include "platform/Services.h"

namespace residue {

struct SoundState {
    bool isSoundOn = false;
    AudioSource* changeMenuAudioSource = nullptr;
    AudioSource* backButtonAudioSource = nullptr;
    AudioSource* changeButtonActivityAudioSource = nullptr;
    AudioSource* correctAudioSource = nullptr;
    AudioSource* incorrectAudioSource = nullptr;
    AudioSource* endOfLevelAudioSource = nullptr;
    AudioSource* endOfLevelHighScoreAudioSource = nullptr;
};

}  // namespace residue
