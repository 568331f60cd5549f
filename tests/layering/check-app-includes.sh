#!/usr/bin/env bash
# Fails when a file of the app's folders includes a header of the host or of a
# library only the host may use (SDL, SQLite, Pango, Cairo, FriBidi, librsvg,
# nlohmann-json). Usage: check-app-includes.sh SOURCE_ROOT FOLDER...
# Prints one line per offending include, then a one-line summary.
set -euo pipefail
root="$1"
shift

forbidden='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*/)?(host/|SDL|sqlite3|pango|cairo|fribidi|librsvg|rsvg|nlohmann/|glib)'
folders=()
for folder in "$@"; do
  if [ ! -d "$root/$folder" ]; then
    echo "check-app-includes: no folder $root/$folder" >&2
    exit 2
  fi
  folders+=("$root/$folder")
done

found="$(grep -rnIE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inc' \
  "$forbidden" "${folders[@]}" || true)"
if [ -n "$found" ]; then
  echo "$found"
  echo "check-app-includes: $(echo "$found" | wc -l) include(s) of host or host-library headers in the app's folders"
  exit 1
fi
echo "check-app-includes: the app's folders include no host or host-library header"
