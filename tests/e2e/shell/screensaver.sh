#!/usr/bin/env bash
# The window leaves the screensaver to the desktop: a monitor on a session bus
# sees no call to Inhibit while the window runs under Xvfb. As a control, the
# same run with SDL_VIDEO_ALLOW_SCREENSAVER=0 (SDL's own way, which a user can
# still ask for) must be seen calling Inhibit, under the app's name: the
# monitor would have seen a call.
#   screensaver.sh RESIDUE XVFB_RUN DBUS_RUN_SESSION DBUS_MONITOR WORK_FOLDER
set -euo pipefail
residue="$1"
xvfb_run="$2"
dbus_run_session="$3"
dbus_monitor="$4"
work="$5"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# Runs the window for 45 frames on a session bus of its own, the bus's
# screensaver calls going to $1; further arguments are variables for the run.
watch_window() {
  local log="$1"
  shift
  "$dbus_run_session" -- bash -c '
    log="$1"; monitor="$2"; xvfb_run="$3"; residue="$4"; data="$5"; shift 5
    "$monitor" --session "type=method_call,interface=org.freedesktop.ScreenSaver" > "$log" 2>&1 &
    watching=$!
    # The monitor says when it is attached (its NameAcquired signal).
    for _ in $(seq 100); do grep -q NameAcquired "$log" && break; sleep 0.05; done
    env "$@" "$xvfb_run" -a "$residue" --frames 45 --data-dir "$data"
    status=$?
    sleep 0.3
    kill "$watching"
    exit "$status"
  ' watch "$log" "$dbus_monitor" "$xvfb_run" "$residue" "$work/data" "$@" > "$work/run.out" 2>&1 ||
    { cat "$work/run.out" >&2; fail "the window run failed"; }
  grep -q NameAcquired "$log" || { cat "$log" >&2; fail "the monitor never attached to the bus"; }
}

watch_window "$work/forced.log" SDL_VIDEO_ALLOW_SCREENSAVER=0
grep -q "member=Inhibit" "$work/forced.log" || { cat "$work/forced.log" >&2; fail "the control run's Inhibit call was not seen"; }
grep -q 'string "Residue"' "$work/forced.log" || { cat "$work/forced.log" >&2; fail "SDL did not inhibit under the app's name"; }

watch_window "$work/window.log" RESIDUE_UNUSED=1
if grep -q "member=Inhibit" "$work/window.log"; then
  cat "$work/window.log" >&2
  fail "the window inhibited the screensaver"
fi
echo "ok: no Inhibit call during the window's run; the control run's call was seen"
