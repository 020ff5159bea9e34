#!/usr/bin/env bash
# Shows that this tree's game draws, prints and sounds exactly as another commit's (main by
# default): both games play the same scripted input from the same fixed seed for FRAMES (300)
# frames, with every frame's back buffer hashed at the swap, and their sound recorded by OpenAL
# Soft's wave writer. Builds in WORK_DIR (build-compare).
#   tools/bench/compare-frames.sh [COMMIT]
# Passes when every frame's hash and every count line are equal, and the recordings are equal
# sample for sample (dither noise included) from their start to the mixing period (1024 frames)
# in which the first mew begins.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
commit=${1:-main}
frames=${FRAMES:-300}
work=${WORK_DIR:-$root/build-compare}
jobs=${JOBS:-2}
flags=(-DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF)

rm -rf "$work/base-src"
mkdir -p "$work/base-src" "$work/runs"
git -C "$root" archive "$commit" | tar -x -C "$work/base-src"
echo "compare-frames: building $commit and this tree ..." >&2
cmake -S "$work/base-src" -B "$work/base" "${flags[@]}" >/dev/null
cmake --build "$work/base" --target kittypen -j "$jobs" >/dev/null
cmake -S "$root" -B "$work/current" "${flags[@]}" -DKITTYPEN_BENCHMARKS=ON >/dev/null
cmake --build "$work/current" --target kittypen kittypen-fixedseed kittypen-framedriver \
  -j "$jobs" >/dev/null

# Plays one game: NAME BUILD; leaves NAME.hashes, NAME.out and NAME.wav in the runs folder.
play() {
  local name=$1 build=$2 runs="$work/runs"
  printf '[general]\ndrivers = wave\nsample-type = int16\nchannels = stereo\nfrequency = 44100\n[wave]\nfile = %s\n' \
    "$runs/$name.wav" >"$runs/$name.conf"
  (cd "$root" && ALSOFT_CONF="$runs/$name.conf" KITTYPEN_FRAMES=$frames KITTYPEN_INPUT_SCRIPT=1 \
    KITTYPEN_FRAME_HASHES="$runs/$name.hashes" \
    LD_PRELOAD="$work/current/bench/libkittypen-fixedseed.so:$work/current/bench/libkittypen-framedriver.so" \
    tests/support/with-xvfb.sh "$build/kittypen" >"$runs/$name.out" 2>"$runs/$name.err")
}

play base "$work/base"
play current "$work/current"
play control "$work/base"

cd "$work/runs"
status=0
hashed=$(wc -l <current.hashes)
if [ "$hashed" -ne "$frames" ] || [ "$(wc -l <base.hashes)" -ne "$frames" ]; then
  echo "compare-frames: expected $frames frames, got $(wc -l <base.hashes) and $hashed" >&2
  status=1
fi
if cmp -s base.hashes current.hashes; then
  echo "frames: all $hashed equal, every pixel (RGBA) from frame 1 on"
else
  echo "frames: first difference: $(diff base.hashes current.hashes | sed -n 2p)"
  status=1
fi
if cmp -s base.out current.out; then
  echo "count lines: all $(wc -l <current.out) equal ($(grep -vc '^0 $' current.out) of them non-zero)"
else
  echo "count lines: differ"
  status=1
fi
# Sound: the wave writer records in real time and the game restarts the mew at every update
# while a kitty is herded, so the recordings can only agree until the first restart that lands in
# a different mixing period; main played twice shows where timing alone makes them part.
python3 - base.wav current.wav control.wav <<'PYTHON' || status=1
import sys, array
def samples(path):
    data = open(path, 'rb').read()
    at = 12  # chunks after RIFF....WAVE; the wave writer's format is extensible 16-bit stereo
    while data[at:at + 4] != b'data':
        at += 8 + int.from_bytes(data[at + 4:at + 8], 'little')
    return array.array('h', data[at + 8:])
def equal_frames(a, b):
    n, i = min(len(a), len(b)), 0
    while i < n and a[i] == b[i]:
        i += 1
    return i // 2
base, current, control = (samples(path) for path in sys.argv[1:])
def first_mew(recording):
    return next((i // 2 for i, value in enumerate(recording) if abs(value) > 100), None)
mews = [first_mew(recording) for recording in (base, current)]
equal, timing = equal_frames(base, current), equal_frames(base, control)
print(f"sound: first mew at sample frame {mews[0]} and {mews[1]}; equal sample for sample for"
      f" the first {equal} frames (main against itself: {timing})")
if None in mews or equal < min(mews) // 1024 * 1024 - 1024:
    sys.exit(1)
PYTHON
exit $status
