#!/usr/bin/env bash
# Runs a GoogleTest program built for another platform through what runs it here (Wine, node), in
# a folder of its own. It passes when the program ends with status 0 and has written its results:
# a program that a test ends part way, even with status 0, fails.
#   tests/support/run-unit-program.sh RUNNER... PROGRAM
set -euo pipefail
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"
# Through a file: what the runner starts on the side (Wine's desktop process) may keep the streams
# it was given open long after the program has ended.
status=0
"$@" --gtest_output=xml:results.xml >output.txt 2>&1 </dev/null || status=$?
cat output.txt
if [ "$status" -ne 0 ]; then exit "$status"; fi
if [ ! -s results.xml ]; then
  echo "the program ended before its tests had all run: it wrote no results" >&2
  exit 1
fi
