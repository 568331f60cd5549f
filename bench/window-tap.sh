#!/usr/bin/env bash
# Window figure of the response to a tap, on demand: the time from a press
# (sent through XTest) to the first changed pixel on screen under it (the
# pressed look of the title's Start button), read at the X server, for this
# build and optionally another one, in alternating runs; the median of N
# runs of the medians of 15 presses each. With the background drift off
# (--memory-mb 1024), so that the drift's own frames do not change pixels,
# and on (the press then waits behind a drift frame at worst).
#
#   bench/window-tap.sh [--baseline OTHER_RESIDUE] [--runs N] [SIZE...]
#
# Needs Xvfb (Debian xvfb), xdotool and the build's residue_tap_latency
# (built where libxtst-dev is installed).
set -euo pipefail
bench_name=window-tap
source "$(dirname "${BASH_SOURCE[0]}")/window-bench-options.sh"
tool="$root/build/bench/residue_tap_latency"
[ -x "$tool" ] || { echo "window-tap: $tool is missing (apt-get install libxtst-dev, then build again)"; exit 1; }
command -v xdotool >/dev/null || { echo "window-tap: xdotool is missing (apt-get install xdotool)"; exit 1; }

# The median of 15 presses, in ms.
run_once() {
  local bin="$1" size="$2"; shift 2
  local data; data="$(mktemp -d)"
  start_x
  "$bin" --size "$size" --data-dir "$data" "$@" >/dev/null 2>&1 &
  local pid=$!
  local window; window=$(window_of "$pid")
  sleep 3.5  # the title screen builds itself up
  read -r x y <<<"$(canvas_to_window "$size" 0 -300)"
  "$tool" "$window" "$x" "$y" 15 | sed -n 's/.*median \([0-9.]*\) ms.*/\1/p'
  kill -TERM "$pid"; wait "$pid" 2>/dev/null || true
  stop_x
  rm -rf "$data"
}

for size in "${sizes[@]}"; do
  for drift in off on; do
    extra=(); [ "$drift" = off ] && extra=(--memory-mb 1024)
    declare -A taps=()
    for ((i = 0; i < runs; i++)); do
      for who in this baseline; do
        bin="$this"; [ "$who" = baseline ] && bin="$baseline"
        [ -z "$bin" ] && continue
        taps[$who]+="$(run_once "$bin" "$size" "${extra[@]}") "
      done
    done
    for who in this baseline; do
      [ -z "${taps[$who]:-}" ] && continue
      printf "%s %-8s drift %-3s press to first changed pixel: %s ms (runs: %s)\n" "$size" "$who" "$drift" \
        "$(printf '%s\n' ${taps[$who]} | median)" "${taps[$who]% }"
    done
    unset taps
  done
done
