#!/usr/bin/env bash
# A store that an earlier version kept in $XDG_DATA_HOME/residue (beside the
# program's files of an install into ~/.local) moves into its own folder at
# the next start, records and all, and the program's files stay; the export,
# which only reads, reads a store still in the older folder where it is.
# Temporaries a dead writer left in those folders are cleared at start.
#   store-folder-move.sh RESIDUE SQLITE3 WORK_FOLDER
set -euo pipefail
residue="$1"
sqlite3="$2"
work="$3"
rm -rf "$work"
mkdir -p "$work/xdg/residue"
fail() { echo "FAIL: $*" >&2; exit 1; }
older="$work/xdg/residue/store.sqlite"
own="$work/xdg/org.residue.aminoacids/store.sqlite"

make_older_store() {
  "$sqlite3" "$older" \
    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;
     PRAGMA application_id = 1383294069; PRAGMA user_version = 1;
     INSERT INTO entries VALUES ('currentLanguage', 'German'), ('Name:Structure:Ala:Ans', '1:0:');"
}
make_older_store
echo "program file" > "$work/xdg/residue/scene.json"

# Only read: the export leaves the store where it is.
XDG_DATA_HOME="$work/xdg" "$residue" --export-progress "$work/progress.csv" > "$work/export.out" 2>&1 ||
  { cat "$work/export.out" >&2; fail "the export failed"; }
grep -q '^history,Name,Structure,Ala,1,2' "$work/progress.csv" || { cat "$work/progress.csv" >&2; fail "the export did not read the older store"; }
[ -e "$older" ] && [ ! -e "$own" ] || fail "the export moved the store"

XDG_DATA_HOME="$work/xdg" XDG_STATE_HOME="$work/state" "$residue" --headless --frames 2 > "$work/run.out" 2>&1 ||
  { cat "$work/run.out" >&2; fail "the run failed"; }
grep -q "error\|warning" "$work/run.out" && { cat "$work/run.out" >&2; fail "the move was not silent"; }
[ ! -e "$older" ] || fail "the older store is still there"
for suffix in -wal -shm -journal; do [ ! -e "$older$suffix" ] || fail "store.sqlite$suffix was left behind"; done
[ "$("$sqlite3" "$own" "SELECT value FROM entries WHERE key = 'currentLanguage'")" = German ] ||
  fail "the moved store lost its records"
[ "$(cat "$work/xdg/residue/scene.json")" = "program file" ] || fail "the program's files were touched"

# What a writer cut short by a crash left in the store's folder and the state
# folder goes at the next start; another program's file of the same pattern stays.
mkdir -p "$work/state/org.residue.aminoacids"
left=("$work/xdg/org.residue.aminoacids/.window-geometry.residue-Ab12Cd"
      "$work/state/org.residue.aminoacids/.window-geometry.residue-Zz98Yy")
others=("$work/xdg/org.residue.aminoacids/.notes.txt.Ab12Cd" "$work/state/org.residue.aminoacids/notes.txt")
for file in "${left[@]}" "${others[@]}"; do echo "cut short" > "$file"; touch -d '1 hour ago' "$file"; done
XDG_DATA_HOME="$work/xdg" XDG_STATE_HOME="$work/state" "$residue" --headless --frames 2 > "$work/run2.out" 2>&1 ||
  { cat "$work/run2.out" >&2; fail "the second run failed"; }
for file in "${left[@]}"; do [ ! -e "$file" ] || fail "$file was left behind"; done
for file in "${others[@]}"; do [ -e "$file" ] || fail "$file, not ours, was removed"; done
echo ok
