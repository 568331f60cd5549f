#!/usr/bin/env bash
# Writes to standard output the script of a walk through every screen that
# photographs each one: the title, the progress map, the settings (sound on
# and off), the language chooser, and for six question/answer pairs that
# show every question type and every answer type the chooser, the selection,
# a quick selection's quiz (a question, a right and a wrong answer mid-way
# and done) and its results; for the first pair also the information panel
# and a practice round of the mistake.
#   screen-walk.sh > walk.script
set -euo pipefail

shot=0
screenshot() { shot=$((shot + 1)); printf 'screenshot %02d-%s.png\n' "$shot" "$1"; }

echo "wait 3"
screenshot title
echo "tap m1_Progress"; echo "wait 1.5"
screenshot progress-map
echo "back"; echo "wait 1.5"
echo "tap settingsButton"; echo "wait 1"
screenshot settings
echo "tap m7_Button_Sound"; echo "wait 0.5"
screenshot settings-sound-off
echo "tap m7_Button_Sound"; echo "wait 0.5"
echo "tap m7_Button_ChangeLanguage"; echo "wait 1"
screenshot language-chooser
echo "back"; echo "wait 1"
echo "back"; echo "wait 1"
echo "tap m1_Start"; echo "wait 1.5"

# Pages: both scrollers step on by one each round (Name/Structure, then
# Structure/1Letter ... Codon/Polarity), and the last round turns the answer
# scroller back to its first page (Polarity/Name).
for round in 1 2 3 4 5 6; do
  if [ "$round" -ge 2 ] && [ "$round" -le 5 ]; then
    echo "tap m2_Scroller_Questions_Next"; echo "wait 0.8"
    echo "tap m2_Scroller_Answers_Next"; echo "wait 0.8"
  elif [ "$round" -eq 6 ]; then
    echo "tap m2_Scroller_Questions_Next"; echo "wait 0.8"
    for _ in 1 2 3 4 5; do echo "tap m2_Scroller_Answers_Prev"; echo "wait 0.8"; done
  fi
  screenshot "r$round-chooser"
  echo "tap m2_Continue_Button"; echo "wait 1.5"
  echo "expect-screen 3"
  screenshot "r$round-selection"
  if [ "$round" -eq 1 ]; then
    echo "tap m3_Ala_Button"; echo "wait 1"
    screenshot "r$round-info-panel"
    echo "tap m3_AminoAcidInfo_Cancel"; echo "wait 1"
  fi
  echo "tap m3_QuickSelect_Basic"; echo "wait 0.5"
  screenshot "r$round-quick-selection"
  echo "tap m3_StartQuiz_Button"; echo "wait 1.5"
  echo "expect-screen 0"
  screenshot "r$round-question-1"
  echo "tap-fact quiz.rightOption"; echo "wait 0.3"
  screenshot "r$round-right-answer"
  echo "wait 4"
  screenshot "r$round-question-2"
  echo "tap-fact quiz.wrongOption"; echo "wait 0.3"
  screenshot "r$round-wrong-answer"
  echo "wait 4"
  echo "tap-fact quiz.rightOption"; echo "wait 5"
  echo "expect-screen 4"
  screenshot "r$round-results"
  if [ "$round" -eq 1 ]; then
    echo "tap m4_Button_Practice"; echo "wait 1.5"
    echo "expect-screen 0"
    screenshot "r$round-practice-question"
    echo "tap-fact quiz.rightOption"; echo "wait 5"
    echo "expect-screen 4"
    screenshot "r$round-practice-results"
  fi
  echo "back"; echo "wait 1.5"
  echo "back"; echo "wait 1.5"
  echo "expect-screen 2"
done
echo "back"; echo "wait 1.5"
screenshot title-after-quizzes
echo "tap m1_Progress"; echo "wait 1.5"
screenshot progress-map-after-quizzes
