#!/usr/bin/env bash
# The files the app writes besides its store never replace what is not theirs:
# the progress export refuses the store itself however it is spelt, a
# screenshot refuses a device, a pipe or a socket at its path, an export that
# fails on a full disk keeps the earlier export whole, and `-` is standard
# output. Each refusal is one line and exit status 1. A demonstration that
# could not save every screenshot ends with status 1 and says how many it
# saved, the learner's store as it was.
#   output-files.sh RESIDUE SQLITE3 WORK_FOLDER
set -euo pipefail
residue="$(realpath "$1")"
sqlite3="$2"
work="$(realpath -m "$3")"
rm -rf "$work"
mkdir -p "$work"
cd "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
lines() { grep -c . "$1" || true; }
rows() { "$sqlite3" "$1" "SELECT count(*) FROM entries"; }

# A store with records made by the app itself: a quiz answered, a language chosen.
cat > "$work/records.script" <<'SCRIPT'
wait 3
tap settingsButton
wait 1
tap m7_Button_ChangeLanguage
wait 1
tap m5_German
wait 0.5
tap m5_Confirm_Button
wait 3
tap m1_Start
wait 1
tap m2_Continue_Button
wait 1.5
tap m3_StartQuiz_Button
wait 1.5
tap q_MC_Option_1_Button
wait 4
tap q_MC_Option_1_Button
wait 4
SCRIPT
data="$work/data"
"$residue" --headless --script "$work/records.script" --data-dir "$data" 2> /dev/null
store="$data/store.sqlite"
kept="$(rows "$store")"
sum="$(sha256sum < "$store")"

# --- the export never writes the store -----------------------------------------
ln -s "$store" "$work/link-to-store"
ln "$store" "$work/hard-link-to-store"
ln -s "$data" "$work/link-to-data"
for spelling in "$store" "$data/../data/./store.sqlite" "$work/link-to-store" "$work/hard-link-to-store" \
                "$work/link-to-data/store.sqlite" "$data/store.sqlite-wal" "$data/store.sqlite-journal"; do
  status=0
  "$residue" --export-progress "$spelling" --data-dir "$data" > "$work/export.out" 2> "$work/export.err" || status=$?
  if [ "$status" -eq 1 ] && [ "$(lines "$work/export.err")" -eq 1 ] && grep -q "it is the store" "$work/export.err" &&
     [ "$(sha256sum < "$store")" = "$sum" ] && [ ! -e "$data/store.sqlite-journal" ]; then
    pass "the export refuses $spelling"
  else fail "the export to $spelling: status $status, $(cat "$work/export.out" "$work/export.err")"; fi
done
status=0
"$residue" --headless --frames 2 --data-dir "$data" 2> "$work/start.err" || status=$?
if [ "$status" -eq 0 ] && [ "$(lines "$work/start.err")" -eq 0 ] && [ "$(rows "$store")" = "$kept" ]; then
  pass "the store keeps its $kept records"
else fail "after the exports: status $status, $(rows "$store") of $kept records, $(cat "$work/start.err")"; fi

# --- `-` is standard output ------------------------------------------------------
status=0
"$residue" --export-progress - --data-dir "$data" > "$work/stdout.csv" 2> "$work/stdout.err" || status=$?
if [ "$status" -eq 0 ] && head -1 "$work/stdout.csv" | grep -q "^record,question_type" &&
   grep -q "^history,Name,Structure," "$work/stdout.csv" && [ "$(lines "$work/stdout.err")" -eq 0 ] && [ ! -e ./- ]; then
  pass "--export-progress - writes the CSV to standard output"
else fail "--export-progress -: status $status, $(cat "$work/stdout.err")"; fi
status=0
"$residue" --export-progress - --data-dir "$data" > /dev/full 2> "$work/full-stdout.err" || status=$?
if [ "$status" -eq 1 ] && [ "$(lines "$work/full-stdout.err")" -eq 1 ] &&
   grep -q "standard output: No space left on device" "$work/full-stdout.err"; then
  pass "a standard output that cannot be written is one line and status 1"
else fail "--export-progress - to /dev/full: status $status, $(cat "$work/full-stdout.err")"; fi

# --- screenshots never replace what is not a regular file ------------------------
mkfifo "$work/pipe"
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$work/socket"
targets=("$work/pipe" "$work/socket")
if mknod "$work/device" c 1 7 2> /dev/null; then targets+=("$work/device"); fi
for target in "${targets[@]}"; do
  printf 'wait 1\nscreenshot %s\n' "$target" > "$work/shot.script"
  kind="$(stat -c %F "$target")"
  status=0
  "$residue" --headless --script "$work/shot.script" --size 90x160 --data-dir "$work/shot-data" 2> "$work/shot.err" || status=$?
  if [ "$status" -eq 1 ] && grep -q "not a regular file" "$work/shot.err" && [ "$(stat -c %F "$target")" = "$kind" ] &&
     [ "$(find "$work" -maxdepth 1 -name ".$(basename "$target").*" | wc -l)" -eq 0 ]; then
    pass "a screenshot refuses the $kind $(basename "$target")"
  else fail "a screenshot to the $kind $target: status $status, now $(stat -c %F "$target"), $(cat "$work/shot.err")"; fi
done

