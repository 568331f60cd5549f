#!/usr/bin/env bash
# Soak: one headless run of many frames going round the screens (navigation,
# sound and selection toggles, a language change, a screenshot each round),
# its resident memory sampled twice a second. After the warm-up (the first
# minute, or the first quarter of a run under two minutes) memory may grow by
# at most the allowance; the run must end with status 0. (A script holds at
# most 4 MiB, some 5 million frames of rounds.)
#
#   soak.sh RESIDUE WORK_FOLDER [FRAMES [ALLOWANCE_KB]]
#   (full run: FRAMES 1000000, ALLOWANCE_KB 1024; CTest runs a short one;
#   ALLOWANCE_KB -1 reports memory without checking it, for sanitizer builds)
#
# A round is round.script beside this file: title, chooser, selection, a whole
# quiz, results, settings and languages, back to the title.
set -euo pipefail
residue="$(realpath "$1")"
work="$2"
frames="${3:-1000000}"
allowance="${4:-1024}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
rm -rf "$work"
mkdir -p "$work"

# Frames one round takes: every wait and tap of round.script, counted.
round_frames="$(awk '$1 == "wait" { n += int($2 * 30 + 0.5) } $1 == "tap" || $1 == "back" { n += ($1 == "tap") ? 2 : 1 }
                     $1 == "frames" { n += $2 } END { print n }' "$here/soak/round.script")"
rounds=$(( (frames + round_frames - 1) / round_frames ))
{
  echo "wait 3"
  for _ in $(seq 1 "$rounds"); do cat "$here/soak/round.script"; done
} > "$work/soak.script"

start=$(date +%s.%N)
# In the work folder, where the round's screenshot lands.
(cd "$work" && exec "$residue" --headless --size 540x960 --script "$work/soak.script" --data-dir "$work/data" 2> "$work/stderr") &
pid=$!
samples="$work/rss.txt"
: > "$samples"
while kill -0 "$pid" 2> /dev/null; do
  rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)"
  [ -n "$rss" ] && awk -v now="$(date +%s.%N)" -v start="$start" -v rss="$rss" 'BEGIN { print now - start, rss }' >> "$samples"
  sleep 0.5
done
status=0
wait "$pid" || status=$?
elapsed="$(awk -v now="$(date +%s.%N)" -v start="$start" 'BEGIN { print now - start }')"

if [ "$status" -ne 0 ]; then
  cat "$work/stderr" >&2
  echo "FAIL: the soak run ended with status $status" >&2
  exit 1
fi
# Warm-up: the first minute, or the first quarter of a run shorter than two minutes.
warmup="$(awk -v total="$elapsed" 'BEGIN { w = total >= 120 ? 60 : total / 4; print w }')"
read -r first baseline peak last count <<< "$(awk -v w="$warmup" '
  NR == 1 { first = $2 }
  $1 >= w && base == "" { base = $2 }
  base != "" { if ($2 > peak) peak = $2; last = $2; n++ }
  END { print first, base, peak, last, n }' "$samples")"
growth=$(( peak - baseline ))
printf 'soak: %d frames (%d rounds) in %.0f s; resident memory %d kB at the start, %d kB after %.0f s of warm-up, peak %d kB after it, %d kB at the end (%d samples): growth %d kB (allowed %d kB)\n' \
  "$(( rounds * round_frames + 90 ))" "$rounds" "$elapsed" "$first" "$baseline" "$warmup" "$peak" "$last" "$count" "$growth" "$allowance"
if [ "$allowance" -ge 0 ] && [ "$growth" -gt "$allowance" ]; then
  echo "FAIL: resident memory grew by $growth kB after the warm-up" >&2
  exit 1
fi
