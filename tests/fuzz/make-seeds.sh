#!/usr/bin/env bash
# Rebuilds the fuzzers' seed corpus: small pictures in every format FreeImage reads that ImageMagick
# can write, and short MP3s (plus a WAV and an Ogg start, which must be refused). Regression inputs
# that a fuzzer once crashed on live beside the seeds under regressions/ and are kept by hand.
#   needs Debian packages: imagemagick sox lame
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
fixtures="$root/tests/fixtures/robustness"
pictures="$here/corpus/pixels/seeds"
sounds="$here/corpus/mp3/seeds"
rm -rf "$pictures" "$sounds"
mkdir -p "$pictures" "$sounds"
convert() { /usr/bin/convert "$@"; }  # another convert may come first on PATH

source="$(mktemp --suffix=.png)"
trap 'rm -f "$source"' EXIT
convert -size 8x6 gradient:'rgba(255,0,0,0.2)'-'rgba(0,0,255,1)' -strip PNG32:"$source"
for format in png bmp gif jpg tga tif pcx ppm pgm pbm ico psd xpm sgi webp; do
  convert "$source" -strip "$pictures/small.$format"
done
convert "$source" -strip PNG8:"$pictures/small-palette.png"
convert "$source" -strip -depth 16 PNG64:"$pictures/small-64.png"
convert "$source" -strip -interlace PNG PNG32:"$pictures/small-interlaced.png"
convert "$source" -strip -interlace JPEG "$pictures/small-progressive.jpg"
cp "$fixtures/pictures/grey-alpha.png" "$fixtures/pictures/grey-sixteen-bit.png" \
  "$fixtures/pictures/palette-transparent.png" "$fixtures/pictures/giant-header.png" \
  "$fixtures/pictures/giant.gif" "$fixtures/pictures/giant.sgi" "$pictures/"
for format in dds j2k jp2 mng xbm; do
  cp "$fixtures/pictures/small.$format" "$pictures/small-sized-by-decoding.$format"
done

cp "$fixtures/sounds/rate-8000-mono.mp3" "$fixtures/sounds/rate-11025-stereo.mp3" \
  "$fixtures/sounds/rate-48000-mono.mp3" "$fixtures/sounds/id3-tags.mp3" "$sounds/"
head -c 4096 "$fixtures/sounds/variable-bit-rate.mp3" >"$sounds/variable-bit-rate-start.mp3"
head -c 4096 "$fixtures/sounds/quiet-noise.wav" >"$sounds/quiet-noise-start.wav"
head -c 2048 "$fixtures/sounds/tone.ogg" >"$sounds/tone-start.ogg"

echo "wrote $(ls "$pictures" | wc -l) picture seeds and $(ls "$sounds" | wc -l) sound seeds"
