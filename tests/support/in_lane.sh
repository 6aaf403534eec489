#!/usr/bin/env bash
# Runs a test program in the lane CTest gave it. The test script splits the machine's processors
# into lanes, each with its processors, its X server and its Wine prefix and server; a program
# is held to its lane's processors, so that its many round trips to the Wine server and the X
# server wake a process on the same processor instead of another one (which costs about twice
# the processor time on a virtual machine). Outside the test script (no lane given) the program
# runs as it is.
set -euo pipefail
group=${CTEST_RESOURCE_GROUP_0_LANE:-}
if [ -n "$group" ] && [ -n "${QUINTESSA_LANES:-}" ]; then
  id=${group#id:}
  id=${id%%,*}
  # shellcheck source=/dev/null
  . "$QUINTESSA_LANES/lane-$id.env"  # lane_cpus, DISPLAY, WINEPREFIX
  export DISPLAY WINEPREFIX
  exec taskset -c "$lane_cpus" "$@"
fi
exec "$@"
