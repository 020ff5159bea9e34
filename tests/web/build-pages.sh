#!/usr/bin/env bash
# Builds the web pages the browser tests play: tests/web/build-pages.sh SOURCE BUILD WERROR
# (pages land in BUILD/pages: game/ and one folder per spoiled-data case).
set -euo pipefail
source=$1 build=$2 werror=$3
# emscripten runs its tools under Node, which must find Debian's Node modules.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=ON \
  -DKITTYPEN_WERROR="$werror" -DKITTYPEN_WEB_OUTPUT="$build/pages/game" >/dev/null
cmake --build "$build" -j 2
