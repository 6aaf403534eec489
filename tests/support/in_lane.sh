#!/usr/bin/env bash
# Runs a test program in the lane CTest gave it. The test script splits the machine's processors
# into lanes, each with its processors, its X server and its Wine prefix and server; a program
# is held to its lane's processors, so that its many round trips to the Wine server and the X
# server wake a process on the same processor instead of another one (which costs about twice
# the processor time on a virtual machine). The focus display is a lane of its own, held to no
# processor, for the tests that need the keyboard focus and the pointer to themselves: windows
# of the other programs can neither take the focus nor stand under the pointer there. Outside
# the test script (no lane given) the program runs as it is.
set -euo pipefail
# --entry NAME: the CTest entry, under whose name the program's running time is recorded for the
# test script's report (when did the program end, against when CTest saw the entry end).
entry=""
if [ "${1:-}" = --entry ]; then
  entry=$2
  shift 2
fi
lane_file=""
if [ -n "${QUINTESSA_LANES:-}" ]; then
  if [ -n "${CTEST_RESOURCE_GROUP_0_LANE:-}" ]; then
    id=${CTEST_RESOURCE_GROUP_0_LANE#id:}
    lane_file=$QUINTESSA_LANES/lane-${id%%,*}.env
  elif [ -n "${CTEST_RESOURCE_GROUP_0_FOCUS_DISPLAY:-}" ]; then
    lane_file=$QUINTESSA_LANES/focus.env
  fi
fi
pin=()
if [ -n "$lane_file" ]; then
  # shellcheck source=/dev/null
  . "$lane_file"  # lane_cpus (empty: any), DISPLAY, WINEPREFIX
  export DISPLAY WINEPREFIX
  [ -z "$lane_cpus" ] || pin=(taskset -c "$lane_cpus")
fi
if [ -n "$entry" ] && [ -d "${QUINTESSA_LANES:-}/times" ]; then
  start=$EPOCHREALTIME
  status=0
  "${pin[@]}" "$@" || status=$?
  echo "$start $EPOCHREALTIME" > "$QUINTESSA_LANES/times/$entry"
  exit "$status"
fi
exec "${pin[@]}" "$@"
