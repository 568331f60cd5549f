#!/usr/bin/env bash
# Runs a command on an X server of its own:
#   run-on-own-display.sh COMMAND [ARGUMENT...]
# The server picks a free display number itself (-displayfd) and says it only
# once it listens there, so that servers started at the same moment, by other
# tests or by anything else on the machine, never end up sharing one (picking
# a number by looking for lock files first can lose that race). A cookie that
# fits whatever number it picks keeps other programs off it. Should the
# command fail, the server's own lines follow its output.
set -euo pipefail
work="$(mktemp -d -t residue-display.XXXXXX)"
server=""
stop() {
  if [ -n "$server" ]; then kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap stop EXIT
# One authority entry of any address and display (family 0xffff, empty
# address and number) holding a random MIT-MAGIC-COOKIE-1.
{
  printf '\377\377\000\000\000\000\000\022MIT-MAGIC-COOKIE-1\000\020'
  head -c 16 /dev/urandom
} > "$work/authority"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth "$work/authority" \
  3> "$work/display" > "$work/server.log" 2>&1 &
server=$!
for _ in $(seq 1 300); do
  if grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null; then break; fi
  if ! kill -0 "$server" 2>/dev/null; then
    echo "the X server did not start: $(tr '\n' ' ' < "$work/server.log")" >&2
    exit 1
  fi
  sleep 0.1
done
grep -q '^[0-9][0-9]*$' "$work/display" || { echo "the X server named no display in 30 s" >&2; exit 1; }
status=0
DISPLAY=":$(cat "$work/display")" XAUTHORITY="$work/authority" "$@" || status=$?
if [ "$status" -ne 0 ]; then sed 's/^/X server: /' "$work/server.log" >&2; fi
exit "$status"
