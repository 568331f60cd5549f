#!/usr/bin/env bash
# A headless run that taps the rating prompt starts no handler: an `xdg-open`
# first on the PATH would leave a mark; the run logs the address instead.
#   headless-opens-nothing.sh RESIDUE SQLITE3 WORK_FOLDER
set -euo pipefail
residue="$1"
sqlite3="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/bin" "$work/data"
fail() { echo "FAIL: $*" >&2; exit 1; }

cat > "$work/bin/xdg-open" <<MARK
#!/bin/sh
echo "\$@" >> "$work/opened"
MARK
chmod +x "$work/bin/xdg-open"

# Six finished quizzes bring up the rating prompt on the title screen.
"$sqlite3" "$work/data/store.sqlite" \
  "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;
   PRAGMA application_id = 1383294069; PRAGMA user_version = 1;
   INSERT INTO entries VALUES ('NumOfGamesPlayed', 6);"

cat > "$work/taps.script" <<'SCRIPT'
wait 3
expect-visible m1_RateApp_Image
tap m1_RateApp_Image
wait 2
SCRIPT

PATH="$work/bin:$PATH" "$residue" --headless --script "$work/taps.script" --data-dir "$work/data" 2> "$work/err" ||
  { cat "$work/err" >&2; fail "the run failed"; }
sleep 0.5  # a handler, had one been started, has had its time
[ ! -e "$work/opened" ] || fail "a handler was started: $(cat "$work/opened")"
grep -q "not opening appstream://" "$work/err" || { cat "$work/err" >&2; fail "the store address is not logged"; }
[ "$("$sqlite3" "$work/data/store.sqlite" "SELECT value FROM entries WHERE key = 'hasClickedRateApp'")" = 1 ] ||
  fail "the tap on the rating prompt was not recorded"
echo ok
