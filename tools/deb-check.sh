#!/usr/bin/env bash
# Shows that the Debian package builds from debian/control alone: a Debian 12 root made by
# debootstrap from Debian's archive (the buildd variant: the essential packages and
# build-essential, nothing else), where `apt-get build-dep` installs what Build-Depends names and
# dpkg-buildpackage builds the package from the tracked sources. Needs root, debootstrap and the
# archive; the package test (tests/package/) then checks what it holds.
#   tools/deb-check.sh WORK_DIR
# The base root is made once and kept as WORK_DIR/base.tar (older than a week, it is made again);
# every check unpacks it afresh into WORK_DIR/root, which is removed again at the end. The .deb
# and the build log are left in WORK_DIR.
set -euo pipefail

source_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mkdir -p "${1:?usage: $0 WORK_DIR}" && cd "$1" && pwd)"
suite=bookworm
fail() {
  echo "deb-check: $*" >&2
  exit 1
}
[ "$(id -u)" -eq 0 ] || fail "making a Debian root needs root"
command -v debootstrap >/dev/null || fail "needs debootstrap (apt-get install debootstrap)"

# The mirror this machine's apt uses for Debian, or Debian's own.
mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources \
  2>/dev/null | awk -v suite="$suite" '
    /^deb / && $3 == suite { print $2; exit }
    /^URIs:/ { uri = $2 }
    /^Suites:/ && (" " $0 " ") ~ (" " suite " ") && uri ~ /\/debian\/?$/ { print uri; exit }' || true)
mirror=${mirror:-http://deb.debian.org/debian}

started=$(date +%s)
base="$work/base.tar"
if [ ! -s "$base" ] || [ -n "$(find "$base" -mtime +7)" ]; then
  echo "== making a $suite root with debootstrap from $mirror"
  rm -rf "$work/base"
  debootstrap --variant=buildd "$suite" "$work/base" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log"; fail "debootstrap failed (log: $work/debootstrap.log)"; }
  tar -C "$work/base" -cf "$base.new" . && mv "$base.new" "$base"
  rm -rf "$work/base"
fi
made=$(date +%s)

root="$work/root"
trap 'rm -rf "$root"' EXIT
rm -rf "$root"
mkdir -p "$root"
tar -C "$root" -xf "$base"
cp /etc/resolv.conf "$root/etc/resolv.conf"

version="$(dpkg-parsechangelog -l "$source_root/debian/changelog" -S Version)"
sources="$root/build/kittypen-$version"
mkdir -p "$sources"
git -C "$source_root" ls-files -z --cached --others --exclude-standard |
  (cd "$source_root" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) |
  tar -xf - -C "$sources"

echo "== installing Build-Depends and building the package in a clean $suite root"
# A process and mount namespace of its own: the root's /proc goes away with the build.
if ! unshare --mount --pid --fork --mount-proc="$root/proc" chroot "$root" /bin/sh -ec "
    export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
    apt-get update -q
    apt-get build-dep -y -q --no-install-recommends /build/kittypen-$version
    cd /build/kittypen-$version
    dpkg-buildpackage -us -uc -b -j2" >"$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log"
  fail "the package did not build from debian/control alone (log: $work/build.log)"
fi

rm -f "$work"/kittypen*_"$version"_*
mv "$root"/build/kittypen*_"$version"_* "$work"/
finished=$(date +%s)
echo "deb-check: passed: $(ls "$work"/kittypen_"$version"_*.deb) built from debian/control alone in" \
  "$((finished - made)) s (making the $suite root: $((made - started)) s)"
