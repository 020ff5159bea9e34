#!/usr/bin/env bash
# Fails, naming the places, when a project C or C++ file differs from what clang-format makes of it
# under .clang-format.   tools/check-format.sh [repository root]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
format=$(command -v clang-format-14 || true)
[ -n "$format" ] || { echo "check-format: clang-format-14 is missing (apt-get install clang-format-14)" >&2; exit 1; }

mapfile -t files < <("$root/tools/project-sources.sh" "$root")
cd "$root"
if ! "$format" --dry-run --Werror "${files[@]}"; then
  echo "check-format: run clang-format-14 -i on the files above" >&2
  exit 1
fi
echo "check-format: ${#files[@]} files clean"
