#!/usr/bin/env bash
# Hostile stores and asset folders. Each case: the app says what is wrong in
# one line, loses no stored record and touches no file that is not its own;
# with a bad store it runs on (in memory where it must), with a bad asset it
# stops with status 1.
#   hostile-files.sh RESIDUE SQLITE3 ASSET_FOLDER WORK_FOLDER
set -euo pipefail
residue="$(realpath "$1")"
sqlite3="$2"
assets="$(realpath "$3")"
work="$4"
rm -rf "$work"
mkdir -p "$work"
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

app_store() {  # FILE [SQL...]: a store as the app makes it, with rows
  local file="$1"
  shift
  "$sqlite3" "$file" "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;
    PRAGMA application_id = 1383294069; PRAGMA user_version = 1; $*"
}
value_of() { "$sqlite3" "$1" "SELECT value FROM entries WHERE key = '$2'"; }
lines() { grep -c . "$1" || true; }

# Sound off on the settings screen: one write.
cat > "$work/sound-off.script" <<'EOF'
wait 3
tap settingsButton
wait 1
expect-screen 7
tap m7_Button_Sound_Off
wait 1
EOF

# run CASE ARGS...: the app with the sound-off script on CASE's data folder;
# sets $status, and $err to its standard error.
run() {
  local name="$1"
  shift
  err="$work/$name.err"
  status=0
  "$residue" --headless --script "$work/sound-off.script" --data-dir "$work/$name" "$@" 2> "$err" || status=$?
}

# --- stores -----------------------------------------------------------------

# A link to a store of this app elsewhere is followed and written through.
mkdir -p "$work/elsewhere" "$work/linked"
app_store "$work/elsewhere/real.sqlite" "INSERT INTO entries VALUES ('currentLanguage', 'German');"
ln -s "$work/elsewhere/real.sqlite" "$work/linked/store.sqlite"
run linked
if [ "$status" -eq 0 ] && [ "$(lines "$err")" -eq 0 ] && [ "$(value_of "$work/elsewhere/real.sqlite" isSoundEnabled)" = 0 ] &&
   [ "$(value_of "$work/elsewhere/real.sqlite" currentLanguage)" = German ] && [ -L "$work/linked/store.sqlite" ]; then
  pass "a link to a real store is used"
else fail "a link to a real store: status $status, $(cat "$err")"; fi

# A link to anything else: set aside, its target never written, truncated or moved.
for target in text empty dangling; do
  mkdir -p "$work/link-$target"
  case "$target" in
    text) printf 'notes that are not a store\n' > "$work/target-$target" ;;
    empty) : > "$work/target-$target" ;;
    dangling) ;;
  esac
  before="$(cat "$work/target-$target" 2> /dev/null || echo "<none>")"
  ln -s "$work/target-$target" "$work/link-$target/store.sqlite"
  run "link-$target"
  after="$(cat "$work/target-$target" 2> /dev/null || echo "<none>")"
  if [ "$status" -eq 0 ] && [ "$(lines "$err")" -eq 1 ] && grep -q "link" "$err" && [ "$before" = "$after" ] &&
     [ ! -L "$work/link-$target/store.sqlite" ] && [ "$(value_of "$work/link-$target/store.sqlite" isSoundEnabled)" = 0 ]; then
    pass "a link to a $target file leaves it alone"
  else fail "a link to a $target file: status $status, target '$after', $(cat "$err")"; fi
done

# A folder where the store should be: moved aside with what is in it.
mkdir -p "$work/folder/store.sqlite"
echo kept > "$work/folder/store.sqlite/inside"
run folder
aside="$(ls -d "$work"/folder/store.sqlite.unreadable-* 2> /dev/null | head -1)"
if [ "$status" -eq 0 ] && [ "$(lines "$err")" -eq 1 ] && [ -n "$aside" ] && [ "$(cat "$aside/inside")" = kept ]; then
  pass "a folder in the store's place is moved aside whole"
else fail "a folder in the store's place: status $status, $(cat "$err")"; fi

