#!/usr/bin/env bash
# Without a display the window does not run invisibly: one line saying to use
# --headless, exit status 1, and no store made. A driver asked for by name in
# SDL_VIDEODRIVER is taken as meant.
#   no-display.sh RESIDUE WORK_FOLDER
set -euo pipefail
residue="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
  "$residue" --frames 30 --data-dir "$work/data" > "$work/out" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || fail "status $status, not 1: $(cat "$work/out" "$work/err")"
[ "$(cat "$work/err")" = "residue: error: no display: use --headless (with --script FILE, --frames N or --demo MODE)" ] ||
  fail "it said: $(cat "$work/out" "$work/err")"
[ ! -e "$work/data" ] || fail "a store was made"

# Asked for by name, the driver that draws into memory runs.
env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy \
  "$residue" --frames 3 --data-dir "$work/data" > "$work/out" 2> "$work/err" ||
  fail "the offscreen driver asked for by name failed: $(cat "$work/out" "$work/err")"
echo ok
