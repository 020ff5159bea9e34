#!/usr/bin/env bash
# Runs clang-tidy-14 under .clang-tidy over the project's C and C++ files with the build's own
# flags, and fails naming each finding. Which files:
#   - every file a build compiles when CI=true or KITTYPEN_LINT=all (CI holds the whole line);
#   - otherwise only those changed from where this branch left its upstream (or origin's default
#     branch, or main), committed or not, and the files that include a changed header; every file
#     when .clang-tidy changed or no such base is known. A fresh clone has nothing to check.
# The compile commands come from the lint preset (everything a desktop build compiles, the
# benchmarks too), configured inside the build folder; a file no build compiles (such as another
# platform's twin) is listed as not checked. A file that passed is not checked again until it, a
# project header, .clang-tidy or the compile commands change: clang-tidy takes many seconds a
# file on a busy machine.
#   tools/check-lint.sh BUILD_DIR [repository root]      LINT_JOBS (default 2) files at a time
set -euo pipefail
root=$(cd "${2:-$(dirname "$0")/..}" && pwd)
mkdir -p "$1"
build=$(cd "$1" && pwd)
tidy=$(command -v clang-tidy-14 || true)
[ -n "$tidy" ] || { echo "check-lint: clang-tidy-14 is missing (apt-get install clang-tidy-14)" >&2; exit 1; }

# The files to check, one a line: all, or what changed from the base and what includes it.
files_to_check() {
  local base changed
  if [ "${CI:-}" = true ] || [ "${KITTYPEN_LINT:-}" = all ]; then
    echo "check-lint: every file" >&2
    "$root/tools/project-sources.sh" "$root"
    return
  fi
  if ! changed=$("$root/tools/changed-files.sh" "$root"); then
    echo "check-lint: every file (no upstream to compare with)" >&2
    "$root/tools/project-sources.sh" "$root"
    return
  fi
  base=$(head -n 1 <<<"$changed")
  changed=$(tail -n +2 <<<"$changed")
  if grep -qx '.clang-tidy' <<<"$changed"; then
    echo "check-lint: every file (.clang-tidy changed since ${base:0:7})" >&2
    "$root/tools/project-sources.sh" "$root"
    return
  fi
  echo "check-lint: the files changed since ${base:0:7} (CI=true or KITTYPEN_LINT=all checks every file)" >&2
  "$root/tools/project-sources.sh" "$root" | while read -r file; do
    if grep -qx -F "$file" <<<"$changed"; then
      echo "$file"
    elif [ -n "$changed" ]; then
      # A changed header is checked through every file that includes it.
      while read -r header; do
        case "$header" in *.h | *.hpp) ;; *) continue ;; esac
        if grep -q "#include \"\(.*/\)\?${header##*/}\"" "$root/$file"; then
          echo "$file"
          break
        fi
      done <<<"$changed"
    fi
  done
}

mapfile -t sources < <(files_to_check)
checked=()
for file in "${sources[@]}"; do
  case "$file" in *.c | *.cc | *.cpp) checked+=("$file") ;; esac
done
if [ ${#checked[@]} -eq 0 ]; then
  echo "check-lint: clean; no C or C++ file to check"
  exit 0
fi

database="$build/lint-commands"
(cd "$root" && cmake --preset lint -B "$database" >/dev/null)
passed="$build/lint-passed"
mkdir -p "$passed"

common=$(cd "$root" && {
  "$root/tools/project-sources.sh" "$root" | grep -E '\.(h|hpp)$' | xargs -r cat
  cat .clang-tidy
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
echo "check-lint: clean; ${#pending[@]} of ${#checked[@]} files checked now, the others unchanged since they passed"