# The right header but another program's schema: moved aside byte for byte.
mkdir -p "$work/foreign"
"$sqlite3" "$work/foreign/store.sqlite" "CREATE TABLE contacts (name TEXT); INSERT INTO contacts VALUES ('someone');"
sum="$(sha256sum < "$work/foreign/store.sqlite")"
run foreign
aside="$(ls "$work"/foreign/store.sqlite.unreadable-* 2> /dev/null | head -1)"
if [ "$status" -eq 0 ] && [ "$(lines "$err")" -eq 1 ] && [ -n "$aside" ] && [ "$(sha256sum < "$aside")" = "$sum" ]; then
  pass "another program's database is moved aside intact"
else fail "another program's database: status $status, $(cat "$err")"; fi

# Values of 10 MB and keys with control bytes: read, kept, the run goes on.
mkdir -p "$work/huge"
app_store "$work/huge/store.sqlite" "INSERT INTO entries VALUES ('Name:Structure:Ala:Ans', printf('%.*c', 10485760, '1'));
  INSERT INTO entries VALUES (char(1, 27, 10, 9) || 'odd', 'x');"
run huge
if [ "$status" -eq 0 ] && [ "$(lines "$err")" -eq 0 ] &&
   [ "$("$sqlite3" "$work/huge/store.sqlite" "SELECT length(value) FROM entries WHERE key = 'Name:Structure:Ala:Ans'")" = 10485760 ] &&
   [ "$("$sqlite3" "$work/huge/store.sqlite" "SELECT value FROM entries WHERE key = char(1, 27, 10, 9) || 'odd'")" = x ]; then
  pass "a 10 MB value and a key with control bytes are kept"
else fail "huge values: status $status, $(cat "$err")"; fi

# In a private mount namespace (root, or a user namespace where allowed): a
# full file system and a read-only data folder.
if unshare -rm true 2> /dev/null || unshare -m true 2> /dev/null; then
  as_root_ns=(unshare -m)
  [ "$(id -u)" -ne 0 ] && as_root_ns=(unshare -rm)

  # A full file system: the store holds its records; the write of this run
  # fails in one line and is kept for the run; the app runs on, and at its end
  # says in one more line that the write could still not be saved.
  mkdir -p "$work/full"
  app_store "$work/full-seed.sqlite" "INSERT INTO entries VALUES ('currentLanguage', 'French');"
  "${as_root_ns[@]}" bash -c '
    set -e
    mount -t tmpfs -o size=256k tmpfs "$1"
    cp "$2" "$1/store.sqlite"
    dd if=/dev/zero of="$1/filler" bs=4k 2> /dev/null || true
    status=0
    "$3" --headless --script "$4" --data-dir "$1" 2> "$5" || status=$?
    rm "$1/filler"
    echo "$status" > "$6"
    "$7" "$1/store.sqlite" "SELECT value FROM entries WHERE key = '"'"'currentLanguage'"'"'" > "$8"
  ' _ "$work/full" "$work/full-seed.sqlite" "$residue" "$work/sound-off.script" "$work/full.err" \
    "$work/full.status" "$sqlite3" "$work/full.kept"
  if [ "$(cat "$work/full.status")" = 0 ] && [ "$(lines "$work/full.err")" -eq 2 ] && [ "$(cat "$work/full.kept")" = French ] &&
     grep -q "1 change of this run could not be saved in the store .*before the end" "$work/full.err"; then
    pass "a full file system: one line, records kept, the run goes on"
  else fail "a full file system: status $(cat "$work/full.status"), kept '$(cat "$work/full.kept")', $(cat "$work/full.err")"; fi

  # A read-only data folder, with a store made by an older version (rollback
  # journal) and one made by this one (write-ahead log): the records are
  # there to read, one line, the run goes on.
  printf 'wait 3\nexpect-text start_Text "Inizio"\ntap settingsButton\nwait 1\ntap m7_Button_Sound_Off\nwait 1\n' > "$work/italian.script"
  printf 'wait 3\ntap settingsButton\nwait 1\ntap m7_Button_ChangeLanguage\nwait 1\ntap m5_Italian\nwait 0.5\ntap m5_Confirm_Button\nwait 3\n' > "$work/to-italian.script"
  for made in older this; do
    mkdir -p "$work/readonly-$made"
    if [ "$made" = older ]; then
      app_store "$work/readonly-$made/store.sqlite" "INSERT INTO entries VALUES ('currentLanguage', 'Italian');"
    else
      "$residue" --headless --script "$work/to-italian.script" --data-dir "$work/readonly-$made" 2> /dev/null
    fi
    sum="$(sha256sum < "$work/readonly-$made/store.sqlite")"
    status=0
    "${as_root_ns[@]}" bash -c 'mount --bind "$1" "$1" && mount -o remount,bind,ro "$1" &&
      exec "$2" --headless --script "$3" --data-dir "$1"' _ "$work/readonly-$made" "$residue" "$work/italian.script" \
      2> "$work/readonly-$made.err" || status=$?
    if [ "$status" -eq 0 ] && [ "$(lines "$work/readonly-$made.err")" -eq 1 ] &&
       [ "$(sha256sum < "$work/readonly-$made/store.sqlite")" = "$sum" ]; then
      pass "a read-only data folder ($made store): stored records read, one line, the run goes on"
    else fail "a read-only data folder ($made store): status $status, $(cat "$work/readonly-$made.err")"; fi
  done
