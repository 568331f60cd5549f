#!/usr/bin/env bash
# Window figures of the idle title screen, on demand: the CPU seconds (user
# + system, all threads) of 10 s on the title screen after its entrance
# (frames 100 to 400 at 30 a second: the difference of a 400-frame and a
# 100-frame run, so start-up and the entrance are left out), the frames
# presented in them (from --stats) and the CPU per presented frame, with the
# background drift on and off (--memory-mb 1024), for this build and
# optionally another one, in alternating runs, median of N.
#
#   bench/window-idle.sh [--baseline OTHER_RESIDUE] [--runs N] [SIZE...]
#
# Needs xvfb-run (Debian xvfb) and GNU time (/usr/bin/time, Debian time).
set -euo pipefail
bench_name=window-idle
source "$(dirname "${BASH_SOURCE[0]}")/window-bench-options.sh"
[ -x /usr/bin/time ] || { echo "window-idle: /usr/bin/time is missing (apt-get install time)"; exit 1; }

# "CPU_SECONDS PRESENTED_FRAMES" of one run of FRAMES frames.
run_once() {
  local bin="$1" size="$2" frames="$3"; shift 3
  local data; data="$(mktemp -d)"
  local out; out="$(mktemp)"
  xvfb-run -a -s "-screen 0 2000x2100x24" /usr/bin/time -o "$out.time" -f "%U %S" "$bin" --size "$size" \
    --frames "$frames" --stats --data-dir "$data" "$@" >"$out" 2>/dev/null
  echo "$(awk '{print $1 + $2}' "$out.time") $(sed -n 's/^frames redrawn: //p' "$out")"
  rm -rf "$data" "$out" "$out.time"
}
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

for size in "${sizes[@]}"; do
  for drift in on off; do
    extra=(); [ "$drift" = off ] && extra=(--memory-mb 1024)
    declare -A cpu=() shown=()
    for ((i = 0; i < runs; i++)); do
      for who in this baseline; do
        bin="$this"; [ "$who" = baseline ] && bin="$baseline"
        [ -z "$bin" ] && continue
        read -r short_cpu short_shown <<<"$(run_once "$bin" "$size" 100 "${extra[@]}")"
        read -r long_cpu long_shown <<<"$(run_once "$bin" "$size" 400 "${extra[@]}")"
        cpu[$who]+="$(awk -v a="$long_cpu" -v b="$short_cpu" 'BEGIN { print a - b }') "
        shown[$who]+="$((long_shown - short_shown)) "
      done
    done
    for who in this baseline; do
      [ -z "${cpu[$who]:-}" ] && continue
      c=$(printf '%s\n' ${cpu[$who]} | median)
      n=$(printf '%s\n' ${shown[$who]} | median)
      printf "%s %-8s drift %-3s idle CPU s per 10 s: %.3f, frames presented: %s, CPU per presented frame: %s ms\n" \
        "$size" "$who" "$drift" "$c" "$n" "$(awk -v c="$c" -v n="$n" 'BEGIN { if (n > 0) printf "%.2f", c / n * 1000; else printf "-" }')"
    done
    unset cpu shown
  done
done
