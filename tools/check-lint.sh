#!/usr/bin/env bash
# Runs clang-tidy-14 under .clang-tidy over every project C and C++ file a build compiles, with the
# build's own flags, and fails naming each finding. The compile commands come from a configure-only
# tree inside the build folder with the benchmarks switched on, so their sources are checked too;
# a file no build compiles (such as another platform's twin) is listed as not checked.
# A file that passed is not checked again until it, a project header, .clang-tidy or the compile
# commands change: clang-tidy takes many seconds a file on a busy machine.
#   tools/check-lint.sh BUILD_DIR [repository root]      LINT_JOBS (default 2) files at a time
set -euo pipefail
root=$(cd "${2:-$(dirname "$0")/..}" && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
tidy=$(command -v clang-tidy-14 || true)
[ -n "$tidy" ] || { echo "check-lint: clang-tidy-14 is missing (apt-get install clang-tidy-14)" >&2; exit 1; }

database="$build/lint-commands"
cmake -S "$root" -B "$database" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
  -DKITTYPEN_BENCHMARKS=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null
passed="$build/lint-passed"
mkdir -p "$passed"

mapfile -t sources < <("$root/tools/project-sources.sh" "$root")
common=$(cd "$root" && {
  printf '%s\n' "${sources[@]}" | grep -E '\.(h|hpp)$' | xargs -r cat
  cat .clang-tidy
  sed "s|$database||g" "$database/compile_commands.json"
} | sha256sum | cut -d' ' -f1)

unchecked=()
pending=()
for file in "${sources[@]}"; do
  case "$file" in *.c | *.cc | *.cpp) ;; *) continue ;; esac
  if ! grep -qF "\"file\": \"$root/$file\"" "$database/compile_commands.json"; then
    unchecked+=("$file")
    continue
  fi
  key=$( (echo "$common $file"; cat "$root/$file") | sha256sum | cut -d' ' -f1)
  [ -e "$passed/$key" ] || pending+=("$file $key")
done

check_one() {
  local file=${1% *} key=${1#* }
  local findings
  if findings=$(cd "$ROOT" && "$TIDY" -p "$DATABASE" --quiet --warnings-as-errors='*' "$file" 2>&1); then
    touch "$PASSED/$key"
  else
    printf '%s\n' "$findings" | grep -v -e '^[0-9]* warnings\? generated' -e '^Suppressed ' \
      -e '^Use -header-filter' -e '^[0-9]* warnings\? and [0-9]* errors\? generated' >&2 || true
    return 1
  fi
}
export -f check_one
export ROOT="$root" TIDY="$tidy" DATABASE="$database" PASSED="$passed"

status=0
if [ ${#pending[@]} -gt 0 ]; then
  printf '%s\n' "${pending[@]}" | xargs -d '\n' -P "${LINT_JOBS:-2}" -n 1 bash -c 'check_one "$1"' _ ||
    status=1
fi
[ ${#unchecked[@]} -eq 0 ] || echo "check-lint: not compiled by this build, not checked: ${unchecked[*]}"
if [ $status -ne 0 ]; then
  echo "check-lint: clang-tidy-14 found the problems above" >&2
  exit 1
fi
echo "check-lint: clean; ${#pending[@]} files checked now, the others unchanged since they passed"
