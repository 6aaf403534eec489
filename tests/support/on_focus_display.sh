#!/usr/bin/env bash
# Runs a test program on the display kept for the tests that need the keyboard focus and the
# pointer to themselves: a second X server with a Wine prefix and server of its own, which the
# test script starts beside the shared ones. Windows of the other test programs can then neither
# take the focus nor stand under the pointer of these, and the two groups run at the same time.
# Outside the test script (no second display named) the program runs as it is.
set -euo pipefail
if [ -n "${QUINTESSA_FOCUS_DISPLAY:-}" ]; then
  export DISPLAY=$QUINTESSA_FOCUS_DISPLAY
  export WINEPREFIX=$QUINTESSA_FOCUS_PREFIX
fi
exec "$@"
