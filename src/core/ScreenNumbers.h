#pragma once

// The screens by number, the values of currentMenu (what automation and the
// scripts' expect-screen see). Screen 6 does not exist.

namespace residue {

inline constexpr int kQuizScreen = 0;
inline constexpr int kTitleScreen = 1;
inline constexpr int kChooserScreen = 2;
inline constexpr int kSelectionScreen = 3;
inline constexpr int kResultsScreen = 4;
inline constexpr int kLanguageChooserScreen = 5;
inline constexpr int kSettingsScreen = 7;
inline constexpr int kProgressMapScreen = 8;
inline constexpr int kStudyDeckScreen = 9;
inline constexpr int kStatisticsScreen = 10;

}  // namespace residue
