#!/usr/bin/env bash
# Installs what is missing, builds, and runs the tests under private X servers and Wine prefixes,
# which it starts and stops itself.
#   bash scripts/test.sh                      every test, through CTest (CI runs this)
#   bash scripts/test.sh -R REGEX ...         the CTest entries chosen by CTest's arguments; only
#                                             their programs are built, and only the lanes they
#                                             use are set up
#   bash scripts/test.sh PROGRAM ARGS...      one test program run directly (no CTest), with
#                                             GoogleTest's arguments, e.g.
#                                             skin_tests --gtest_filter='NcPaintTest.*'
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

# A full disk makes the build or Wine fail in ways that do not say so; say it first. A first run
# on a new machine took 4.2 GB: 1.9 GB of packages (with apt's copies), 1.5 GB of build, 0.7 GB
# for the test prefix and 0.1 GB for its copies in the lanes.
free_kb=$(df -Pk "$root" | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt 5000000 ]; then
  echo "Warning: only $((free_kb / 1024)) MB free on the disk of $root; a first build and test run needs about 5 GB." >&2
fi

"$root/scripts/setup.sh"

program=""
if [ $# -gt 0 ] && [[ $1 != -* ]]; then
  program=$1
  shift
fi

# What the run needs: every program and benchmark for a whole run; for a chosen run, its
# programs only. CTest lists a selection once the build is configured.
lanes_dir=$build/test-lanes
selection=()
if [ -n "$program" ]; then
  TARGETS="$program warm_up" "$root/scripts/build.sh"
elif [ $# -eq 0 ]; then
  "$root/scripts/build.sh"
else
  CONFIGURE_ONLY=1 "$root/scripts/build.sh"
fi
if [ -z "$program" ]; then
  listing=$(mktemp)
  (cd "$build" && ctest --show-only=json-v1 "$@") > "$listing"
  mapfile -t selection < <(cmake -DTESTS_JSON="$listing" -P "$root/cmake/ListTests.cmake")
  rm -f "$listing"
  if [ $# -gt 0 ]; then
    targets=$(printf '%s\n' "${selection[@]}" | awk -F '\t' '$3 != "-" { n = $3; sub(/.*\//, "", n); sub(/\.exe$/, "", n); print n }' | sort -u)
    TARGETS="$(echo $targets) warm_up" "$root/scripts/build.sh"
  fi
fi

. "$root/scripts/wine-env.sh"

# A home of our own: the ALSA null device lets DirectSound start without a sound card.
export HOME=$build/test-home
mkdir -p "$HOME"
cat > "$HOME/.asoundrc" <<'ALSA'
pcm.!default { type null }
ctl.!default { type hw card 0 }
ALSA
# Xvfb holds no X resources: without a defaults file Xlib looks for one again at every font a
# window selects (thousands of file lookups per window test); with one it reads it once.
echo '! The test display has no X resources of its own.' > "$HOME/.Xdefaults"

# The run is split into lanes, one per processor this run may use (at most eight, each then with
# a group of processors): each lane has its own X server and its own copy of the test prefix
# with its own Wine server, all held to its processors, and CTest gives every test program a
# slot in a lane (tests/support/in_lane.sh). A window test makes thousands of round trips to the
# Wine server; with the server on the program's own processor each one wakes no other
# processor, which on a virtual machine halves what a window test costs. A run that needs fewer
# lanes (a few entries chosen, or one program) sets up only those.
cpus=()
IFS=, read -ra cpu_ranges <<< "$(awk '/^Cpus_allowed_list/ { print $2 }' /proc/self/status)"
for range in "${cpu_ranges[@]}"; do
  for ((cpu = ${range%-*}; cpu <= ${range#*-}; cpu++)); do cpus+=("$cpu"); done
done
lanes=${#cpus[@]}
[ "$lanes" -le 8 ] || lanes=8
lane_entries=0
focus_entries=0
for line in "${selection[@]}"; do
  case $(echo "$line" | cut -f 2) in
    lane) lane_entries=$((lane_entries + 1)) ;;
    focus_display) focus_entries=$((focus_entries + 1)) ;;
  esac
done
if [ -n "$program" ]; then
  lanes=1
elif [ "$lane_entries" -lt "$lanes" ]; then
  lanes=$lane_entries
fi
lane_cpus=()
for i in "${!cpus[@]}"; do
  [ "$lanes" -gt 0 ] || break
  lane=$((i % lanes))
  lane_cpus[lane]="${lane_cpus[lane]:+${lane_cpus[lane]},}${cpus[i]}"
done
# Three test programs per lane: a window test spends a good part of its time waiting for the
# window server and the X server, and several other programs mostly wait for their own local
# servers and time-outs; with fewer the processors stand partly idle.
slots_per_lane=3

# Displays of our own: Xvfb picks a free number itself and reports it, so that several runs on
# one machine never race for the same display. The focus display is for the tests that need the
# keyboard focus and the pointer to themselves (see in_lane.sh).
xvfb_pids=()
start_display() {  # NAME CPUS (empty: any) -> sets started_display
  local file pin=()
  [ -z "$2" ] || pin=(taskset -c "$2")
  file=$(mktemp)
  "${pin[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >"$build/xvfb-$1.log" 2>&1 </dev/null &
  xvfb_pids+=($!)
  for _ in $(seq 1 100); do [ -s "$file" ] && break; sleep 0.1; done
  [ -s "$file" ] || { echo "Xvfb did not start (see $build/xvfb-$1.log)" >&2; exit 1; }
  started_display=":$(head -n 1 "$file")"
  rm -f "$file"
}

focus_prefix=$build/wineprefix-focus
test_prefixes=()
for ((lane = 0; lane < lanes; lane++)); do test_prefixes+=("$lanes_dir/prefix-$lane"); done
[ "$focus_entries" -eq 0 ] || test_prefixes+=("$focus_prefix")
stop_servers() {
  for prefix in "$@"; do WINEPREFIX=$prefix "$WINESERVER" -k >/dev/null 2>&1 || true; done
}
cleanup() {
  stop_servers "${test_prefixes[@]}"
  for pid in "${xvfb_pids[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
  for pid in "${xvfb_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

wine_prefix_init "$build/wineprefix"
# Xvfb runs no window manager: with managed windows Wine waits about 2 s at every window shown
# for a manager's answer. Unmanaged windows are still real X windows, shown at once. Only the
# test prefix is set so; the play command's prefix leaves a player's window manager in charge.
if ! grep -qs '"Managed"="N"' "$WINEPREFIX/user.reg"; then
  wine_setting 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
  "$WINESERVER" -w
fi
# Copied only once no Wine program writes it any more (a benchmark run by hand may still be
# ending), and only complete.
wine_prefix_settle

# The tests run in copies of the test prefix made afresh at every run. The system folders (most
# of its size, never written after the prefix is made) are shared as links to the same files;
# everything else is copied, as Wine writes some files in place (a registry file with more than
# one link among them). Stale lanes of an earlier run (more lanes, or a focus display) go too.
stale=("$focus_prefix")
for prefix in "$lanes_dir"/prefix-*; do [ -d "$prefix" ] && stale+=("$prefix"); done
stop_servers "${stale[@]}"
rm -rf "$lanes_dir" "$focus_prefix"
mkdir -p "$lanes_dir/times"
for prefix in "${test_prefixes[@]}"; do
  mkdir -p "$prefix"
  (cd "$WINEPREFIX" && tar -cf - --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/winsxs .) |
    (cd "$prefix" && tar -xf -)
  cp -al "$WINEPREFIX/drive_c/windows/system32" "$WINEPREFIX/drive_c/windows/winsxs" "$prefix/drive_c/windows/"
done

# One server per prefix for the whole run: every test process would otherwise start its own.
# Wine's own background processes (services, devices, the desktop) start now, with their output
# going nowhere: a test that started one would leave it holding the test's output pipe, on
# which CTest waits, open until the run ends. The desktop is held for the whole run (warm_up
# --hold), as Wine ends it once no program uses it and the next window would start it again.
# A lane whose desktop cannot show a window stops the run here, with what went wrong, instead
# of failing its tests one by one. Each test program keeps its registry under a key of its own
# and deletes it at the end; a program killed on a run before the prefix was copied may have
# left one.
warm_up=$build/tests/support/warm_up.exe
start_wine() {  # PREFIX DISPLAY CPUS (empty: any) LOG
  local pin=() log=$4
  [ -z "$3" ] || pin=(taskset -c "$3")
  export WINEPREFIX=$1 DISPLAY=$2
  "${pin[@]}" "$WINESERVER" -p >/dev/null 2>&1 </dev/null &
  if ! "${pin[@]}" "$WINELOADER" wineboot >>"$log" 2>&1 </dev/null; then
    echo "wineboot failed" >>"$log"
    return 1
  fi
  # The program's own wrapper starts it with the loader, as CTest starts the tests; handed to
  # the loader itself, the wrapper would run as a Unix program and look for a "wine" command.
  "${pin[@]}" "$warm_up" --hold >/dev/null 2>&1 </dev/null &
  "${pin[@]}" "$warm_up" >>"$log" 2>&1 </dev/null || return 1
  "${pin[@]}" "$WINELOADER" reg delete 'HKCU\Software\ZelmoraTests' /f >/dev/null 2>&1 </dev/null || true
}
starting=()
starting_names=()
# A lane: its display, its description for in_lane.sh, and its Wine server started.
start_lane() {  # NAME PREFIX CPUS (empty: any)
  start_display "$1" "$3"
  printf 'lane_cpus=%s\nDISPLAY=%s\nWINEPREFIX=%s\n' "$3" "$started_display" "$2" > "$lanes_dir/$1.env"
  : > "$lanes_dir/$1.log"
  (start_wine "$2" "$started_display" "$3" "$lanes_dir/$1.log") &
  starting+=($!)
  starting_names+=("$1")
}
resources=""
for ((lane = 0; lane < lanes; lane++)); do
  start_lane "lane-$lane" "$lanes_dir/prefix-$lane" "${lane_cpus[lane]}"
  resources+="${resources:+, }{\"id\": \"$lane\", \"slots\": $slots_per_lane}"
done
# The focus entries, one at a time and mostly waiting, run on any processor.
focus_resource=""
if [ "$focus_entries" -gt 0 ]; then
  start_lane focus "$focus_prefix" ""
  focus_resource=', "focus_display": [{"id": "0", "slots": 1}]'
fi
failed_lanes=()
for i in "${!starting[@]}"; do
  wait "${starting[i]}" || failed_lanes+=("${starting_names[i]}")
done
if [ ${#failed_lanes[@]} -gt 0 ]; then
  for name in "${failed_lanes[@]}"; do
    echo "The test lane $name could not be readied (its Wine prefix is $lanes_dir or $focus_prefix):" >&2
    tail -n 20 "$lanes_dir/$name.log" >&2
  done
  exit 1
fi

# One program, run directly in its lane.
if [ -n "$program" ]; then
  exe=$(find "$build/tests" -name "$program.exe" -type f -print -quit)
  [ -n "$exe" ] || { echo "No test program named $program under $build/tests" >&2; exit 2; }
  # shellcheck source=/dev/null
  . "$lanes_dir/lane-0.env"
  export DISPLAY WINEPREFIX
  cd "$(dirname "$exe")"
  status=0
  taskset -c "$lane_cpus" "$exe" --gtest_color=no "$@" || status=$?
  exit $status
fi

export QUINTESSA_LANES=$lanes_dir
cat > "$lanes_dir/resources.json" <<JSON
{"version": {"major": 1, "minor": 0},
 "local": [{"lane": [$resources]$focus_resource}]}
JSON

cd "$build"
status=0
ctest --output-on-failure -j "${JOBS:-$((lanes * slots_per_lane + 1))}" --resource-spec-file "$lanes_dir/resources.json" "$@" ||
  status=$?

# Each entry's time outside its own tests: CTest's time for it less GoogleTest's total, split
# into the program's own start and end (timed by in_lane.sh) and the time CTest went on waiting
# after the program had ended (its output pipe held open by a process it left behind). Written
# for every entry to Testing/entry-times.txt; an entry past the limit is named here. A report,
# not a failure: on a loaded machine a program's start alone may take that long.
"$root/scripts/entry-times.sh" "$build/Testing/Temporary/LastTest.log" "$lanes_dir/times" \
  > "$build/Testing/entry-times.txt" || true
awk -F '\t' -v limit="${OUTSIDE_LIMIT:-3}" '
  NR > 1 && $5 != "-" {
    if ($5 + 0 > worst + 0) { worst = $5; worst_name = $1 }
    if ($5 + 0 > limit) {
      printf "Took %s s outside its own tests: %s (CTest %s s, its tests %s s, program %s s, output held %s s after the program ended)\n", $5, $1, $2, $4, $3, $6
    }
  }
  END { if (worst_name != "") printf "Time outside the tests: at most %s s (%s); every entry in Testing/entry-times.txt\n", worst, worst_name }
' "$build/Testing/entry-times.txt" >&2 || true
exit $status
