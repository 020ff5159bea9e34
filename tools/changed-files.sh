#!/usr/bin/env bash
# What changed on this branch, for the checks that look at changes only outside CI: prints the
# commit where the branch left its upstream (or origin's default branch, or main) on the first
# line, then every file changed since, committed or not, one a line, relative to the repository
# root. Exits 1, printing nothing, when no such commit is known (not a git checkout, no upstream).
#   tools/changed-files.sh [repository root]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1 || exit 1

base=""
for upstream in '@{upstream}' origin/HEAD main; do
  if git -C "$root" rev-parse -q --verify "$upstream^{commit}" >/dev/null 2>&1; then
    base=$(git -C "$root" merge-base HEAD "$upstream" 2>/dev/null) && break
  fi
done
[ -n "$base" ] || exit 1

echo "$base"
cd "$root"
{
  git diff --name-only "$base" --
  git ls-files --others --exclude-standard
} | sort -u
