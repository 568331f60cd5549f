#!/usr/bin/env bash
# The whole screenshot demonstration, on demand: all 22 languages headless at
# 1080 x 1920 in simulated time, over a learner's store made by a first run.
# Prints the wall time and the peak resident memory, checks the 132 pictures
# and that the learner's store is byte for byte what it was, and fails when
# the run takes 60 s or more, or 150 MB or more, on this machine.
#
#   bench/demo-screenshots.sh [OUTPUT_FOLDER]   (default: a temporary folder, removed after)
#
# Needs GNU time (/usr/bin/time, Debian time; scripts/deps installs it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
residue="$root/build/residue"
[ -x /usr/bin/time ] || { echo "demo-screenshots: /usr/bin/time is missing (apt-get install time)"; exit 1; }
[ -x "$residue" ] || { echo "demo-screenshots: build first (bash scripts/build); $residue is missing"; exit 1; }
if [ $# -gt 0 ]; then out="$1"; mkdir -p "$out"; keep=1; else out="$(mktemp -d)"; keep=0; fi
cleanup() { [ "$keep" = 1 ] || rm -rf "$out"; }
trap cleanup EXIT

"$residue" --headless --script "$root/tests/e2e/persistence/first-run.script" --data-dir "$out/data" >/dev/null 2>&1
before="$(sha256sum < "$out/data/store.sqlite")"

# The command measured:
command=("$residue" --headless --demo screenshots --size 1080x1920 --screenshots-dir "$out/shots" --data-dir "$out/data")
echo "${command[*]}"
/usr/bin/time -f "%e %M" -o "$out/time.txt" "${command[@]}" 2> "$out/log.txt" || { cat "$out/log.txt"; exit 1; }
read -r seconds kilobytes < "$out/time.txt"

pictures=$(find "$out/shots/Screenshots/1080x1920" -name 'Screenshot_*.png' | wc -l)
languages=$(find "$out/shots/Screenshots/1080x1920" -mindepth 1 -maxdepth 1 -type d | wc -l)
after="$(sha256sum < "$out/data/store.sqlite")"
megabytes=$(awk -v k="$kilobytes" 'BEGIN { printf "%.1f", k / 1024 }')
echo "wall time ${seconds} s, peak resident memory ${megabytes} MB, ${pictures} pictures in ${languages} languages"

status=0
[ "$pictures" -eq 132 ] && [ "$languages" -eq 22 ] || { echo "expected 132 pictures in 22 languages"; status=1; }
[ "$before" = "$after" ] || { echo "the learner's store changed"; status=1; }
grep -q '^residue: error:' "$out/log.txt" && { echo "the run logged errors:"; grep '^residue: error:' "$out/log.txt"; status=1; }
awk -v s="$seconds" 'BEGIN { exit !(s < 60) }' || { echo "slower than the 60 s target"; status=1; }
awk -v m="$megabytes" 'BEGIN { exit !(m < 150) }' || { echo "more than the 150 MB target"; status=1; }
[ "$keep" = 1 ] && echo "pictures in $out/shots"
exit "$status"
