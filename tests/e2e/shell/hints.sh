#!/usr/bin/env bash
# Hints played end to end, by keys and by taps: a multiple-choice round of
# two questions (F1 and the right option's digit, then the Hint button and a
# tap on the right option) and a typed round of two (F1 while typing, then
# the Hint button); every answer counts as right, none as right first time,
# and the store and the export keep each as hinted with the options the
# learner could still choose from.
#   hints.sh RESIDUE SQLITE3 WORK_FOLDER
set -euo pipefail
residue="$1"
sqlite3="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/data"
fail() { echo "FAIL: $*" >&2; exit 1; }

cat > "$work/hints.script" <<'SCRIPT'
wait 3
tap m1_Start
wait 1
tap m2_Continue_Button
wait 1.5
tap m3_QuickSelect_Acidic
wait 0.5
tap m3_StartQuiz_Button
wait 2
expect-screen 0
expect-visible q_Hint
key F1
wait 0.5
expect-hidden q_Hint
key-fact quiz.rightSlot
wait 3
tap q_Hint
wait 0.5
tap-fact quiz.rightOption
wait 4
expect-screen 4
expect-text q_Score_Text "<sprite=0>2  <sprite=1>0"
back
wait 1.5
back
wait 1.5
expect-screen 2
key Right
wait 0.5
key Down
key Left
wait 0.5
tap m2_TypeAnswer
wait 0.3
tap m2_Continue_Button
wait 1.5
tap m3_QuickSelect_Acidic
wait 0.5
tap m3_StartQuiz_Button
wait 2
expect-visible q_Typed_Field
type "X"
key Backspace
key F1
wait 0.5
expect-visible q_Typed_Hint
type-fact typed.rightAnswer
key Return
wait 4
tap q_Hint
wait 0.5
expect-visible q_Typed_Hint
type-fact typed.rightAnswer
tap q_Typed_Check
wait 4
expect-screen 4
expect-text q_Score_Text "<sprite=0>2  <sprite=1>0"
SCRIPT
"$residue" --headless --data-dir "$work/data" --script "$work/hints.script" || fail "the hints' script stopped"

store="$work/data/store.sqlite"
rows=$("$sqlite3" "$store" "SELECT answer_type, correct, options, hinted FROM answer_events ORDER BY utc_ms")
expected=$'Structure|1|2|1\nStructure|1|2|1\nName|1|0|1\nName|1|0|1'
[ "$rows" = "$expected" ] || fail "events: $rows"
"$residue" --export-progress "$work/progress.csv" --data-dir "$work/data" > /dev/null || fail "export"
hinted=$(grep -c $'^event,.*,1\r$' "$work/progress.csv" || true)
[ "$hinted" = 4 ] || fail "$hinted hinted events in the export, not 4"
# Another device takes them in as hinted.
mkdir -p "$work/other"
"$residue" --import-progress "$work/progress.csv" --data-dir "$work/other" > /dev/null || fail "import"
again=$("$sqlite3" "$work/other/store.sqlite" "SELECT count(*) FROM answer_events WHERE hinted = 1")
[ "$again" = 4 ] || fail "$again hinted events imported, not 4"
echo "hints by keys and taps: four hinted answers right, kept, exported and imported as hinted"
