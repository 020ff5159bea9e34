#!/usr/bin/env bash
# Configures one of the project's presets into a folder of its own and builds it with every core,
# for a suite that plays another platform's build (cmake/kittypen.cmake, kittypen_suite_build):
#   tests/support/build-preset.sh SOURCE PRESET FOLDER [CMAKE CACHE SETTINGS...]
set -euo pipefail
source=$1 preset=$2 folder=$3
shift 3
cd "$source"
cmake --preset "$preset" -B "$folder" --log-level=WARNING "$@" >/dev/null
cmake --build "$folder" --parallel "$(nproc)"
