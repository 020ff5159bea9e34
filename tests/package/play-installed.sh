#!/usr/bin/env bash
# Plays the installed game on the current display from the current folder:
#   play-installed.sh WORK_DIR
# the command kittypen, as a player types it (/usr/games is on a player's PATH), must open the
# window with the pen, the kitties and the count box, write count lines (and no error about its
# data) and end with status 0 on Escape.
set -euo pipefail

work=$1
mkdir -p "$work"
[ ! -e data ] || { echo "play: the current folder has a data/ of its own" >&2; exit 1; }

PATH="/usr/games:$PATH" ALSOFT_DRIVERS=null kittypen >"$work/stdout" 2>"$work/stderr" &
game=$!
trap 'kill "$game" 2>/dev/null || true' EXIT
trap 'exit 1' INT TERM HUP

fail() {
  echo "play: $*" >&2
  echo "play: the game's standard error:" >&2
  cat "$work/stderr" >&2
  exit 1
}

# Counts the pixels of one colour, given as ImageMagick writes it in a histogram: #RRGGBB.
pixels_of() {
  /usr/bin/convert "$1" -alpha off -depth 8 -format %c histogram:info:- |
    awk -v colour="$2" '$0 ~ " " colour "( |$)" { sub(":", "", $1); count += $1 } END { print count + 0 }'
}

window=
for _ in $(seq 200); do
  window=$(xwininfo -root -children | awk '/ 1024x764\+/ {print $1; exit}')
  [ -n "$window" ] && break
  kill -0 "$game" 2>/dev/null || fail "the game ended before its window opened"
  sleep 0.05
done
[ -n "$window" ] || fail "no 1024x764 window appeared"

# The count lines reach the file in blocks: wait for some hundred frames' worth.
for _ in $(seq 200); do
  [ "$(wc -l <"$work/stdout")" -ge 800 ] && break
  kill -0 "$game" 2>/dev/null || fail "the game ended by itself"
  sleep 0.1
done

left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $NF}')
top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $NF}')
/usr/bin/import -window root "$work/screen.png"
/usr/bin/convert "$work/screen.png" -crop "1024x764+$left+$top" +repage "$work/window.png"

pen=$(pixels_of "$work/window.png" '#965032')
box=$(pixels_of "$work/window.png" '#282800')
text=$(pixels_of "$work/window.png" '#FFFFFF')
kitties=$(pixels_of "$work/window.png" '#000000')
background=$(pixels_of "$work/window.png" '#C8C8C8')
echo "play: pixels of pen $pen, count box $box, its text $text, kitties $kitties, background $background"
[ "$background" -ge 300000 ] || fail "the window is not mostly the grey background (screenshot $work/window.png)"
[ "$pen" -ge 15000 ] || fail "no pen in the window"
[ "$box" -ge 3000 ] || fail "no count box in the window"
[ "$text" -ge 30 ] || fail "no text in the count box"
# Eight silhouettes of the kitty picture, not the black squares of a picture that did not load.
[ "$kitties" -ge 6000 ] || fail "no kitties in the window"
[ "$kitties" -le 40000 ] || fail "the kitties are black squares: their picture did not load"

xdotool windowfocus --sync "$window" key Escape
for _ in $(seq 100); do
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$game" 2>/dev/null && fail "the game did not end on Escape"
status=0
wait "$game" || status=$?
[ "$status" -eq 0 ] || fail "the game ended with status $status"

lines=$(wc -l <"$work/stdout")
[ "$lines" -ge 800 ] || fail "only $lines lines on standard output"
# Only count lines: an error line would mean the game did not find its data.
strays=$(grep -cvx '[0-8] ' "$work/stdout" || true)
[ "$strays" -eq 0 ] || fail "standard output has other lines: $(grep -vx '[0-8] ' "$work/stdout" | head -3)"
[ $((lines % 8)) -eq 0 ] || fail "$lines count lines are not whole frames of eight"
echo "play: $lines count lines, status 0 on Escape"
