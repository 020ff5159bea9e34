#!/usr/bin/env bash
# The package builds from debian/control alone, in a clean Debian 12 root (tools/deb-check.sh):
#   build-depends.test.sh SOURCE_DIR WORK_DIR
# Making the root needs root and Debian's archive; without root the test is skipped, as the
# package test is, and `make deb-check` runs it by hand.
set -euo pipefail
if [ "$(id -u)" -ne 0 ]; then
  echo "build-depends test: skipped, making a Debian root needs root"
  exit 77
fi
exec "$1/tools/deb-check.sh" "$2"
