#!/usr/bin/env bash
# The Windows game as the tests start it: $KITTYPEN_WINDOWS_GAME under Wine, in the current
# folder, with its standard streams and exit status passed through.
set -euo pipefail
exec "$KITTYPEN_WINE" "$KITTYPEN_WINDOWS_GAME" "$@"
