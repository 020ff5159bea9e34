#!/usr/bin/env bash
# Runs a command on a private Xvfb display that this script starts and stops, so tests that need
# a display can run side by side (ctest -j) on a machine without one.
set -euo pipefail

display_file=$(mktemp)
Xvfb -displayfd 3 -nolisten tcp -noreset -screen 0 1280x1024x24 3>"$display_file" 2>/dev/null &
server=$!
cleanup() {
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  rm -f "$display_file"
}
trap cleanup EXIT

for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$server" 2>/dev/null || { echo "with-xvfb: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$display_file" ] || { echo "with-xvfb: Xvfb gave no display number" >&2; exit 1; }

DISPLAY=":$(head -n1 "$display_file")" "$@"
