#!/usr/bin/env bash
# The package builds from debian/control alone, in a clean Debian 12 root (tools/deb-check.sh):
#   build-depends.test.sh SOURCE_DIR WORK_DIR
# Run in CI (CI=true), where making the root from Debian's archive fits in the time; elsewhere
# skipped, and `make deb-check` runs it by hand.
set -euo pipefail
if [ "${CI:-}" != true ]; then
  echo "build-depends test: skipped outside CI (make deb-check runs it)"
  exit 77
fi
exec "$1/tools/deb-check.sh" "$2"
