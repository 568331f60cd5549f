#pragma once

// The app's sound effects: the clip name the scene gives each one and the
// file the sound generator in tools/ writes for it (sounds/<file>.wav). The
// one list of them, read by the scene contract, the sound setup and the
// generator. Standard headers only, so that the tools can include it too.

#include <array>
#include <string_view>

namespace residue {

struct SoundEffectName {
    std::string_view clip;  // the scene's clip name
    std::string_view file;  // the generated file's name, without .wav
};

inline constexpr SoundEffectName kChangeMenuPageSound{"changeMenuPageButtonSound", "changeMenuPage"};
inline constexpr SoundEffectName kChangeSmallButtonActivitySound{"changeSmallButtonActivitySound",
                                                                 "changeSmallButtonActivity"};
inline constexpr SoundEffectName kClickBackSound{"clickBackButtonSound", "clickBack"};
inline constexpr SoundEffectName kCorrectAnswerSound{"correctAnswerSound", "correctAnswer"};
inline constexpr SoundEffectName kIncorrectAnswerSound{"incorrectAnswerSound", "incorrectAnswer"};
inline constexpr SoundEffectName kEndOfLevelSound{"endOfLevelSound", "endOfLevel"};
inline constexpr SoundEffectName kEndOfLevelHighScoreSound{"endOfLevelHighScoreSound", "endOfLevelHighScore"};
inline constexpr SoundEffectName kChangeScrollerPageSound{"changeScrollerPageButtonSound", "changeScrollerPage"};

inline constexpr std::array kSoundEffectNames{
    kChangeMenuPageSound, kChangeSmallButtonActivitySound, kClickBackSound,   kCorrectAnswerSound,
    kIncorrectAnswerSound, kEndOfLevelSound,               kEndOfLevelHighScoreSound, kChangeScrollerPageSound,
};

}  // namespace residue
