#!/usr/bin/env bash
# Prints, for each CTest entry of a run, where its time went (tab-separated, with a header):
#   entry    the CTest entry
#   ctest    CTest's time for it, in seconds
#   program  how long its program ran (from in_lane.sh's record), "-" when not recorded
#   tests    GoogleTest's total for its tests, "-" when the program printed none (it crashed)
#   outside  ctest less tests: the program's own start and end, and any wait after it
#   held     ctest less program: how long CTest went on waiting after the program had ended,
#            on an output pipe that a process the program started still held open
# Usage: entry-times.sh LastTest.log TIMES_FOLDER
set -euo pipefail
log=$1
times=$2

awk -v times="$times" '
  function seconds(file,   line, parts) {
    if ((getline line < file) <= 0) return "-"
    close(file)
    split(line, parts, " ")
    return sprintf("%.2f", parts[2] - parts[1])
  }
  function difference(a, b) { return (a == "-" || b == "-") ? "-" : sprintf("%.2f", a - b) }
  BEGIN { OFS = "\t"; print "entry", "ctest", "program", "tests", "outside", "held" }
  /^[0-9]+\/[0-9]+ Test: / { name = $3; tests = "-"; next }
  /^\[==========\] .* ran\. \([0-9]+ ms total\)/ {
    match($0, /\([0-9]+ ms total\)/)
    tests = sprintf("%.2f", substr($0, RSTART + 1, RLENGTH - 11) / 1000)
    next
  }
  /^Test time = / && name != "" {
    ctest = sprintf("%.2f", $4)
    program = seconds(times "/" name)
    print name, ctest, program, tests, difference(ctest, tests), difference(ctest, program)
    name = ""
  }
' "$log"
