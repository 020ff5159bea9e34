#!/usr/bin/env bash
# Unzips the Windows zip into an empty folder, as a player would: nothing of an earlier run stays.
#   tests/windows/unzip-fresh.sh ZIP FOLDER
set -euo pipefail
rm -rf "$2"
mkdir -p "$2"
cd "$2"
cmake -E tar xf "$1"
