#!/usr/bin/env bash
# The Windows build under Wine beside the Linux build, on one private Xvfb, alternated: the zip's
# size, the time from start to the first frame on screen (the count box's colour in the window,
# looked for every few tenths of a second), and the processor time per second of play (the game's
# process, and under Wine also the Wine server's share). Then, on each platform, two loads at their
# worst: start-up when the kitty is a picture the decoder cannot finish (goal: at most one deadline
# more than a normal start), and the processor time of a drag storm when the kitty is a picture at
# the pixel budget, against the shipped kitty (each motion makes a kitty, which loads the picture).
# Last, a drag motion's load of that picture alone (kittypen-picture-loads, the Windows build's
# benchmark). Prints a table, kept in WINDOWS_BUILD_DIR/bench-windows.md too. `make bench-windows` builds both
# and runs this.
#   tools/bench/windows.sh LINUX_BUILD_DIR WINDOWS_BUILD_DIR   (LINUX_BUILD_DIR with bench/)
# BENCH_SECONDS (10) is how long each run plays; BENCH_ROUNDS (3) how many times the two alternate.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ "${1:-}" != --on-display ]; then
  exec "$root/tests/support/with-xvfb.sh" "${BASH_SOURCE[0]}" --on-display "$@"
fi
linux_build=$(cd "${2:?usage: $0 LINUX_BUILD_DIR WINDOWS_BUILD_DIR}" && pwd)
windows_build=$(cd "${3:?usage: $0 LINUX_BUILD_DIR WINDOWS_BUILD_DIR}" && pwd)
seconds=${BENCH_SECONDS:-10}
rounds=${BENCH_ROUNDS:-3}
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver
ticks=$(getconf CLK_TCK)

work=$(mktemp -d)
trap '"$server" --kill 2>/dev/null || true; rm -rf "$work"' EXIT
export WINEPREFIX=$windows_build/bench-wine WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
export ALSOFT_DRIVERS=null ALSA_CONFIG_PATH=$root/tests/windows/silent-alsa.conf
(cd "$work" && cmake -E tar xf "$windows_build/kittypen-windows.zip")
deadline_ms=3000
# The same game beside data of its own: a kitty the decoder cannot finish, and one at the budget.
for variant in slow budget; do
  mkdir -p "$work/$variant"
  cp -r "$work/kittypen/." "$work/$variant/"
done
"$linux_build/bench/kittypen-slow-picture" "$work/slow/data/kitty.png"
"$root/tools/bench/budget-picture.py" "$work/budget/data/kitty.png"
mkdir -p "$WINEPREFIX"
"$server" --persistent
[ -f "$WINEPREFIX/system.reg" ] || "$wine" wineboot --init >/dev/null 2>&1

# Processor ticks (user + system) a process has used so far.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }
now_ms() { date +%s%3N; }

# Whether the game's window shows a drawn frame: the count box's dark olive at (10, 10).
frame_shown() {
  local window
  window=$(xwininfo -root -children | awk '/ 1024x764\+/ { print $1; exit }')
  [ -n "$window" ] &&
    /usr/bin/import -window "$window" -crop 1x1+10+10 -depth 8 txt:- 2>/dev/null | grep -q '#282800'
}

# Plays one run in the folder holding data/: prints "START_MS GAME_TICKS SERVER_TICKS", the
# server's ticks only for a run under Wine.
play() {
  local folder=$1 server_pid="" server_before=0 started first
  shift
  if [ "$1" = "$wine" ]; then
    server_pid=$(pgrep -n -x wineserver64 || pgrep -n -x wineserver || echo "")
    [ -n "$server_pid" ] && server_before=$(cpu_ticks "$server_pid")
  fi
  started=$(now_ms)
  (cd "$folder" && exec "$@" >/dev/null 2>&1) &
  local pid=$!
  until frame_shown; do sleep 0.05; done
  first=$(($(now_ms) - started))
  local game_before
  game_before=$(cpu_ticks "$pid")
  if [ -n "${DRAG:-}" ]; then drag_storm; else sleep "$seconds"; fi
  local game_ticks=$(($(cpu_ticks "$pid") - game_before)) server_ticks=0
  [ -n "$server_pid" ] && server_ticks=$(($(cpu_ticks "$server_pid") - server_before))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$first $game_ticks $server_ticks"
}

