#!/usr/bin/env bash
# Instructions per frame under callgrind: the empty floor, the scene floor without and with
# OpenAL, and the game, each drawing the same frames every run (fixed seed, no pointer,
# LP_NUM_THREADS=0 so llvmpipe rasterises on the main thread). Counts cover the main thread over
# the frames after KITTYPEN_MEASURE_FROM (50) up to CALLGRIND_FRAMES (300), after start-up. The
# sound mixer's thread is left out: it runs in real time, and under callgrind a frame takes a
# second or more, so its share per frame would say more about callgrind than the program; the
# whole-program CPU figure covers it.
#   tools/bench/callgrind.sh BUILD_DIR [GAME]   (GAME: another build of the game, e.g. main's)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ "${1:-}" != --on-display ]; then
  exec "$root/tests/support/with-xvfb.sh" "${BASH_SOURCE[0]}" --on-display "$@"
fi
build_dir=$(cd "${2:?usage: $0 BUILD_DIR [GAME]}" && pwd)
game_program=$(realpath "${3:-$build_dir/kittypen}")
frames=${CALLGRIND_FRAMES:-300}
from=${KITTYPEN_MEASURE_FROM:-50}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

# Prints the instructions per measured frame of one program.
instructions_per_frame() {
  local out="$work/callgrind.out"
  rm -f "$out"*
  LD_PRELOAD="$build_dir/bench/libkittypen-fixedseed.so:$build_dir/bench/libkittypen-framedriver.so" \
    KITTYPEN_FRAMES=$frames KITTYPEN_MEASURE_FROM=$from LP_NUM_THREADS=0 ALSOFT_DRIVERS=null \
    valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes \
    --callgrind-out-file="$out" "$@" >/dev/null 2>"$work/valgrind.log"
  awk -v frames=$((frames - from)) '/^totals:/ { printf "%.3f", $2 / frames / 1e6 }' "$out"-01
}

echo "bench: callgrind, frames $from to $frames of each program ..." >&2
floor=$(instructions_per_frame "$build_dir/bench/kittypen-floor")
scene=$(instructions_per_frame "$build_dir/bench/kittypen-scene-floor")
sound=$(instructions_per_frame "$build_dir/bench/kittypen-scene-floor" --with-sound)
game=$(instructions_per_frame "$game_program")
ratio=$(awk -v game="$game" -v sound="$sound" 'BEGIN { printf "%.3f", game / sound }')
verdict=$(awk -v ratio="$ratio" 'BEGIN { print (ratio <= 1.03 ? "met" : "**missed**") }')

echo "Instructions per frame under callgrind, millions, main thread, frames $((from + 1)) to $frames"
echo "(fixed seed, no pointer, LP_NUM_THREADS=0)"
echo
echo "| empty floor | scene floor | scene floor + OpenAL | game | game / scene floor + OpenAL | target |"
echo "|---|---|---|---|---|---|"
echo "| $floor | $scene | $sound | $game | ${ratio}× | ≤ 1.03×: $verdict |"
