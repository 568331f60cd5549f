#!/usr/bin/env bash
# What comes from outside the app is reported readably and handled as a user
# would expect: a long value in a file is quoted in part (about 200 bytes and
# how many more), a byte-order mark at the start of a script is skipped, and a
# store written by a newer version is read but never written.
#   outside-values.sh RESIDUE SQLITE3 ASSET_FOLDER WORK_FOLDER [XVFB_RUN]
set -euo pipefail
residue="$(realpath "$1")"
sqlite3="$2"
assets="$(realpath "$3")"
work="$(realpath -m "$4")"
xvfb_run="${5:-}"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
lines() { grep -c . "$1" || true; }
longest() { awk '{ if (length($0) > n) n = length($0) } END { print n + 0 }' "$1"; }

# --- a scene naming a sprite of 56 KB ------------------------------------------
cp -r "$assets" "$work/assets"
python3 - "$work/assets/scene.json" <<'PY'
import re, sys
path = sys.argv[1]
scene = open(path).read()
found = re.search(r'"sprite": *"[^"]+"', scene)
open(path, "w").write(scene[:found.start()] + '"sprite": "' + "S" * 56000 + '"' + scene[found.end():])
PY
status=0
"$residue" --headless --frames 2 --assets "$work/assets" --data-dir "$work/scene-data" 2> "$work/scene.err" || status=$?
if [ "$status" -eq 1 ] && [ "$(lines "$work/scene.err")" -eq 1 ] && [ "$(longest "$work/scene.err")" -lt 10000 ] &&
   grep -q '"SSSS[S]*\.\.\. (and 55800 more bytes)"' "$work/scene.err"; then
  pass "a 56 KB name in the scene is quoted in part"
else fail "a 56 KB name in the scene: status $status, a line of $(longest "$work/scene.err") bytes"; fi

# --- a script that starts with a byte-order mark ---------------------------------
printf '\xef\xbb\xbfwait 1\nexpect-screen 1\n' > "$work/marked.script"
status=0
"$residue" --headless --script "$work/marked.script" --data-dir "$work/marked-data" 2> "$work/marked.err" || status=$?
if [ "$status" -eq 0 ] && [ "$(lines "$work/marked.err")" -eq 0 ]; then
  pass "a byte-order mark at the start of a script is skipped"
else fail "a script with a byte-order mark: status $status, $(cat "$work/marked.err")"; fi

# --- a store of a newer version ----------------------------------------------------
printf 'wait 3\ntap settingsButton\nwait 1\ntap m7_Button_Sound_Off\nwait 1\n' > "$work/sound-off.script"
"$residue" --headless --frames 2 --data-dir "$work/newer" 2> /dev/null
"$sqlite3" "$work/newer/store.sqlite" "INSERT INTO entries VALUES ('currentLanguage', 'German'); PRAGMA user_version = 99;"
sum="$(sha256sum < "$work/newer/store.sqlite")"
status=0
"$residue" --headless --script "$work/sound-off.script" --data-dir "$work/newer" 2> "$work/newer.err" || status=$?
if [ "$status" -eq 0 ] && [ "$(lines "$work/newer.err")" -eq 1 ] && grep -q "written by a newer version" "$work/newer.err" &&
   [ "$(sha256sum < "$work/newer/store.sqlite")" = "$sum" ] &&
   [ "$("$sqlite3" "$work/newer/store.sqlite" "PRAGMA user_version")" = 99 ]; then
  pass "a store of a newer version is read, never written, and said so in one line"
else fail "a store of a newer version: status $status, $(cat "$work/newer.err")"; fi

# --- a remembered window place of 1 MB ---------------------------------------------
if [ -n "$xvfb_run" ]; then
  mkdir -p "$work/geometry"
  head -c 1048576 /dev/zero | tr '\0' '7' > "$work/geometry/window-geometry"
  status=0
  "$xvfb_run" -a "$residue" --frames 10 --data-dir "$work/geometry" 2> "$work/geometry.err" || status=$?
  if [ "$status" -eq 0 ] && [ "$(longest "$work/geometry.err")" -lt 1000 ] &&
     grep -q 'remembered window size and place "7777[7]*\.\.\. (and .* more bytes)"' "$work/geometry.err"; then
    pass "a remembered window place of 1 MB is quoted in part"
  else fail "a 1 MB window place: status $status, a line of $(longest "$work/geometry.err") bytes"; fi
else
  echo "skipped: no xvfb-run for the window's remembered place"
fi

[ "$failures" -eq 0 ] || { echo "$failures outside-value cases failed" >&2; exit 1; }
