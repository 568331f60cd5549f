#!/usr/bin/env bash
# A review round from the title screen, played with keys and taps: another
# device's export (three cards answered wrong two days ago, and a property
# card of the properties round) is imported, the title screen's Review button
# says 4, Tab and Return start the round (the property card asked as the
# properties round asks it), its
# answers land in the store as review events, and back on the title nothing
# is due any more; the note's Review ahead, reached by Tab, asks those twenty
# cards again after the day's last new ones. Importing the same file again adds nothing.
#   review-round.sh RESIDUE SQLITE3 WORK_FOLDER
set -euo pipefail
residue="$1"
sqlite3="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/data"
fail() { echo "FAIL: $*" >&2; exit 1; }

at=$(( $(date +%s) * 1000 - 2 * 86400000 ))
{
  echo "record,question_type,answer_type,amino_acid,right_of_last_ten,answers_kept,right,wrong,seconds,utc_ms,correct,response_ms,round_kind,options"
  echo "event,Name,1Letter,Ala,,,,,,$at,0,2100,quiz,6"
  echo "event,Structure,Name,Trp,,,,,,$((at + 1)),0,2400,quiz,6"
  echo "event,Codon,Polarity,Gly,,,,,,$((at + 2)),0,3000,practice,4"
  echo "event,Properties,aromatic,Phe,,,,,,$((at + 3)),0,2600,quiz,4"
} > "$work/phone.csv"
"$residue" --import-progress "$work/phone.csv" --data-dir "$work/data" > "$work/import.txt" \
  || fail "import: $(cat "$work/import.txt")"
grep -q "4 answer events added" "$work/import.txt" || fail "import said: $(cat "$work/import.txt")"

# Tab goes Start, Progress, Review: the third press rings Review, Return presses it.
{
  echo "wait 3"
  echo 'expect-text m1_Review_Count "4"'
  echo "key Tab"; echo "key Tab"; echo "key Tab"
  echo "key Return"
  echo "wait 2"
  echo "expect-screen 0"
  for i in $(seq 1 20); do
    if [ $((i % 4)) = 0 ]; then echo "tap-fact quiz.wrongOption"; echo "wait 5"; else echo "tap-fact quiz.rightOption"; echo "wait 3"; fi
  done
  echo "wait 4"
  echo "expect-screen 4"
  echo "back"
  echo "wait 3"
  echo "expect-screen 1"
  echo 'expect-text m1_Review_Count "0"'
} > "$work/round.script"
"$residue" --headless --data-dir "$work/data" --script "$work/round.script" || fail "the round's script stopped"

store="$work/data/store.sqlite"
reviews=$("$sqlite3" "$store" "SELECT count(*) FROM answer_events WHERE round_kind = 'review'")
[ "$reviews" = 20 ] || fail "$reviews review events, not 20"
wrong=$("$sqlite3" "$store" "SELECT count(*) FROM answer_events WHERE round_kind = 'review' AND correct = 0")
[ "$wrong" = 5 ] || fail "$wrong wrong review answers, not 5"
property=$("$sqlite3" "$store" "SELECT count(*) FROM answer_events WHERE round_kind = 'review' AND question_type = 'Properties' AND answer_type = 'aromatic' AND amino_acid = 'Phe' AND options = 4")
[ "$property" = 1 ] || fail "the property card was asked $property times in the review, not once"
best=$("$sqlite3" "$store" "SELECT count(*) FROM entries WHERE key LIKE '%HighScore' OR key = 'NumOfGamesPlayed'")
[ "$best" = 0 ] || fail "a review round kept a best result or counted a game"

# Answers N questions right, then expects the round's results.
answer_right() {
  for i in $(seq 1 "$1"); do echo "tap-fact quiz.rightOption"; echo "wait 3"; done
  echo "wait 4"
  echo "expect-screen 4"
}

# The day's last four new cards come next; then nothing is due and Review opens
# the note, whose last choice takes the answered cards of lowest recall ahead
# of time, played and kept as a review.
{
  echo "wait 3"
  echo "tap m1_Review"
  echo "wait 2"
  echo "expect-screen 0"
  answer_right 4
} > "$work/new.script"
"$residue" --headless --data-dir "$work/data" --script "$work/new.script" || fail "the new cards' script stopped"
{
  echo "wait 3"
  echo "key Tab"; echo "key Tab"; echo "key Tab"
  echo "key Return"
  echo "wait 1"
  echo "expect-visible m1_ReviewAhead"
  echo 'expect-text reviewAhead_Text "Review ahead"'
  for i in $(seq 1 6); do echo "key Tab"; done
  echo "dump $work/ahead.json"
  echo "key Return"
  echo "wait 2"
  echo "expect-screen 0"
  answer_right 20
} > "$work/ahead.script"
"$residue" --headless --data-dir "$work/data" --script "$work/ahead.script" || fail "the round ahead's script stopped"
grep -q '"keyboard.focus": "m1_ReviewAhead"' "$work/ahead.json" || fail "Tab did not reach Review ahead: $(grep focus "$work/ahead.json")"
reviews=$("$sqlite3" "$store" "SELECT count(*) FROM answer_events WHERE round_kind = 'review'")
[ "$reviews" = 44 ] || fail "$reviews review events after the round ahead, not 44"
cards=$("$sqlite3" "$store" "SELECT count(*) FROM (SELECT question_type, answer_type, amino_acid FROM answer_events GROUP BY 1, 2, 3)")
[ "$cards" = 24 ] || fail "the round ahead asked a card never answered ($cards cards now, not 24)"

"$residue" --import-progress "$work/phone.csv" --data-dir "$work/data" > "$work/again.txt"
grep -q "0 answer events added, 0 histories made again" "$work/again.txt" || fail "again: $(cat "$work/again.txt")"
echo "review round from the title screen: 20 review answers kept (a property card among them), nothing due after, 20 more ahead of time on cards already answered, a second import added nothing"
