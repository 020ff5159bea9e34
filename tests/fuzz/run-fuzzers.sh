#!/usr/bin/env bash
# Runs each libFuzzer harness for a fixed time, seeded from the committed corpus. New inputs go to
# BUILD_DIR/fuzz-work; a crash stops the run and leaves its input under BUILD_DIR/fuzz-artifacts,
# to be fixed and then committed under tests/fuzz/corpus/<harness>/regressions/.
#   tests/fuzz/run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail

build="$(realpath "${1:?usage: $0 BUILD_DIR SECONDS}")"
seconds="${2:?usage: $0 BUILD_DIR SECONDS}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

for harness in pixels mp3; do
  work="$build/fuzz-work/$harness"
  artifacts="$build/fuzz-artifacts/$harness/"
  log="$build/fuzz-$harness.log"
  mkdir -p "$work" "$artifacts"
  status=0
  # Memory in use is limited to 2 GB; a single request may ask for more, as FreeImage does for
  # sizes it takes on trust, as long as it is not filled.
  "$build/tests/fuzz/${harness}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=16384 \
    -artifact_prefix="$artifacts" "$work" "$here/corpus/$harness" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 executions in \2 s/p' "$log")
  if [ "$status" -ne 0 ]; then
    tail -40 "$log" >&2
    echo "fuzz: $harness failed; the input is in $artifacts" >&2
    exit 1
  fi
  echo "fuzz: $harness: ${runs:-no summary}, no finding; corpus $(ls "$work" | wc -l) inputs"
done
