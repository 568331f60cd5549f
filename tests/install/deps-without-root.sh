#!/usr/bin/env bash
# scripts/deps run by a user who is not root and has no sudo installs nothing:
# it says in one line what to run as root, and exits 1.
#   deps-without-root.sh SCRIPTS_DEPS
set -euo pipefail
deps="$1"
work="$(mktemp -d /tmp/residue-deps.XXXXXX)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
fail() { echo "FAIL: $*" >&2; exit 1; }

# A PATH with the tools scripts/deps uses and no sudo, where dpkg-query
# finds nothing installed.
mkdir "$work/bin"
for tool in bash env id grep sed; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
cp "$deps" "$work/deps"
chmod 755 "$work/bin/dpkg-query" "$work/deps"

as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
status=0
"${as_user[@]}" env -i PATH="$work/bin" bash "$work/deps" app > "$work/out" 2> "$work/err" || status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1: $(cat "$work/out" "$work/err")"
[ ! -s "$work/out" ] || fail "it wrote to standard output: $(cat "$work/out")"
[ "$(wc -l < "$work/err")" -eq 1 ] || fail "not one line: $(cat "$work/err")"
grep -q "as root, run: apt-get update && apt-get install --no-install-recommends g++ cmake " "$work/err" ||
  fail "the line does not say what to run: $(cat "$work/err")"
cat "$work/err"
