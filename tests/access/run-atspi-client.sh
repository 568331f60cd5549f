#!/usr/bin/env bash
# Runs the AT-SPI client (atspi_client.py) against the window in a session
# bus of its own, on an X server of its own:
#   run-atspi-client.sh RESIDUE PO_FOLDER LANGUAGE DUMP_FOLDER
# Where no session bus, accessibility bus, X server or pyatspi can be had, it
# says so in one line and exits 77, which CTest counts as skipped.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
skip() {
  echo "skipped: $1"
  exit 77
}
command -v dbus-run-session >/dev/null || skip "no dbus-run-session to start a session bus (package dbus-bin)"
command -v Xvfb >/dev/null || skip "no Xvfb to start an X server (package xvfb)"
[ -f /usr/share/dbus-1/services/org.a11y.Bus.service ] || skip "no accessibility bus (package at-spi2-core)"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || skip "no AT-SPI client library for Python (package python3-pyatspi)"
dbus-run-session -- true 2>/dev/null || skip "no session bus can be started"
mkdir -p "$4"
# dbus-daemon's own notes (file limits, services it starts) are no failure.
exec bash "$here/run-on-own-display.sh" dbus-run-session -- /usr/bin/python3 "$here/atspi_client.py" "$@"
