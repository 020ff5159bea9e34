#!/usr/bin/env bash
# The Debian package end to end:
#   package.test.sh SOURCE_DIR WORK_DIR
# builds it, checks it with lintian, the desktop-entry and AppStream validators and man, checks
# its file list against the games layout, installs it, plays the installed game from a folder
# without data/ under a private Xvfb, removes it and checks that nothing is left. Whatever
# happens, the packages this test installed are purged again at the end.
set -euo pipefail

source_dir=$1
work=$2
apt_options=(-y -q -o DPkg::Lock::Timeout=600)

fail() {
  echo "package test: $*" >&2
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  echo "package test: skipped, installing a package needs root"
  exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' kittypen 2>/dev/null | grep -qv '^not-installed$'; then
  echo "package test: skipped, kittypen is installed on this machine and is left alone"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"

echo "== building the package"
JOBS=2 "$source_dir/tools/make-deb.sh" "$work/deb" >"$work/build.log" 2>&1 ||
  { tail -n 40 "$work/build.log"; fail "the package did not build (log: $work/build.log)"; }
version=$(dpkg-parsechangelog -l "$source_dir/debian/changelog" -S Version)
deb="$work/deb/kittypen_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb"

echo "== lintian"
lintian --fail-on error,warning "$work/deb/kittypen_${version}_amd64.changes" ||
  fail "lintian found errors or warnings"

echo "== what the package holds"
"$source_dir/tests/package/check-contents.sh" "$deb" "$work/contents"

installed_by_us=()
cleanup() {
  local leftovers=()
  for package in "${installed_by_us[@]}"; do
    if dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qv '^not-installed$'; then
      leftovers+=("$package")
    fi
  done
  if [ ${#leftovers[@]} -gt 0 ]; then
    echo "== purging ${leftovers[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get purge "${apt_options[@]}" "${leftovers[@]}" >/dev/null
  fi
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

echo "== installing"
# Exactly what apt is going to install, kittypen and any dependency new to this machine, so the
# clean-up removes those and nothing else.
mapfile -t installed_by_us < <(apt-get install -s "${apt_options[@]}" "$deb" | awk '/^Inst /{print $2}')
[ ${#installed_by_us[@]} -gt 0 ] || fail "apt plans to install nothing from $deb"
DEBIAN_FRONTEND=noninteractive apt-get install "${apt_options[@]}" "$deb" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "apt-get install failed"; }

echo "== playing the installed game"
mkdir -p "$work/elsewhere"
(cd "$work/elsewhere" &&
  "$source_dir/tests/support/with-xvfb.sh" "$source_dir/tests/package/play-installed.sh" "$work/play")

echo "== removing"
DEBIAN_FRONTEND=noninteractive apt-get remove "${apt_options[@]}" kittypen >"$work/remove.log" 2>&1 ||
  { cat "$work/remove.log"; fail "apt-get remove failed"; }
status=$(dpkg-query -W -f='${db:Status-Status}' kittypen 2>/dev/null || true)
[ -z "$status" ] || [ "$status" = not-installed ] ||
  fail "after apt remove kittypen is still known to dpkg as '$status'"
for path in /usr/games/kittypen /usr/lib/games/kittypen /usr/share/games/kittypen \
  /usr/share/applications/kittypen.desktop /usr/share/doc/kittypen \
  /usr/share/icons/hicolor/scalable/apps/kittypen.svg /usr/share/icons/hicolor/128x128/apps/kittypen.png \
  /usr/share/man/man6/kittypen.6.gz; do
  [ ! -e "$path" ] || fail "$path is left behind after apt remove"
done
compgen -G '/usr/share/metainfo/*kittypen*' >/dev/null && fail "the metainfo is left behind"

echo "package test: passed"
