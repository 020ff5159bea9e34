#!/usr/bin/env bash
# Rebuilds the game's data files from the sources in tools/assets/:
#   data/kitty.png  <- tools/assets/kitty.svg   (128x128 RGBA)
#   data/ratty.png  <- tools/assets/ratty.svg   (100x60 RGBA)
#   data/mew.mp3    <- synthesised below with sox (mono, 44.1 kHz)
#   kit/web/page/kitty-192.png, kitty-512.png <- tools/assets/kitty.svg (the web page's icons)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(dirname "$here")"
src="$here/assets"
out="$root/data"

need="needs Debian packages: librsvg2-bin sox lame"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert missing; $need" >&2; exit 1; }
command -v sox >/dev/null || { echo "sox missing; $need" >&2; exit 1; }
command -v lame >/dev/null || { echo "lame missing; $need" >&2; exit 1; }

mkdir -p "$out"
rsvg-convert -w 128 -h 128 "$src/kitty.svg" -o "$out/kitty.png"
rsvg-convert -w 100 -h 60 "$src/ratty.svg" -o "$out/ratty.png"
# The page's icons: the kitty on the game's grey, inside the middle 80% that a launcher's mask
# (a circle, a rounded square) always keeps.
for size in 192 512; do
  kitty=$((size * 7 / 10))
  rsvg-convert -w "$kitty" -h "$kitty" --page-width "$size" --page-height "$size" \
    --left $(((size - kitty) / 2)) --top $(((size - kitty) / 2)) -b '#c8c8c8' \
    "$src/kitty.svg" -o "$root/kit/web/page/kitty-$size.png"
  # Sixteen colours look the same at these sizes and cost a quarter of the bytes, which every
  # first visit loads: the service worker keeps them for offline play.
  /usr/bin/convert "$root/kit/web/page/kitty-$size.png" -strip -colors 16 \
    "PNG8:$root/kit/web/page/kitty-$size.png"
done

# The mew: a buzzy sawtooth that glides up (mi-) then down (-aow), shaped by
# a couple of formant-ish boosts, faded in quickly and out slowly, then
# normalised to -3 dBFS.
tmp="$(mktemp --suffix=.wav)"
trap 'rm -f "$tmp"' EXIT
sox -R -n -r 44100 -c 1 -b 16 "$tmp" \
  synth 0.5 sawtooth 700 gain -14 \
  bend -f 64 -o 16 0.02,780,0.14 0.02,-1150,0.30 \
  highpass 350 equalizer 900 1.2q +6 equalizer 2700 2q +3 lowpass 4000 \
  fade q 0.05 0.5 0.26 gain -n -3
# lame records its encoder delay in the file, so the decoder drops that silence: restarted every
# frame while a kitty is herded, the mew must be heard within its first 16 ms.
lame --silent --noreplaygain -b 128 "$tmp" "$out/mew.mp3"

echo "wrote $out/kitty.png $out/ratty.png $out/mew.mp3 and the page icons in kit/web/page/"
