// The sound effects: one source per kind of action, each played only while
// the learner's sound setting is on at the moment of playing.

#include <string_view>

#include "core/GameController.h"
#include "sound/SoundEffectNames.h"

namespace residue {

namespace {

// Callers keep the address of the returned source, so it has to stay in place for as long as they
// play it.
AudioSource& MakeSource(Audio& audio, SceneObject& owner, std::string_view clip, float volume) {
    AudioSource& source = audio.AddSource(owner);
    source.SetClip(clip);
    source.SetVolume(volume);
    return source;
}

// A null source is passed over in silence, so callers need no check of their own.
void PlayIf(bool isSoundOn, AudioSource* source) {
    if (isSoundOn && source) source->Play();
}

}  // namespace

// Needs `mainCanvas` to be set. Each action has its own source with a fixed clip, so playing one
// never means swapping another's clip. The page-turn sound is left out, because each scroller asks
// for its own source.
void GameController::AddSoundsToButtons() {
    SceneObject& owner = *mainCanvas;
    Audio& audio = platform_.audio;
    changeMenuAudioSource = &MakeSource(audio, owner, kChangeMenuPageSound.clip, 1.0f);
    changeButtonActivityAudioSource = &MakeSource(audio, owner, kChangeSmallButtonActivitySound.clip, 1.0f);
    backButtonAudioSource = &MakeSource(audio, owner, kClickBackSound.clip, 1.0f);
    correctAudioSource = &MakeSource(audio, owner, kCorrectAnswerSound.clip, 1.0f);
    incorrectAudioSource = &MakeSource(audio, owner, kIncorrectAnswerSound.clip, 1.0f);
    endOfLevelAudioSource = &MakeSource(audio, owner, kEndOfLevelSound.clip, 1.0f);
    endOfLevelHighScoreAudioSource = &MakeSource(audio, owner, kEndOfLevelHighScoreSound.clip, 1.0f);
}

// Played at a quarter of the other effects' volume. A pager calls this once, at its first
// DelayedStart, and keeps the source for its later page turns.
AudioSource& GameController::AddScrollerPageAudioSource(SceneObject& owner) {
    return MakeSource(platform_.audio, owner, kChangeScrollerPageSound.clip, 0.25f);
}

void GameController::PlayScrollerPageAudio(AudioSource& source) { PlayIf(isSoundOn, &source); }

void GameController::PlayChangeButtonActivityAudio() { PlayIf(isSoundOn, changeButtonActivityAudioSource); }

void GameController::PlayAnswerFeedbackAudio(bool isCorrect) {
    PlayIf(isSoundOn, isCorrect ? correctAudioSource : incorrectAudioSource);
}

// Returns without waiting; the delay of `thisWait` seconds runs in the routine.
void GameController::PlayEndOfLevelAudio(float thisWait) { StartRoutine(PlayEndOfLevelAudioIE(thisWait)); }

// `_isPerfectScore` is also read only after the wait, so it must still hold the finished level's
// result by then.
Routine GameController::PlayEndOfLevelAudioIE(float thisWait) {
    co_await Seconds{thisWait};
    // The setting is read after the wait: switching sound off meanwhile silences it.
    PlayIf(isSoundOn, _isPerfectScore ? endOfLevelHighScoreAudioSource : endOfLevelAudioSource);
}

}  // namespace residue
