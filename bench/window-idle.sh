#!/usr/bin/env bash
# Window figures, on demand: CPU seconds of 10 s on the idle title screen
# (300 frames at 30 per second after a 100-frame start, so start-up and the
# title's entrance are left out) and the frame statistics of one run, for
# this build and optionally another one, in alternating runs, median of N.
#
#   bench/window-idle.sh [--baseline OTHER_RESIDUE] [--runs N] [SIZE...]
#
# Needs xvfb-run (Debian xvfb) and GNU time (/usr/bin/time, Debian time).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
this="$root/build/residue"
baseline=""
runs=3
sizes=()
while [ $# -gt 0 ]; do
  case "$1" in
    --baseline) baseline="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    *) sizes+=("$1"); shift ;;
  esac
done
[ ${#sizes[@]} -eq 0 ] && sizes=(540x960 1080x1920)
command -v xvfb-run >/dev/null || { echo "window-idle: xvfb-run is missing (apt-get install xvfb xauth)"; exit 1; }
[ -x /usr/bin/time ] || { echo "window-idle: /usr/bin/time is missing (apt-get install time)"; exit 1; }
[ -x "$this" ] || { echo "window-idle: build first (bash scripts/build); $this is missing"; exit 1; }

# CPU seconds (user + system) of one run of FRAMES frames.
cpu_of() {
  local bin="$1" size="$2" frames="$3"; shift 3
  local data; data="$(mktemp -d)"
  xvfb-run -a -s "-screen 0 2000x2100x24" /usr/bin/time -f "%U %S" "$bin" --size "$size" --frames "$frames" \
    --data-dir "$data" "$@" 2>&1 >/dev/null | tail -1 | awk '{print $1 + $2}'
  rm -rf "$data"
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

for size in "${sizes[@]}"; do
  for drift in on off; do
    extra=(); [ "$drift" = off ] && extra=(--memory-mb 1024)
    for who in this baseline; do
      bin="$this"; [ "$who" = baseline ] && bin="$baseline"
      [ -z "$bin" ] && continue
      for ((i = 0; i < runs; i++)); do
        short=$(cpu_of "$bin" "$size" 100 "${extra[@]}")
        long=$(cpu_of "$bin" "$size" 400 "${extra[@]}")
        awk -v a="$long" -v b="$short" 'BEGIN { print a - b }'
      done | median | xargs printf "%s %s drift %-3s idle CPU s per 10 s: %.3f\n" "$size" "$who" "$drift"
    done
  done
  data="$(mktemp -d)"
  echo "$size this, drift on, --stats of 400 frames:"
  xvfb-run -a -s "-screen 0 2000x2100x24" "$this" --size "$size" --frames 400 --stats --data-dir "$data" 2>/dev/null | sed 's/^/  /'
  rm -rf "$data"
done
