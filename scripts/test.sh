#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest under a private X server
# and Wine prefix, which it starts and stops itself.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
export BUILD_DIR=$build

# A full disk makes the build or Wine fail in ways that do not say so; say it first.
free_kb=$(df -Pk "$root" | awk 'NR == 2 { print $4 }')
if [ "${free_kb:-0}" -lt 3000000 ]; then
  echo "Warning: only $((free_kb / 1024)) MB free on the disk of $root; the build and tests need about 3 GB." >&2
fi

"$root/scripts/setup.sh"
"$root/scripts/build.sh"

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
# processor, which on a virtual machine halves what a window test costs.
cpus=()
IFS=, read -ra cpu_ranges <<< "$(awk '/^Cpus_allowed_list/ { print $2 }' /proc/self/status)"
for range in "${cpu_ranges[@]}"; do
  for ((cpu = ${range%-*}; cpu <= ${range#*-}; cpu++)); do cpus+=("$cpu"); done
done
lanes=${#cpus[@]}
[ "$lanes" -le 8 ] || lanes=8
lane_cpus=()
for i in "${!cpus[@]}"; do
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
  "${pin[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >"$build/xvfb-$1.log" 2>&1 &
  xvfb_pids+=($!)
  for _ in $(seq 1 100); do [ -s "$file" ] && break; sleep 0.1; done
  [ -s "$file" ] || { echo "Xvfb did not start (see $build/xvfb-$1.log)" >&2; exit 1; }
  started_display=":$(head -n 1 "$file")"
  rm -f "$file"
}

lanes_dir=$build/test-lanes
focus_prefix=$build/wineprefix-focus
test_prefixes=("$focus_prefix")
for ((lane = 0; lane < lanes; lane++)); do test_prefixes+=("$lanes_dir/prefix-$lane"); done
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
# The tests run in copies of the test prefix made afresh at every run. The system folders (most
# of its size, never written after the prefix is made) are shared as links to the same files;
# everything else is copied, as Wine writes some files in place (a registry file with more than
# one link among them).
stop_servers "${test_prefixes[@]}"
rm -rf "$lanes_dir" "$focus_prefix"
for prefix in "${test_prefixes[@]}"; do
  mkdir -p "$prefix"
  (cd "$WINEPREFIX" && tar -cf - --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/winsxs .) |
    (cd "$prefix" && tar -xf -)
  cp -al "$WINEPREFIX/drive_c/windows/system32" "$WINEPREFIX/drive_c/windows/winsxs" "$prefix/drive_c/windows/"
done

# One server per prefix for the whole run: every test process would otherwise start its own.
# Wine's own background processes (services, devices, the desktop) start now, away from CTest's
# output pipes: a test that started them would leave them holding its pipes open after it ends.
# Each test program keeps its registry under a key of its own and deletes it at the end; a
# program killed on a run before the prefix was copied may have left one.
start_wine() {  # PREFIX DISPLAY CPUS (empty: any)
  local pin=()
  [ -z "$3" ] || pin=(taskset -c "$3")
  export WINEPREFIX=$1 DISPLAY=$2
  "${pin[@]}" "$WINESERVER" -p >/dev/null 2>&1 &
  "${pin[@]}" "$WINELOADER" wineboot >/dev/null 2>&1 </dev/null || true
  "${pin[@]}" "$WINELOADER" "$build/tests/support/warm_up.exe" >/dev/null 2>&1 </dev/null || true
  "${pin[@]}" "$WINELOADER" reg delete 'HKCU\Software\ZelmoraTests' /f >/dev/null 2>&1 </dev/null || true
}
starting=()
# A lane: its display, its description for in_lane.sh, and its Wine server started.
start_lane() {  # NAME PREFIX CPUS (empty: any)
  start_display "$1" "$3"
  printf 'lane_cpus=%s\nDISPLAY=%s\nWINEPREFIX=%s\n' "$3" "$started_display" "$2" > "$lanes_dir/$1.env"
  (start_wine "$2" "$started_display" "$3") &
  starting+=($!)
}
resources=""
for ((lane = 0; lane < lanes; lane++)); do
  start_lane "lane-$lane" "$lanes_dir/prefix-$lane" "${lane_cpus[lane]}"
  resources+="${resources:+, }{\"id\": \"$lane\", \"slots\": $slots_per_lane}"
done
# The focus entries, one at a time and mostly waiting, run on any processor.
start_lane focus "$focus_prefix" ""
wait "${starting[@]}"
export QUINTESSA_LANES=$lanes_dir

cat > "$lanes_dir/resources.json" <<JSON
{"version": {"major": 1, "minor": 0},
 "local": [{"lane": [$resources],
            "focus_display": [{"id": "0", "slots": 1}]}]}
JSON

cd "$build"
ctest --output-on-failure -j "${JOBS:-$((lanes * slots_per_lane + 1))}" --resource-spec-file "$lanes_dir/resources.json" "$@"
