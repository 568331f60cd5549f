#!/usr/bin/env bash
# Start-up figures, on demand: the wall time from exec to the first frame, for
# this build and optionally another one, in alternating rounds; medians of all
# runs, and the other build's median divided by this one's.
#   headless  residue --headless --frames 1, exec to exit (nothing is drawn)
#   window    exec to the first frame handed to the window, under Xvfb: a
#             preloaded probe (build/bench/libresidue_first_frame_exit.so) ends
#             the run there, so any build is timed the same way
# and this build's own --stats line "start to first frame" in the window.
#
#   bench/start-time.sh [--baseline OTHER_RESIDUE] [--rounds N] [--runs N] [--size WxH]
#
# Needs hyperfine (Debian hyperfine) and xvfb-run (Debian xvfb).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
this="$root/build/residue"
probe="$root/build/bench/libresidue_first_frame_exit.so"
baseline=""
rounds=3
runs=10
size=540x960
while [ $# -gt 0 ]; do
  case "$1" in
    --baseline) baseline="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    --under-display) under_display=1; shift ;;
    *) echo "start-time: unknown argument $1"; exit 2 ;;
  esac
done
command -v hyperfine >/dev/null || { echo "start-time: hyperfine is missing (apt-get install hyperfine)"; exit 1; }
command -v xvfb-run >/dev/null || { echo "start-time: xvfb-run is missing (apt-get install xvfb xauth)"; exit 1; }
[ -x "$this" ] && [ -f "$probe" ] || { echo "start-time: build first (bash scripts/build); $this or $probe is missing"; exit 1; }

# The window runs need a display: run the whole script again under one Xvfb.
if [ -z "${under_display:-}" ]; then
  args=(--rounds "$rounds" --runs "$runs" --size "$size")
  [ -n "$baseline" ] && args+=(--baseline "$baseline")
  exec xvfb-run -a -s "-screen 0 2000x2100x24" bash "${BASH_SOURCE[0]}" --under-display "${args[@]}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
builds=(this)
[ -n "$baseline" ] && builds+=(baseline)
binary() { if [ "$1" = this ]; then echo "$this"; else echo "$baseline"; fi; }

# Every run's seconds, one a line, into $work/<kind>.<build>.
times_of() {
  local kind="$1"; shift
  local commands=()
  for who in "${builds[@]}"; do
    mkdir -p "$work/data.$who"
    if [ "$kind" = headless ]; then
      commands+=("$(binary "$who") --headless --frames 1 --size $size --data-dir $work/data.$who")
    else
      commands+=("env LD_PRELOAD=$probe $(binary "$who") --size $size --data-dir $work/data.$who")
    fi
  done
  hyperfine -N -w 3 -r "$runs" --export-json "$work/round.json" "${commands[@]}" >/dev/null 2>&1
  # The "times" lists of the results, in the order of the commands.
  awk -v dir="$work" -v kind="$kind" -v names="${builds[*]}" '
    BEGIN { n = split(names, who, " ") }
    /"command":/ { i++ }
    /"times": \[/ { in_times = 1; next }
    in_times && /\]/ { in_times = 0; next }
    in_times { gsub(/[ ,]/, ""); print >> (dir "/" kind "." who[i]) }' "$work/round.json"
}

median() { sort -g "$1" | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)] * 1000}'; }

for ((round = 0; round < rounds; round++)); do
  times_of headless
  times_of window
done

for kind in headless window; do
  line="$kind $size:"
  for who in "${builds[@]}"; do
    line+=" $who median $(median "$work/$kind.$who" | xargs printf '%.1f') ms ($(wc -l < "$work/$kind.$who") runs)"
  done
  if [ -n "$baseline" ]; then
    ratio=$(awk -v a="$(median "$work/$kind.this")" -v b="$(median "$work/$kind.baseline")" 'BEGIN { printf "%.2f", a / b }')
    line+=", this / baseline $ratio"
  fi
  echo "$line"
done

# The app's own account: --stats times the first frame from the launch.
for ((i = 0; i < rounds * runs; i++)); do
  bash -c 'RESIDUE_LAUNCH_TIME=$EPOCHREALTIME exec "$@"' residue "$this" --size "$size" --frames 2 --stats \
    --data-dir "$work/data.this" 2>/dev/null | awk '/^start to first frame:/ {print $5 / 1000}' >> "$work/stats.this"
done
echo "window $size: this --stats 'start to first frame' median $(median "$work/stats.this" | xargs printf '%.1f') ms ($(wc -l < "$work/stats.this") runs)"
