#!/usr/bin/env bash
# Checks what a kittypen .deb holds, without installing it:
#   check-contents.sh PACKAGE.deb EXTRACT_DIR
# the games layout (required files present, nothing outside the expected folders), the desktop
# entry, the AppStream metainfo, the manual page and the icons.
set -euo pipefail

deb=$1
root=$2

fail() {
  echo "package contents: $*" >&2
  exit 1
}

rm -rf "$root"
mkdir -p "$root"
dpkg-deb -x "$deb" "$root"

# Files and links, as paths below /: the folders themselves follow from them.
mapfile -t files < <(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print substr($6, 3)}')

for file in "${files[@]}"; do
  case "$file" in
    usr/games/kittypen | usr/lib/games/kittypen/* | usr/share/games/kittypen/data/* | \
      usr/share/applications/kittypen.desktop | usr/share/metainfo/*.kittypen.metainfo.xml | \
      usr/share/icons/hicolor/scalable/apps/kittypen.svg | \
      usr/share/icons/hicolor/128x128/apps/kittypen.png | usr/share/man/man6/kittypen.6.gz | \
      usr/share/doc/kittypen/*) ;;
    *) fail "$file lies outside the folders the package may use" ;;
  esac
done

for file in usr/games/kittypen usr/lib/games/kittypen/kittypen; do
  [[ -f $root/$file && -x $root/$file ]] || fail "no executable $file"
done
for file in usr/share/games/kittypen/data/kitty.png usr/share/games/kittypen/data/ratty.png \
  usr/share/games/kittypen/data/mew.mp3 usr/share/applications/kittypen.desktop \
  usr/share/icons/hicolor/scalable/apps/kittypen.svg \
  usr/share/icons/hicolor/128x128/apps/kittypen.png usr/share/man/man6/kittypen.6.gz \
  usr/share/doc/kittypen/copyright; do
  [ -s "$root/$file" ] || fail "no $file"
done
metainfo=("$root"/usr/share/metainfo/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -s ${metainfo[0]} ]] || fail "not exactly one metainfo file"

# desktop-file-validate reports warnings and hints with a successful status: any report fails.
report=$(desktop-file-validate "$root/usr/share/applications/kittypen.desktop" 2>&1) ||
  fail "desktop entry: $report"
[ -z "$report" ] || fail "desktop entry: $report"
grep -qx 'Categories=Game;.*' "$root/usr/share/applications/kittypen.desktop" ||
  fail "the desktop entry is not in the Game category"
# The entry's command is the launcher the package puts on PATH, told that a menu started it so
# that the count lines stay out of the session's log; a taskbar finds the window by its class.
grep -qx 'Exec=kittypen --from-menu' "$root/usr/share/applications/kittypen.desktop" ||
  fail "the desktop entry does not start kittypen from the menu"
grep -qx 'StartupWMClass=kittypen' "$root/usr/share/applications/kittypen.desktop" ||
  fail "the desktop entry does not name the window's class"
appstreamcli validate --no-net "${metainfo[0]}" || fail "the metainfo does not validate"

warnings=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/kittypen.6.gz" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man warns: $warnings"

size=$(/usr/bin/identify -format '%wx%h' "$root/usr/share/icons/hicolor/128x128/apps/kittypen.png")
[ "$size" = 128x128 ] || fail "the 128x128 icon is $size"

echo "package contents: ${#files[@]} files in the games layout"
