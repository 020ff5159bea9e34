#!/usr/bin/env bash
# Installs the Debian packages that kittypen needs and are missing, so a second run starts at once.
# What the game needs to build is one list, Build-Depends in debian/control (the package builds
# from it alone: `make deb-check`); this script installs it with `apt-get build-dep` on the source
# tree, with build-essential, which Debian takes for granted there. The tools below come on top.
#   tools/install-deps.sh build  what building and playing the game (and its package) needs
#   tools/install-deps.sh web    what building the game as a web page needs (emscripten)
#   tools/install-deps.sh windows  what building the Windows zip needs (mingw-w64)
#   tools/install-deps.sh test   build and web, plus what the tests need (below), and the Node
#                                modules that drive Chromium, as pinned in tests/web
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

web_packages=(emscripten node-terser nodejs cmake make)
# The tests' tools: GoogleTest and Google Benchmark, Xvfb and the X tools that drive and read the
# game's window, Chromium for the web pages, the style checkers, valgrind, and what checks
# the package (lintian, the desktop-entry and AppStream validators, man, and debootstrap for the
# clean root that CI builds it in).
test_packages=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xdotool x11-utils libxtst-dev libxdamage-dev imagemagick
  chromium
  clang-format-14 clang-tidy-14 valgrind
  lintian desktop-file-utils appstream man-db debootstrap
  g++-mingw-w64-x86-64-posix wine64 python3-pefile
)
# The programs' icon is drawn from the kitty drawing at build time.
windows_packages=(g++-mingw-w64-x86-64-posix cmake make librsvg2-bin python3)

mode=${1:-build}
case "$mode" in
  build | web | windows | test) ;;
  *) echo "usage: $0 build|web|windows|test" >&2; exit 2 ;;
esac

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  as_root=(false)
fi
export DEBIAN_FRONTEND=noninteractive
apt_updated=false
# Runs apt-get as root with these arguments (quiet, no recommends), after one update per run;
# without root, says what to run instead (`what`) and stops.
as_root_apt() {
  local what=$1
  shift
  if [ "${as_root[0]:-}" = false ]; then
    echo "kittypen needs $what; install them as root: apt-get $*" >&2
    exit 1
  fi
  if [ "$apt_updated" = false ]; then
    "${as_root[@]}" apt-get update -qq
    apt_updated=true
  fi
  "${as_root[@]}" apt-get "$@" -y -qq --no-install-recommends >/dev/null
}

apt_install() {
  echo "Installing $*"
  as_root_apt "these Debian packages" install "$@"
}

missing_of() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      echo "$package"
  done
}

install_build_dependencies() {
  mapfile -t missing < <(missing_of build-essential dpkg-dev make)
  [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
  # dpkg-checkbuilddeps answers at once when everything is there; apt reads the same list.
  if ! dpkg-checkbuilddeps "$root/debian/control" 2>/dev/null; then
    echo "Installing the build dependencies in debian/control"
    as_root_apt "its build dependencies" build-dep "$root"
  fi
}

# The browser tests' Node modules, as pinned in their lock file; again only when that changed.
install_node_modules() {
  local folder="$root/tests/web"
  # npm records what it installed in node_modules/.package-lock.json.
  if [ "$folder/package-lock.json" -nt "$folder/node_modules/.package-lock.json" ]; then
    (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

case "$mode" in
  build) install_build_dependencies ;;
  web | windows)
    packages_of_mode="${mode}_packages[@]"
    mapfile -t missing < <(missing_of "${!packages_of_mode}")
    [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
    ;;
  test)
    install_build_dependencies
    mapfile -t missing < <(missing_of "${web_packages[@]}" "${test_packages[@]}")
    # Some builds of nodejs bring npm with them; Debian's own comes as a package of its own.
    command -v npm >/dev/null || missing+=(npm)
    [ ${#missing[@]} -eq 0 ] || apt_install "${missing[@]}"
    install_node_modules
    ;;
esac
