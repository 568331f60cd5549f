#!/usr/bin/env bash
# Window figures of the idle title screen, on demand, in a window on an X
# server of the benchmark's own (Xvfb): over 10 s from 4 s after the start
# (the title has built itself up), the CPU seconds of the app (every thread)
# and of the X server, the frames made and presented (from the window's frame
# log) and the context switches of the app; at the end the app's resident
# and proportional memory (RSS, PSS). Three ways: the background drift on,
# off (--memory-mb 1024), and the window minimised (unmapped, as a window
# manager does, with the drift on; the window must draw again once mapped).
# For this build and optionally another one, in alternating runs, median of N.
#
#   bench/window-idle.sh [--baseline OTHER_RESIDUE] [--runs N] [SIZE...]
#
# Needs Xvfb (Debian xvfb) and xdotool.
set -euo pipefail
bench_name=window-idle
source "$(dirname "${BASH_SOURCE[0]}")/window-bench-options.sh"
command -v xdotool >/dev/null || { echo "window-idle: xdotool is missing (apt-get install xdotool)"; exit 1; }

# One run: "APP_CPU X_CPU FRAMES_MADE FRAMES_PRESENTED SWITCHES RSS_MIB PSS_MIB".
run_once() {
  local bin="$1" size="$2" way="$3"
  local data; data="$(mktemp -d)"
  local extra=(); [ "$way" = off ] && extra=(--memory-mb 1024)
  start_x
  RESIDUE_FRAME_LOG="$data/frames" "$bin" --size "$size" --data-dir "$data/store" "${extra[@]}" >/dev/null 2>&1 &
  local pid=$!
  local window; window=$(window_of "$pid")
  sleep 4
  if [ "$way" = minimised ]; then xdotool windowunmap "$window"; sleep 1; fi
  switches() { awk '/ctxt_switches/ {s += $2} END {print s}' /proc/"$pid"/status; }
  presented() { awk '$3 == 1' "$data/frames" | wc -l; }
  local app0 x0 made0 shown0 sw0
  app0=$(cpu_of "$pid"); x0=$(cpu_of "$x_pid"); made0=$(wc -l <"$data/frames"); shown0=$(presented); sw0=$(switches)
  sleep 10
  local app1 x1 made1 shown1 sw1
  app1=$(cpu_of "$pid"); x1=$(cpu_of "$x_pid"); made1=$(wc -l <"$data/frames"); shown1=$(presented); sw1=$(switches)
  local memory; memory=$(memory_of "$pid")
  [ "$way" = minimised ] && { xdotool windowmap "$window"; sleep 1; }
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  # The log is complete once the app has ended.
  if [ "$way" = minimised ] && [ "$(presented)" -le "$shown1" ]; then
    echo "window-idle: $bin: the window drew nothing once mapped again" >&2
  fi
  stop_x
  rm -rf "$data"
  awk -v a0="$app0" -v a1="$app1" -v x0="$x0" -v x1="$x1" \
    'BEGIN { printf "%.4f %.4f ", a1 - a0, x1 - x0 }'
  echo "$((made1 - made0)) $((shown1 - shown0)) $((sw1 - sw0)) $memory"
}

for size in "${sizes[@]}"; do
  for way in on off minimised; do
    declare -A results=()
    for ((i = 0; i < runs; i++)); do
      for who in this baseline; do
        bin="$this"; [ "$who" = baseline ] && bin="$baseline"
        [ -z "$bin" ] && continue
        results[$who]+="$(run_once "$bin" "$size" "$way")"$'\n'
      done
    done
    for who in this baseline; do
      [ -z "${results[$who]:-}" ] && continue
      column() { printf '%s' "${results[$who]}" | awk -v c="$1" 'NF {print $c}' | median; }
      app=$(column 1); x=$(column 2)
      label="drift $way"; [ "$way" = minimised ] && label="minimised"
      printf "%s %-8s %-10s CPU s per 10 s: app %.3f + X %.3f = %.3f; frames made %s, presented %s; context switches %s; RSS %s MiB, PSS %s MiB\n" \
        "$size" "$who" "$label" "$app" "$x" "$(awk -v a="$app" -v b="$x" 'BEGIN { print a + b }')" \
        "$(column 3)" "$(column 4)" "$(column 5)" "$(column 6)" "$(column 7)"
    done
    unset results
  done
done
