#!/usr/bin/env bash
# The real game under valgrind's memcheck: it starts, takes a burst of drags and space presses,
# draws a few frames and quits with Escape, releasing its pictures, textures and sound on the way
# out. Memcheck must find no error and no definite leak beyond tests/soak/valgrind.supp.
#   tests/soak/valgrind-game.sh BUILD_DIR      needs a display (tests/support/with-xvfb.sh)
set -euo pipefail
command -v valgrind >/dev/null || { echo "valgrind-game: needs valgrind (apt-get install valgrind)" >&2; exit 1; }

build="$(realpath "${1:?usage: $0 BUILD_DIR}")"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
work="$(mktemp -d)"
game=""
trap '[ -n "$game" ] && kill -9 "$game" 2>/dev/null; rm -rf "$work"' EXIT
cd "$root"

# One rendering thread keeps llvmpipe's work inside the process that memcheck watches closely.
LP_NUM_THREADS=0 ALSOFT_DRIVERS=null valgrind --error-exitcode=99 --leak-check=full \
  --show-leak-kinds=definite --errors-for-leak-kinds=definite --keep-debuginfo=yes \
  --suppressions="$root/tests/soak/valgrind.supp" --log-file="$work/memcheck.log" \
  "$build/kittypen" >"$work/output.txt" &
game=$!

window=""
for _ in $(seq 1200); do
  window=$(xwininfo -root -children | awk '/ 1024x764\+/ {print $1; exit}')
  [ -n "$window" ] && xwininfo -id "$window" | grep -q IsViewable && break
  window=""
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { echo "valgrind-game: no window appeared" >&2; cat "$work/memcheck.log" >&2; exit 1; }

sleep 10  # input is dropped until the first frame is shown, which takes seconds under memcheck
xdotool windowfocus --sync "$window"
drag=(mousemove 400 300 mousedown 1)
for step in $(seq 100); do drag+=(mousemove $((300 + step * 3)) $((200 + step))); done
xdotool "${drag[@]}" mouseup 1
xdotool key --delay 0 --repeat 30 space
sleep 20  # under memcheck a frame takes seconds
xdotool key Escape

status=""
for _ in $(seq 1200); do
  kill -0 "$game" 2>/dev/null || { wait "$game" && status=0 || status=$?; break; }
  sleep 0.1
done
game_pid=$game
game=""
[ -n "$status" ] || { kill -9 "$game_pid"; echo "valgrind-game: the game did not quit" >&2; exit 1; }

frames=$(( $(wc -l <"$work/output.txt") / 8 ))
grep -E "ERROR SUMMARY|definitely lost|in use at exit" "$work/memcheck.log" | sed 's/^==[0-9]*== /valgrind-game: /'
echo "valgrind-game: $frames frames drawn, exit status $status"
if [ "$status" -ne 0 ] || [ "$frames" -lt 1 ]; then
  cat "$work/memcheck.log" >&2
  exit 1
fi
