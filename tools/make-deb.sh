#!/usr/bin/env bash
# Builds the Debian package with debhelper into a folder of its own (default build-deb/):
#   tools/make-deb.sh [OUTPUT_DIR]
# dpkg-buildpackage writes its results beside the source folder and its work files inside it, so
# it runs on a copy of the sources under OUTPUT_DIR; the work tree stays clean and only the .deb,
# .changes and .buildinfo files are kept.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
out="$(mkdir -p "${1:-$root/build-deb}" && cd "${1:-$root/build-deb}" && pwd)"
version="$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)"
work="$out/work"
sources="$work/kittypen-$version"

rm -rf "$work"
mkdir -p "$sources"
# Tracked and new files, as git sees them: no build folders, no stale copies of this one.
git -C "$root" ls-files -z --cached --others --exclude-standard |
  (cd "$root" && tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) |
  tar -xf - -C "$sources"

(cd "$sources" && dpkg-buildpackage -us -uc -b -j"${JOBS:-2}")

rm -f "$out"/kittypen*_*
mv "$work"/kittypen*_"$version"_* "$out"/
rm -rf "$work"
ls "$out"/kittypen_"$version"_*.deb