# --- an export on a full disk keeps the earlier one whole ------------------------
# A store whose export (600 histories, some 30 KB) is far larger than the
# earlier export and the room left on the disk.
mkdir -p "$work/many"
cp "$store" "$work/many/store.sqlite"
sql=""
for q in Name Structure 1Letter 3Letter Codon Polarity; do
  for a in Name Structure 1Letter 3Letter Codon Polarity; do
    [ "$q" = "$a" ] && continue
    for code in Ala Arg Asn Asp Cys Gln Glu Gly His Ile Leu Lys Met Phe Pro Ser Thr Trp Tyr Val; do
      sql+="INSERT OR REPLACE INTO entries VALUES ('$q:$a:$code:Ans', '1:0:1:0:1:0:1:0:1:0:');"
    done
  done
done
"$sqlite3" "$work/many/store.sqlite" "$sql"
if unshare -m true 2> /dev/null; then
  mkdir -p "$work/full"
  printf 'record,earlier export\r\n' > "$work/earlier.csv"
  status=0
  unshare -m bash -c '
    set -e
    mount -t tmpfs -o size=64k tmpfs "$1"
    cp "$2" "$1/progress.csv"
    dd if=/dev/zero of="$1/filler" bs=4k 2> /dev/null || true
    status=0
    "$3" --export-progress "$1/progress.csv" --data-dir "$4" 2> "$5" || status=$?
    cp "$1/progress.csv" "$6"
    ls -A "$1" > "$7"
    exit "$status"
  ' _ "$work/full" "$work/earlier.csv" "$residue" "$work/many" "$work/full.err" "$work/full-after.csv" "$work/full.ls" ||
    status=$?
  if [ "$status" -eq 1 ] && [ "$(lines "$work/full.err")" -eq 1 ] && cmp -s "$work/earlier.csv" "$work/full-after.csv" &&
     [ "$(cat "$work/full.ls" | tr '\n' ' ')" = "filler progress.csv " ]; then
    pass "an export on a full disk keeps the earlier export whole"
  else fail "an export on a full disk: status $status, $(cat "$work/full.err"), left $(cat "$work/full.ls")"; fi
else
  echo "skipped: no mount namespace here for a full file system"
fi

# --- a demonstration that cannot save its screenshots ---------------------------
# demo CASE SHOTS_DIR EXPECTED_SAVED [RUNNER...]: the first language's six
# screenshots into SHOTS_DIR, on the learner's store of $data.
demo() {
  local name="$1" shots="$2" saved="$3"
  shift 3
  local before
  before="$(sha256sum < "$store")"
  status=0
  "$@" "$residue" --headless --demo screenshots --demo-languages 1 --size 90x160 --screenshots-dir "$shots" \
    --data-dir "$data" 2> "$work/demo-$name.err" || status=$?
  if [ "$status" -eq 1 ] && grep -q "The demonstration saved $saved of 6 screenshots under $shots; " "$work/demo-$name.err" &&
     [ "$(tail -1 "$work/demo-$name.err" | grep -c "The demonstration saved")" -eq 1 ] &&
     ! grep -q "store" "$work/demo-$name.err" && [ "$(sha256sum < "$store")" = "$before" ]; then
    pass "a demonstration into $name ends with status 1 and $saved of 6 saved"
  else fail "a demonstration into $name: status $status, $(cat "$work/demo-$name.err")"; fi
}
printf 'not a folder\n' > "$work/shots-file"
demo "a regular file" "$work/shots-file" 0
ln -s "$work/nowhere/at/all" "$work/shots-dangling"
demo "a dangling link" "$work/shots-dangling" 0
mkdir -p "$work/shots-blocked/Screenshots/90x160/English/Screenshot_0.png"
demo "a folder with a folder at Screenshot_0.png" "$work/shots-blocked" 5
if unshare -m true 2> /dev/null; then
  mkdir -p "$work/shots-readonly" "$work/shots-full"
  ro() { unshare -m bash -c 'mount --bind "$0" "$0" && mount -o remount,bind,ro "$0" && exec "$@"' "$work/shots-readonly" "$@"; }
  demo "a read-only folder" "$work/shots-readonly" 0 ro
  full() {
    unshare -m bash -c 'mount -t tmpfs -o size=16k tmpfs "$0" && dd if=/dev/zero of="$0/filler" bs=4k 2> /dev/null; exec "$@"' \
      "$work/shots-full" "$@"
  }
  demo "a full disk" "$work/shots-full" 0 full
else
  echo "skipped: no mount namespace here for a read-only folder and a full disk"
fi
status=0
"$residue" --headless --demo screenshots --demo-languages 1 --size 90x160 --screenshots-dir "$work/shots-fine" \
  --data-dir "$data" 2> "$work/demo-fine.err" || status=$?
if [ "$status" -eq 0 ] && [ "$(lines "$work/demo-fine.err")" -eq 0 ] && [ "$(find "$work/shots-fine" -name '*.png' | wc -l)" -eq 6 ]; then
  pass "a demonstration that saves every screenshot ends with status 0 and says nothing"
else fail "a demonstration into a writable folder: status $status, $(cat "$work/demo-fine.err")"; fi

[ "$failures" -eq 0 ] || { echo "$failures output-file cases failed" >&2; exit 1; }
