#!/usr/bin/env bash
# The tests' own Wine: `start` keeps a Wine server running for the prefix $WINEPREFIX, so that
# each test's game starts in a second or two, and makes the prefix on first use (about half a
# minute); `stop` ends that server. Quiet: Wine's messages go to $WINEPREFIX.log.
#   tests/windows/wine-prefix.sh start|stop
set -euo pipefail
: "${WINEPREFIX:?}" "${KITTYPEN_WINE:?}"
server=$(dirname "$KITTYPEN_WINE")/wineserver
log=$WINEPREFIX.log
case "${1:-}" in
  start)
    mkdir -p "$WINEPREFIX"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      # wineboot returns before the prefix is finished; waiting for its server to end, before a
      # persistent one is started, waits for all of it, or the first game finds a prefix half made.
      "$KITTYPEN_WINE" wineboot --init >>"$log" 2>&1
      "$server" --wait >>"$log" 2>&1 || true
    fi
    # The server puts itself in the background; one left running for this prefix will do too.
    "$server" --persistent >>"$log" 2>&1 || true
    ;;
  stop) "$server" --kill >>"$log" 2>&1 || true ;;
  *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