else
  echo "skipped: no mount namespace here for the full and read-only file systems"
fi

# --- asset folder -------------------------------------------------------------

# asset_case NAME EDIT EXPECTED: a copy of the assets with one file broken by
# EDIT (run in the copy); the app must stop with status 1 and one line matching EXPECTED.
asset_case() {
  local name="$1" edit="$2" expected="$3"
  local copy="$work/assets-$name"
  cp -r "$assets" "$copy"
  (cd "$copy" && eval "$edit")
  status=0
  "$residue" --headless --frames 5 --assets "$copy" --data-dir "$work/assets-data" 2> "$work/$name.err" || status=$?
  if [ "$status" -eq 1 ] && [ "$(lines "$work/$name.err")" -eq 1 ] && grep -Eq "$expected" "$work/$name.err"; then
    pass "asset: $name"
  else fail "asset $name: status $status, $(cat "$work/$name.err")"; fi
  rm -rf "$copy"
}
cut_half() { local size; size=$(stat -c %s "$1"); truncate -s $((size / 2)) "$1"; }

asset_case missing-scene "rm scene.json" "scene.json.*does not exist"
asset_case truncated-scene "cut_half scene.json" "scene.json.*line [0-9]+"
asset_case missing-picture "rm icons/globe.svg" "icons/globe.svg.* is missing"
asset_case truncated-svg "cut_half icons/globe.svg" "icons/globe.svg.*cut short"
asset_case truncated-png "cut_half structures/Ala.png" "structures/Ala.png.*cut short"
asset_case missing-sound "rm \$(ls sounds/* | head -1)" "the sound .*sounds/.* is missing"
asset_case truncated-sound "cut_half \$(ls sounds/*.wav | head -1)" "the sound .*sounds/.*cut short"

# Fonts: a font configuration that knows no fonts; the first picture of text fails at its line.
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s/no-fonts</dir><cachedir>%s/font-cache</cachedir></fontconfig>\n' \
  "$work" "$work" > "$work/fonts.conf"
mkdir -p "$work/no-fonts"
printf 'wait 1\nscreenshot shot.png\n' > "$work/shot.script"
status=0
(cd "$work" && FONTCONFIG_FILE="$work/fonts.conf" "$residue" --headless --script "$work/shot.script" \
  --data-dir "$work/font-data" 2> "$work/fonts.err") || status=$?
if [ "$status" -eq 1 ] && [ "$(lines "$work/fonts.err")" -eq 1 ] && grep -q 'shot.script:2:.*font "Noto Sans" is not installed' "$work/fonts.err" &&
   [ ! -e "$work/shot.png" ]; then
  pass "asset: missing fonts"
else fail "missing fonts: status $status, $(cat "$work/fonts.err")"; fi

[ "$failures" -eq 0 ] || { echo "$failures hostile-file cases failed" >&2; exit 1; }
