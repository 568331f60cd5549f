#!/usr/bin/env bash
# The layer rule, both ways. Prints one line per offending include, then a
# one-line summary; fails when there is any.
#
#   check-layer-includes.sh app SOURCE_ROOT FOLDER...
#     a file of the app's folders includes a header of the host or of a
#     library only the host may use (SDL, SQLite, Pango, Cairo, FriBidi,
#     librsvg, nlohmann-json, GLib, GIO, ATK);
#   check-layer-includes.sh host SOURCE_ROOT "APP_FOLDER..." FOLDER...
#     a file of the host's folders includes a header of one of the app's
#     folders (the host sees the app through the platform interfaces only).
set -euo pipefail
mode="$1"
root="$2"
shift 2
case "$mode" in
  app)
    forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*/)?(host/|SDL|sqlite3|pango|cairo|fribidi|librsvg|rsvg|nlohmann/|glib|gio/|atk)'
    what="host or host-library headers in the app's folders"
    clean="the app's folders include no host or host-library header" ;;
  host)
    app_folders="$(echo "$1" | tr ' ' '|')"
    shift
    forbidden="^[[:space:]]*#[[:space:]]*include[[:space:]]*\"($app_folders)/"
    what="app headers in the host's folders"
    clean="the host's folders include no app header" ;;
  *)
    echo "check-layer-includes: the first argument is app or host, not '$mode'" >&2
    exit 2 ;;
esac
folders=()
for folder in "$@"; do
  if [ ! -d "$root/$folder" ]; then
    echo "check-layer-includes: no folder $root/$folder" >&2
    exit 2
  fi
  folders+=("$root/$folder")
done

found="$(grep -rnIE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inc' \
  "$forbidden" "${folders[@]}" || true)"
if [ -n "$found" ]; then
  echo "$found"
  echo "check-layer-includes: $(echo "$found" | wc -l) include(s) of $what"
  exit 1
fi
echo "check-layer-includes: $clean"
