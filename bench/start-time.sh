#!/usr/bin/env bash
# Start-up figures, on demand, for this build and optionally another one,
# alternating between them; medians of all runs, and this build's median
# divided by the other's:
#   headless  hyperfine on `residue --headless --frames 1`: exec to exit
#             (nothing is drawn), in rounds that take turns
#   window    under Xvfb, the launch to the first frame handed to the window,
#             run by run in turns: a preloaded probe
#             (build/bench/libresidue_first_frame_exit.so) times it from
#             RESIDUE_LAUNCH_TIME and ends the run there, so any build is
#             timed the same way
# and this build's own --stats line "start to first frame" in the window.
#
#   bench/start-time.sh [--baseline OTHER_RESIDUE] [--runs N] [--size WxH]
#
# Needs hyperfine (Debian hyperfine) and xvfb-run (Debian xvfb).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
this="$root/build/residue"
probe="$root/build/bench/libresidue_first_frame_exit.so"
baseline=""
runs=30
size=540x960
while [ $# -gt 0 ]; do
  case "$1" in
    --baseline) baseline="$2"; shift 2 ;;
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
  args=(--runs "$runs" --size "$size")
  [ -n "$baseline" ] && args+=(--baseline "$baseline")
  exec xvfb-run -a -s "-screen 0 2000x2100x24" bash "${BASH_SOURCE[0]}" --under-display "${args[@]}"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
builds=(this)
[ -n "$baseline" ] && builds+=(baseline)
binary() { if [ "$1" = this ]; then echo "$this"; else echo "$baseline"; fi; }
for who in "${builds[@]}"; do mkdir -p "$work/data.$who"; done

median() { sort -g "$1" | awk '{v[NR] = $1} END {printf "%.1f", v[int((NR + 1) / 2)]}'; }
report() {
  local kind="$1" line="$1 $size:"
  for who in "${builds[@]}"; do
    line+=" $who median $(median "$work/$kind.$who") ms ($(wc -l < "$work/$kind.$who") runs)"
  done
  if [ -n "$baseline" ]; then
    line+=", this / baseline $(awk -v a="$(median "$work/$kind.this")" -v b="$(median "$work/$kind.baseline")" \
      'BEGIN { printf "%.2f", a / b }')"
  fi
  echo "$line"
}

# Headless: rounds of ten runs of each build in turn; every run's milliseconds
# from hyperfine's "times" lists.
for ((done_runs = 0; done_runs < runs; done_runs += 10)); do
  commands=()
  for who in "${builds[@]}"; do
    commands+=("$(binary "$who") --headless --frames 1 --size $size --data-dir $work/data.$who")
  done
  hyperfine -N -w 3 -r 10 --export-json "$work/round.json" "${commands[@]}" >/dev/null 2>&1
  awk -v dir="$work" -v names="${builds[*]}" '
    BEGIN { split(names, who, " ") }
    /"command":/ { i++ }
    /"times": \[/ { in_times = 1; next }
    in_times && /\]/ { in_times = 0; next }
    in_times { gsub(/[ ,]/, ""); print $0 * 1000 >> (dir "/headless." who[i]) }' "$work/round.json"
done
report headless

# Window: one run of each build in turn, after three of each to warm up.
launch() {  # BINARY ARGS...: the launch moment goes to the program as it starts
  bash -c 'RESIDUE_LAUNCH_TIME=$EPOCHREALTIME exec "$@"' residue "$@"
}
for ((i = -3; i < runs; i++)); do
  for who in "${builds[@]}"; do
    ms=$(LD_PRELOAD="$probe" launch "$(binary "$who")" --size "$size" --data-dir "$work/data.$who" 2>&1 |
         awk '/^first frame after launch:/ {print $5}')
    [ "$i" -ge 0 ] && echo "$ms" >> "$work/window.$who"
  done
  ms=$(launch "$this" --size "$size" --frames 2 --stats --data-dir "$work/data.this" 2>/dev/null |
       awk '/^start to first frame:/ {print $5}')
  [ "$i" -ge 0 ] && echo "$ms" >> "$work/stats.this"
done
report window
echo "window $size: this build's --stats 'start to first frame' median $(median "$work/stats.this") ms ($(wc -l < "$work/stats.this") runs)"
