#!/usr/bin/env bash
# Lists the project's own C and C++ files, one a line, relative to the repository root given as
# the argument: the files git tracks, or, outside a git checkout, every such file in the source
# folders. Fixtures and fuzz inputs are data, not code.
set -euo pipefail
cd "$1"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files --cached --others --exclude-standard -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp'
else
  find kit src tests bench tools -type f \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' \
    -o -name '*.h' -o -name '*.hpp' \) 2>/dev/null
fi | grep -v -e '^tests/fixtures/' -e '^tests/fuzz/corpus/' | sort
