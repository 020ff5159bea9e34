#!/usr/bin/env bash
# Runs clang-tidy-14 under .clang-tidy over the project's C and C++ files that one platform's
# build compiles, with that build's own flags, and fails naming each finding:
#   linux    everything a desktop build compiles, the tests and benchmarks too (the lint preset);
#   windows  the Windows build and its test programs, as clang sees them for mingw-w64's target,
#            with mingw-w64's C++ headers (the windows preset);
#   web      the web build and its test pages, for emscripten's target and with its sysroot (the
#            web preset).
# The compile commands come from configuring that preset inside the build folder (nothing is
# built). A file that passed is not checked again until it, a project header, .clang-tidy or the
# compile commands change: clang-tidy takes many seconds a file on a busy machine.
#   tools/check-lint.sh PLATFORM BUILD_DIR [repository root]      LINT_JOBS (default 2) at a time
set -euo pipefail
usage="usage: $0 linux|windows|web BUILD_DIR [repository root]"
[ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
platform=$1
root=$(cd "${3:-$(dirname "$0")/..}" && pwd)
mkdir -p "$2"
build=$(cd "$2" && pwd)
tidy=$(command -v clang-tidy-14 || true)
[ -n "$tidy" ] || { echo "check-lint: clang-tidy-14 is missing (apt-get install clang-tidy-14)" >&2; exit 1; }

database="$build/lint-$platform"
settings=()
case "$platform" in
  linux) preset=lint ;;
  windows) preset=windows settings=(-DBUILD_TESTING=ON) ;;
  web) preset=web settings=(-DBUILD_TESTING=ON -DKITTYPEN_WEB_OUTPUT="$database/page") ;;
  *) echo "$usage" >&2; exit 2 ;;
esac
(cd "$root" &&
  cmake --preset "$preset" -B "$database" --log-level=WARNING "${settings[@]}" >/dev/null)

# What clang needs beyond the compile commands to see a file as the platform's compiler does.
extra=()
case "$platform" in
  windows)
    # clang's mingw-w64 target finds the Windows headers but not the C++ library of Debian's
    # compiler (its version folder is named 12-posix): those folders, as the compiler lists them.
    compiler=$(grep -o -m 1 '"command": "[^ ]*g++[^ ]*' "$database/compile_commands.json" |
      cut -d'"' -f4)
    extra+=(--target=x86_64-w64-mingw32)
    while read -r folder; do
      extra+=("-isystem$folder")
    done < <("$compiler" -E -x c++ -v - </dev/null 2>&1 | sed -n '/^#include <...>/,/^End of/p' |
      grep '/include/c++')
    ;;
  web)
    # em++ adds its target, sysroot and definitions to what it hands clang; its -mllvm options are
    # for code generation.
    read -ra cflags < <(em++ --cflags)
    for ((i = 0; i < ${#cflags[@]}; i++)); do
      if [ "${cflags[i]}" = -mllvm ]; then
        i=$((i + 1))
      else
        extra+=("${cflags[i]}")
      fi
    done
    ;;
esac
extra_arguments=()
for argument in "${extra[@]}"; do
  extra_arguments+=("--extra-arg=$argument")
done

mapfile -t sources < <("$root/tools/project-sources.sh" "$root")
checked=()
for file in "${sources[@]}"; do
  case "$file" in *.c | *.cc | *.cpp) checked+=("$file") ;; esac
done
if [ ${#checked[@]} -eq 0 ]; then
  echo "check-lint: clean; no C or C++ file to check"
  exit 0
fi

passed="$build/lint-passed"
mkdir -p "$passed"

common=$(cd "$root" && {
  "$root/tools/project-sources.sh" "$root" | grep -E '\.(h|hpp)$' | xargs -r cat
  cat .clang-tidy
  echo "${extra[@]}"
  sed "s|$database||g" "$database/compile_commands.json"
} | sha256sum | cut -d' ' -f1)

unchecked=()
pending=()
for file in "${checked[@]}"; do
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
  if findings=$(cd "$ROOT" && "$TIDY" -p "$DATABASE" --quiet $EXTRA --warnings-as-errors='*' "$file" 2>&1); then
    touch "$PASSED/$key"
  else
    printf '%s\n' "$findings" | grep -v -e '^[0-9]* warnings\? generated' -e '^Suppressed ' \
      -e '^Use -header-filter' -e '^[0-9]* warnings\? and [0-9]* errors\? generated' >&2 || true
    return 1
  fi
}
export -f check_one
export ROOT="$root" TIDY="$tidy" DATABASE="$database" PASSED="$passed" EXTRA="${extra_arguments[*]}"

status=0
if [ ${#pending[@]} -gt 0 ]; then
  printf '%s\n' "${pending[@]}" | xargs -d '\n' -P "${LINT_JOBS:-2}" -n 1 bash -c 'check_one "$1"' _ ||
    status=1
fi
[ ${#unchecked[@]} -eq 0 ] || echo "check-lint: ${#unchecked[@]} files the $platform build does not compile"
if [ $status -ne 0 ]; then
  echo "check-lint: clang-tidy-14 found the problems above in the $platform build" >&2
  exit 1
fi
compiled=$((${#checked[@]} - ${#unchecked[@]}))
echo "check-lint: the $platform build is clean; ${#pending[@]} of $compiled files checked now," \
  "the others unchanged since they passed"
