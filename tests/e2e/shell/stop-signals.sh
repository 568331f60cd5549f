#!/usr/bin/env bash
# SIGTERM and SIGINT end a headless run between two frames: status 128+N, one
# line saying so, and the store closed as after a normal run (its log folded
# back, nothing left beside it).
#   stop-signals.sh RESIDUE WORK_FOLDER
set -euo pipefail
residue="$1"
work="$2"
rm -rf "$work"
mkdir -p "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

printf 'wait 3\ntap settingsButton\nwait 80000\n' > "$work/long.script"

# stop_run NAME SIGNAL STATUS ARGS...: starts the run, waits until the app has
# its store open, sends the signal and checks how the run ended.
stop_run() {
  local name="$1" signal="$2" expected="$3"
  shift 3
  local data="$work/$name"
  mkdir -p "$data"
  "$residue" --headless --data-dir "$data" "$@" 2> "$data/err" &
  local pid=$!
  for _ in $(seq 1 200); do
    [ -e "$data/store.sqlite-wal" ] && break
    sleep 0.05
  done
  sleep 0.3
  kill "-$signal" "$pid"
  local status=0
  for _ in $(seq 1 200); do
    kill -0 "$pid" 2> /dev/null || break
    sleep 0.05
  done
  kill -0 "$pid" 2> /dev/null && { kill -KILL "$pid"; fail "$name: still running 10 s after SIG$signal"; }
  wait "$pid" || status=$?
  [ "$status" -eq "$expected" ] || { cat "$data/err" >&2; fail "$name: exit status $status, expected $expected"; }
  grep -q "Stopped by SIG$signal" "$data/err" || { cat "$data/err" >&2; fail "$name: no line saying why it stopped"; }
  [ "$(grep -c . "$data/err")" -eq 1 ] || { cat "$data/err" >&2; fail "$name: more than one line"; }
  local left
  left="$(ls "$data" | grep -v '^err$' || true)"
  [ "$left" = "store.sqlite" ] || fail "$name: the store was not closed cleanly, beside it: $left"
  echo "ok: $name"
}

stop_run frames-term TERM 143 --frames 100000000
stop_run frames-int INT 130 --frames 100000000
stop_run script-term TERM 143 --script "$work/long.script"
