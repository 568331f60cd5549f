#!/usr/bin/env bash
# The sound clips load in every run, however busy the machine: RUNS short
# headless runs, PARALLEL at a time, each drawing a screenshot on the main
# thread while the sound thread decodes the clips, and none may say that a
# clip could not be loaded. Prints the count; exit status 1 on any failure.
#   sound-load-stress.sh RESIDUE RUNS PARALLEL WORK_FOLDER
set -euo pipefail
residue="$(realpath "$1")"
runs="$2"
parallel="$3"
work="$(realpath -m "$4")"
rm -rf "$work"
mkdir -p "$work"

# One run: the sound thread starts after the first frame, the screenshot in
# the second asks SDL for its first surface meanwhile.
one_run() {
  local residue="$1" work="$2" n="$3" folder="$2/run-$3"
  mkdir -p "$folder"
  printf 'frames 2\nscreenshot %s/shot.png\nframes 2\n' "$folder" > "$folder/run.script"
  if ! "$residue" --headless --script "$folder/run.script" --size 90x160 --data-dir "$folder/data" 2> "$folder/err"; then
    echo "run $n failed: $(head -c 300 "$folder/err")" > "$work/failed-$n"
  elif grep -q "Sound clip\|No sound\|No conversion" "$folder/err"; then
    echo "run $n: $(grep -m1 "Sound clip\|No sound\|No conversion" "$folder/err")" > "$work/failed-$n"
  fi
  rm -rf "$folder"
}
export -f one_run
SECONDS=0
seq 1 "$runs" | xargs -P "$parallel" -I{} bash -c 'one_run "$@"' _ "$residue" "$work" {}
failed="$(find "$work" -name 'failed-*' | wc -l)"
echo "sound loads: $runs runs, $parallel at a time, $failed with a clip not loaded ($SECONDS s)"
if [ "$failed" -gt 0 ]; then
  find "$work" -name 'failed-*' | sort | head -5 | xargs cat >&2 || true
  exit 1
fi
