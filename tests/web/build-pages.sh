#!/usr/bin/env bash
# Builds the web pages the browser tests play: tests/web/build-pages.sh SOURCE BUILD [WERROR]
# (pages land in BUILD/pages: game/ and one folder per spoiled-data case), with the web-test
# preset's settings in BUILD and the warnings setting of the build that runs the tests.
set -euo pipefail
source=$1 build=$2 werror=${3:-}
cd "$source"
# emscripten runs its tools under Node, which must find Debian's Node modules; the preset says so
# for its own build folder, and this one is elsewhere.
export NODE_PATH=/usr/share/nodejs
cmake --preset web-test -B "$build" -DKITTYPEN_WERROR="$werror" \
  -DKITTYPEN_WEB_OUTPUT="$build/pages/game" >/dev/null
cmake --build "$build" -j "$(nproc)"
