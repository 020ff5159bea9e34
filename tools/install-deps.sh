#!/usr/bin/env bash
# Installs the Debian packages that kittypen needs and are missing, so a second run starts at once.
#   tools/install-deps.sh run    what building and playing the game needs
#   tools/install-deps.sh web    what building the game as a web page needs (emscripten)
#   tools/install-deps.sh deb    what `run` needs, plus what building the Debian package needs
#   tools/install-deps.sh windows  what building the Windows zip needs (mingw-w64)
#   tools/install-deps.sh test   the game, plus what the tests need (Xvfb, xdotool, GoogleTest,
#                                emscripten and Chromium with the Node modules that drive it,
#                                the Debian packaging tools, ...)
set -euo pipefail

run_packages=(
  g++ cmake make pkg-config
  freeglut3-dev libglu1-mesa-dev libgl-dev libx11-dev
  libfreeimage-dev libopenal-dev libasound2-dev libmpg123-dev
)
web_packages=(
  emscripten cmake make nodejs
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils libxtst-dev libxdamage-dev
  emscripten chromium nodejs imagemagick
  clang-format-14 clang-tidy-14 valgrind
  g++-mingw-w64-x86-64-posix wine64
)
windows_packages=(g++-mingw-w64-x86-64-posix cmake make)
deb_packages=(debhelper dpkg-dev librsvg2-bin lintian)
deb_test_packages=(desktop-file-utils appstream imagemagick man-db)

mode=${1:-run}
case "$mode" in
  run) wanted=("${run_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  windows) wanted=("${windows_packages[@]}") ;;
  deb) wanted=("${run_packages[@]}" "${deb_packages[@]}") ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}" "${deb_packages[@]}" "${deb_test_packages[@]}") ;;
  *) echo "usage: $0 run|web|windows|deb|test" >&2; exit 2 ;;
esac

# The browser tests' Node modules, as pinned in their lock file; again only when that changed.
install_node_modules() {
  local folder
  folder="$(dirname "$0")/../tests/web"
  # npm records what it installed in node_modules/.package-lock.json.
  if [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
# Some builds of nodejs bring npm with them; Debian's own comes as a package of its own.
if [ "$mode" = test ] && ! command -v npm >/dev/null; then
  missing+=(npm)
fi
if [ ${#missing[@]} -eq 0 ]; then
  [ "$mode" = test ] && install_node_modules
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "kittypen needs these Debian packages; install them as root: apt-get install ${missing[*]}" >&2
  exit 1
fi

echo "Installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
[ "$mode" = test ] && install_node_modules
exit 0
