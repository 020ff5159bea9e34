#!/usr/bin/env bash
# Measures the game against the floor program on a private Xvfb and prints the tables at the end;
# they are kept in BUILD_DIR/bench-results.md too. `make bench` builds BUILD_DIR and runs this.
#   tools/bench/run.sh BUILD_DIR
# BENCH_SECONDS (10) is how long each whole-program run plays; BENCH_ROUNDS (5) how many times
# the game and the floors are alternated; CALLGRIND_FRAMES (300) how many frames each program
# draws under callgrind.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if [ "${1:-}" != --on-display ]; then
  exec "$root/tests/support/with-xvfb.sh" "${BASH_SOURCE[0]}" --on-display "$@"
fi
build_dir=$(cd "${2:?usage: $0 BUILD_DIR}" && pwd)
seconds=${BENCH_SECONDS:-10}
rounds=${BENCH_ROUNDS:-5}
results="$build_dir/bench-results.md"

cd "$root"  # the game and the benchmarks find data/ here
export ALSOFT_DRIVERS=null  # a silent sound device, so the mew is mixed as on a real one

load() { cut -d' ' -f1-3 /proc/loadavg; }
load_before=$(load)
if awk -v load="${load_before%% *}" 'BEGIN { exit !(load > 1.5) }'; then
  echo "bench: the load average is $load_before; figures taken now are noisy" >&2
fi

tables=$(mktemp)
trap 'rm -f "$tables"' EXIT

"$root/tools/bench/callgrind.sh" --on-display "$build_dir" >>"$tables"
echo >>"$tables"
echo "bench: whole programs, $rounds rounds of $seconds s ..." >&2
"$build_dir/bench/kittypen-probe" compare "$seconds" "$rounds" "$build_dir/kittypen" \
  "$build_dir/bench/kittypen-floor" "$build_dir/bench/kittypen-scene-floor" >>"$tables"
echo >>"$tables"
echo "bench: benchmarks ..." >&2
"$build_dir/bench/kittypen-benchmarks" >>"$tables"
echo >>"$tables"
echo "bench: picture loading ..." >&2
"$build_dir/bench/kittypen-picture-benchmarks" --benchmark_min_time=0.5 2>/dev/null >>"$tables"
echo >>"$tables"
echo "bench: remembered loads and the sound budget ..." >&2
"$build_dir/bench/kittypen-remembered-loads" 2>/dev/null >>"$tables"
echo >>"$tables"
echo "bench: drag storm ..." >&2
"$build_dir/bench/kittypen-probe" storm "$build_dir/kittypen" >>"$tables"
echo >>"$tables"
echo "bench: start-up, and with a picture the decoder cannot finish ..." >&2
"$root/tools/bench/startup.sh" --on-display "$build_dir" >>"$tables"

{
  echo "Taken $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores of" \
    "$(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -n1), under Xvfb;" \
    "load average $load_before before, $(load) after."
  echo
  cat "$tables"
} >"$results"
echo
cat "$results"
