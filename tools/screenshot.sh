#!/usr/bin/env bash
# Takes README's picture of the game from the real program on a private Xvfb: it lets the kitties
# wander, drags three new kitties into the pen (so some are herded and the count box says so),
# moves the pointer aside and saves the window.
#   tools/screenshot.sh [GAME] [PNG]     (default build/run/kittypen and docs/screenshot.png;
#                                          `make screenshot` builds the game and runs this)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ "${1:-}" != --on-display ]; then
  exec "$root/tests/support/with-xvfb.sh" "${BASH_SOURCE[0]}" --on-display "$@"
fi
game=$(realpath "${2:-$root/build/run/kittypen}")
output=$(realpath "${3:-$root/docs/screenshot.png}")
work=$(mktemp -d)
pid=""
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "screenshot: $*" >&2
  exit 1
}
[ -x "$game" ] || fail "no game at $game (make build-game)"

# Waits until the game has written at least $1 count lines (eight a frame).
wait_for_lines() {
  for _ in $(seq 600); do
    [ "$(wc -l <"$work/stdout")" -ge "$1" ] && return
    kill -0 "$pid" 2>/dev/null || fail "the game ended by itself"
    sleep 0.05
  done
  fail "the game drew too few frames"
}

capture() {
  local left top
  left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $NF}')
  top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $NF}')
  /usr/bin/import -window root "$work/screen.png"
  /usr/bin/convert "$work/screen.png" -crop "1024x764+$left+$top" +repage "$1"
}

cd "$root"  # the game reads data/ from here
ALSOFT_DRIVERS=null stdbuf -oL "$game" >"$work/stdout" 2>"$work/stderr" &
pid=$!
window=""
for _ in $(seq 200); do
  window=$(xwininfo -root -children | awk '/ 1024x764\+/ {print $1; exit}')
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || fail "no 1024x764 window appeared"
xdotool mousemove --window "$window" 1000 740
wait_for_lines 800

# The pen is the one brown rectangle; its box is where the drag goes.
capture "$work/before.png"
read -r width height x y < <(/usr/bin/convert "$work/before.png" -fill black +opaque '#965032' \
  -trim -format '%w %h %X %Y\n' info: | tr -d '+')
[ "$width" -gt 100 ] || fail "no pen found in the window"
middle_x=$((x + width / 2 - 30))
middle_y=$((y + height / 2 - 30))
xdotool mousemove --window "$window" "$middle_x" "$middle_y" mousedown 1 \
  mousemove --window "$window" $((middle_x - 60)) $((middle_y - 40)) \
  mousemove --window "$window" $((middle_x + 50)) $((middle_y + 30)) mouseup 1 \
  mousemove --window "$window" 1000 740
lines=$(wc -l <"$work/stdout")
wait_for_lines $((lines + 240))
capture "$output"
echo "screenshot: $output"
