#!/usr/bin/env bash
# Installs the Debian packages that kittypen needs and are missing, so a second run starts at once.
#   tools/install-deps.sh run    what building and playing the game needs
#   tools/install-deps.sh test   that, plus what the tests need (Xvfb, xdotool, GoogleTest, ...)
set -euo pipefail

run_packages=(
  g++ cmake make pkg-config
  freeglut3-dev libglu1-mesa-dev libgl-dev libx11-dev
  libfreeimage-dev libopenal-dev libmpg123-dev
)
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils libxtst-dev libxdamage-dev valgrind
)

case "${1:-run}" in
  run) wanted=("${run_packages[@]}") ;;
  test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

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
