#!/usr/bin/env bash
# Saves the desktop game's first frames as a PNG, for comparing the web page's pixels with:
# tests/support/with-xvfb.sh tests/web/desktop-frame.sh GAME DATA OUT.png
set -euo pipefail
game=$1 data=$2 out=$3
work=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
cp -r "$data" "$work/data"
cd "$work"
ALSOFT_DRIVERS=null "$game" >output.txt 2>/dev/null &
pid=$!
# Two frames' count lines: the first frame is on the screen.
for _ in $(seq 200); do
  [ "$(wc -l <output.txt)" -ge 16 ] && break
  sleep 0.05
done
/usr/bin/import -window root -crop 1024x764+0+0 "$out"