# Holds the button down and sweeps the window for $seconds seconds, a motion every 10 ms.
drag_storm() {
  local end=$(($(now_ms) + seconds * 1000)) step=0
  xdotool mousemove 100 300 mousedown 1
  while [ "$(now_ms)" -lt "$end" ]; do
    xdotool mousemove $((100 + (step % 80) * 10)) $((300 + (step % 7) * 20)) sleep 0.01
    step=$((step + 1))
  done
  xdotool mouseup 1
}

# A first run makes Wine's prefix ready; it is not counted.
play "$work/kittypen" "$wine" "$work/kittypen/kittypen.exe" >/dev/null
for round in $(seq "$rounds"); do
  echo "bench: round $round of $rounds ..." >&2
  echo "linux $(play "$root" "$linux_build/kittypen")" >>"$work/runs"
  echo "wine $(play "$work/kittypen" "$wine" "$work/kittypen/kittypen.exe")" >>"$work/runs"
  echo "linux $(play "$work/slow" "$linux_build/kittypen")" >>"$work/slow-runs"
  echo "wine $(play "$work/slow" "$wine" "$work/slow/kittypen.exe")" >>"$work/slow-runs"
  for variant in kittypen budget; do
    echo "linux $variant $(DRAG=1 play "$work/$variant" "$linux_build/kittypen")" >>"$work/drag-runs"
    echo "wine $variant $(DRAG=1 play "$work/$variant" "$wine" "$work/$variant/kittypen.exe")" \
      >>"$work/drag-runs"
  done
done

zip_bytes=$(stat -c %s "$windows_build/kittypen-windows.zip")
{
  echo "Taken $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores, under Xvfb; $rounds rounds of" \
    "$seconds s; load average $(cut -d' ' -f1-3 /proc/loadavg) at the end."
  echo
  echo "kittypen-windows.zip: $zip_bytes bytes, $(awk -v b="$zip_bytes" 'BEGIN { printf "%.2f", b / 2000000 }') of the 2 MB target."
  echo
  awk -v seconds="$seconds" -v ticks="$ticks" '
    { first[$1] += $2; game[$1] += $3; server[$1] += $4; n[$1]++ }
    END {
      print "| build | start to first frame (ms) | game CPU per second of play | Wine server CPU |"
      print "|---|---|---|---|"
      for (b in n) printf "| %s | %.0f | %.1f%% | %.1f%% |\n", b, first[b] / n[b],
        100 * game[b] / n[b] / ticks / seconds, 100 * server[b] / n[b] / ticks / seconds
      printf "\nUnder Wine over Linux: start %.2f times, CPU (game and server) %.2f times.\n",
        first["wine"] / first["linux"], (game["wine"] + server["wine"]) / game["linux"]
    }' "$work/runs"
  echo
  awk -v deadline="$deadline_ms" '
    FNR == NR { first[$1] += $2; n[$1]++; next }
    { slow[$1] += $2; m[$1]++ }
    END {
      print "| build | start with a picture the decoder cannot finish (ms) | against deadline + normal start |"
      print "|---|---|---|"
      for (b in m) printf "| %s | %.0f | %.3f (goal <= 1) |\n", b, slow[b] / m[b],
        slow[b] / m[b] / (deadline + first[b] / n[b])
    }' "$work/runs" "$work/slow-runs"
  echo
  awk -v seconds="$seconds" -v ticks="$ticks" '
    { cpu[$1, $2] += $4 + $5; n[$1, $2]++; builds[$1] = 1 }
    END {
      print "| build | drag storm CPU per second, shipped kitty | at the pixel budget | budget / shipped |"
      print "|---|---|---|---|"
      for (b in builds) {
        shipped = cpu[b, "kittypen"] / n[b, "kittypen"] / ticks / seconds
        budget = cpu[b, "budget"] / n[b, "budget"] / ticks / seconds
        printf "| %s | %.1f%% | %.1f%% | %.2f |\n", b, 100 * shipped, 100 * budget, budget / shipped
      }
    }' "$work/drag-runs"
  echo
  echo "Each run: build, data, start (ms), game ticks, Wine server ticks:"
  sed 's/^/    /' "$work/drag-runs"
  echo
  echo "One drag motion's load of the budget picture under Wine (kittypen-picture-loads):"
  echo
  (cd "$work" && "$wine" "$windows_build/bench/windows/kittypen-picture-loads.exe" \
    "Z:$work/budget/data/kitty.png" 20)
} | tee "$windows_build/bench-windows.md"
