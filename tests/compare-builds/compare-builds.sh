#!/usr/bin/env bash
# Shows that two builds behave the same: each build photographs every screen
# (the walk of screen-walk.sh in English, Arabic and Japanese at 1080 x 1920,
# English also at 540 x 960 and 1536 x 2048, and the title's tools panel),
# runs the end-to-end scripts on a fixed seed (with even and with jittered
# frames) and the end-to-end tests (ctest -L e2e, which must pass); then every
# screenshot and every store of those runs and of the seeded tests are
# compared between the two builds, pictures byte for byte (residue_png_diff
# says how two differ) and stores row for row (their wall-clock column left
# out, the one thing two runs cannot share). The base build runs twice: what
# differs between its own two runs is left out of the comparison and named.
#
#   tests/compare-builds/compare-builds.sh BASE_BUILD NEW_BUILD [WORK_FOLDER]
#
# BASE_BUILD and NEW_BUILD are build folders (say one of main and one of a
# branch), each built in full. Set COMPARE_E2E=0 to leave the end-to-end runs
# out, RESIDUE_JOBS for their parallel jobs. Exit status 0 when everything is
# identical, 1 when something differs (each difference one line), 2 on bad use.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
if [ $# -lt 2 ]; then
  echo "usage: compare-builds.sh BASE_BUILD NEW_BUILD [WORK_FOLDER]" >&2
  exit 2
fi
base="$(cd "$1" && pwd)"
new="$(cd "$2" && pwd)"
work="${3:-$(mktemp -d)}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
for build in "$base" "$new"; do
  [ -x "$build/residue" ] || { echo "compare-builds: $build/residue is missing: build it first" >&2; exit 2; }
done
command -v sqlite3 > /dev/null || { echo "compare-builds: the sqlite3 shell is needed (Debian package sqlite3)" >&2; exit 2; }
png_diff="$new/bench/residue_png_diff"  # built with the benchmarks

walk="$work/walk.script"
bash "$here/screen-walk.sh" > "$walk"

# Every table's rows without the column of wall-clock times, sorted by the
# rest (rows made within one millisecond tie on the clock in any order).
dump_store() {
  local store="$1" table columns
  for table in $(sqlite3 -readonly "$store" "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name"); do
    columns="$(sqlite3 -readonly "$store" \
      "SELECT group_concat(name, ', ') FROM pragma_table_info('$table') WHERE name NOT IN ('utc_ms')")"
    echo "== $table ($columns)"
    sqlite3 -readonly -separator '|' "$store" "SELECT $columns FROM \"$table\" ORDER BY $columns"
  done
}

# One build's screenshots and stores, under $work/<side>.
photograph() {
  local build="$1" out="$2" language size
  rm -rf "$out"
  mkdir -p "$out"
  for run in English:1080x1920 Arabic:1080x1920 Japanese:1080x1920 English:540x960 English:1536x2048; do
    language="${run%%:*}"
    size="${run#*:}"
    local folder="$out/screens/$language-$size"
    mkdir -p "$folder"
    (cd "$folder" && XDG_DATA_HOME="$folder/xdg" XDG_STATE_HOME="$folder/xdg" "$build/residue" --headless --seed 7 \
       --system-language "$language" --size "$size" --script "$walk" --data-dir "$folder/data" > log.txt 2>&1) \
      || { echo "compare-builds: the walk failed with $build/residue ($language, $size):"; tail -3 "$folder/log.txt"; }
    [ -f "$folder/data/store.sqlite" ] && dump_store "$folder/data/store.sqlite" > "$folder/store.txt"
    rm -rf "$folder/data" "$folder/xdg"
  done
  local folder="$out/screens/tools"
  mkdir -p "$folder"
  printf 'wait 3\nscreenshot tools.png\n' > "$folder/tools.script"
  (cd "$folder" && "$build/residue" --headless --tools --seed 7 --script tools.script --data-dir "$folder/data" > log.txt 2>&1) \
    || echo "compare-builds: the tools panel run failed with $build/residue"
  rm -rf "$folder/data"

  # The end-to-end scripts, each folder's scripts in order on one store (a
  # first run, then a second), seeded here so that the runs repeat, with
  # frames of 1/30 s and again with jittered frames.
  local scripts e2e_root="$here/../e2e" frames name
  for scripts in "$e2e_root"/scripts "$e2e_root"/persistence "$e2e_root"/chooser; do
    for frames in even jitter:1:0.012:0.12; do
      local timing=()
      [ "$frames" = even ] || timing=(--frame-times "$frames")
      for script in "$scripts"/*.script; do
        name="$(basename "$scripts")"
        [ "$name" = scripts ] && name="$(basename "$script" .script)"
        folder="$out/e2e-scripts/$name-${frames%%:*}"
        mkdir -p "$folder"
        (cd "$folder" && XDG_DATA_HOME="$folder/xdg" XDG_STATE_HOME="$folder/xdg" "$build/residue" --headless \
           --seed 7 "${timing[@]}" --script "$script" --data-dir "$folder/data" >> log.txt 2>&1) \
          || echo "compare-builds: $(basename "$script") failed with $build/residue ($frames)"
        [ -f "$folder/data/store.sqlite" ] && dump_store "$folder/data/store.sqlite" > "$folder/store.txt"
      done
      rm -rf "$folder/data" "$folder/xdg"
    done
  done

  # The end-to-end tests themselves, which must pass; the stores and pictures
  # of those that are seeded (the quizzes played from a first run's dumps).
  if [ "${COMPARE_E2E:-1}" = 1 ]; then
    (cd "$build" && ctest -L e2e --parallel "${RESIDUE_JOBS:-$(nproc)}" --timeout 600 > "$out/e2e.log" 2>&1) \
      || echo "compare-builds: end-to-end tests failed in $build (see $out/e2e.log)"
    local e2e="$build/tests/e2e/work" file relative seeded
    seeded="$(cd "$build" && ctest -N -V -L e2e | grep -- '-DSEED=' | grep -o -- '-DWORK=[^"]*' | sed 's/^-DWORK=//')"
    while IFS= read -r -d '' file; do
      relative="${file#"$e2e"/}"
      grep -qxF "$e2e/${relative%%/*}" <<< "$seeded" || continue
      mkdir -p "$out/e2e/$(dirname "$relative")"
      case "$file" in
        *.png) cp "$file" "$out/e2e/$relative" ;;
        *) dump_store "$file" > "$out/e2e/$relative.txt" 2> /dev/null || echo "unreadable store" > "$out/e2e/$relative.txt" ;;
      esac
    done < <(find "$e2e" -type f \( -name '*.png' -o -name 'store.sqlite' \) -print0)
  fi
}

echo "photographing with $base/residue"
photograph "$base" "$work/base"
echo "photographing with $base/residue again, to find the runs that do not repeat"
photograph "$base" "$work/base-again"
echo "photographing with $new/residue"
photograph "$new" "$work/new"

# The compared files of one side: screenshots and store dumps.
outputs() {
  (cd "$1" && find . -type f \( -name '*.png' -o -name 'store.txt' -o -name '*.sqlite.txt' \) | sed 's|^\./||' | sort)
}

# Runs that differ between two runs of one build (unseeded ones, such as the
# demonstration's) say nothing about the other build: they are left out.
unrepeatable=()
while IFS= read -r relative; do
  cmp -s "$work/base/$relative" "$work/base-again/$relative" 2> /dev/null || unrepeatable+=("$relative")
done < <(outputs "$work/base")

status=0
compared=0
while IFS= read -r relative; do
  a="$work/base/$relative"
  b="$work/new/$relative"
  [[ " ${unrepeatable[*]} " == *" $relative "* ]] && continue
  if [ ! -e "$b" ]; then echo "only in the base build: $relative"; status=1; continue; fi
  compared=$((compared + 1))
  cmp -s "$a" "$b" && continue
  status=1
  case "$relative" in
    *.png)
      if [ -x "$png_diff" ]; then
        echo "differs: $relative: $("$png_diff" "$a" "$b" 2>&1 | head -1)"
      else
        echo "differs: $relative"
      fi ;;
    *) echo "differs: $relative"; diff "$a" "$b" | head -5 | sed 's/^/    /' ;;
  esac
done < <(outputs "$work/base")
while IFS= read -r relative; do
  [ -e "$work/base/$relative" ] || { echo "only in the new build: $relative"; status=1; }
done < <(outputs "$work/new")

pictures=$(cd "$work/base" && find . -name '*.png' | wc -l)
stores=$(cd "$work/base" && find . \( -name 'store.txt' -o -name '*.sqlite.txt' \) | wc -l)
if [ "${#unrepeatable[@]}" -gt 0 ]; then
  echo "left out, as two runs of the base build differ in them: ${unrepeatable[*]}"
fi
if [ "$status" = 0 ]; then
  echo "identical: $compared files ($pictures screenshots, $stores stores, ${#unrepeatable[@]} of them left out) in $work"
else
  echo "the builds differ (files in $work)"
fi
exit "$status"
