#!/usr/bin/env bash
# Start-up to the first frame on a private Xvfb: the game with the shipped data beside the scene
# floor with OpenAL (goal: level, at most 1.05 times), then the game whose kitty is a picture the
# decoder cannot finish, against one deadline (3 s) and a normal start (goal: at most 1). Both
# from one run, the programs alternated. `make bench` builds BUILD_DIR.
#   tools/bench/startup.sh BUILD_DIR      BENCH_ROUNDS (9): runs of each program
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ "${1:-}" != --on-display ]; then
  exec "$root/tests/support/with-xvfb.sh" "${BASH_SOURCE[0]}" --on-display "$@"
fi
build_dir=$(cd "${2:?usage: $0 BUILD_DIR}" && pwd)
rounds=${BENCH_ROUNDS:-9}
deadline_ms=3000
export ALSOFT_DRIVERS=null

slow=$(mktemp -d)
trap 'rm -rf "$slow"' EXIT
cp -r "$root/data" "$slow/"
"$build_dir/bench/kittypen-slow-picture" "$slow/data/kitty.png"
# The slow game runs from its own folder through a launcher, so that one probe alternates all.
printf '#!/bin/sh\ncd "%s" && exec "%s"\n' "$slow" "$build_dir/kittypen" >"$slow/slow-game"
chmod +x "$slow/slow-game"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
table=$(cd "$root" && "$build_dir/bench/kittypen-probe" startup "$rounds" \
  "$build_dir/bench/kittypen-scene-floor --with-sound" "$build_dir/kittypen" "$slow/slow-game")
echo "$table"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "$table" | awk -F'|' -v deadline="$deadline_ms" '
  NR == 3 { floor = $3 + 0 }
  NR == 4 { game = $3 + 0 }
  NR == 5 { slow = $3 + 0 }
  END {
    printf "game / scene floor: %.3f (goal <= 1.05)\n", game / floor
    printf "slow picture / (deadline + game): %.3f (goal <= 1; %.0f ms against %.0f ms)\n",
      slow / (deadline + game), slow, deadline + game
  }'
