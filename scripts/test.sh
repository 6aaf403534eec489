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

# Displays of our own: Xvfb picks a free number itself and reports it, so that several runs on
# one machine never race for the same display. The second one is for the tests that need the
# keyboard focus and the pointer to themselves (see on_focus_display.sh).
xvfb_pids=()
start_display() {  # NAME -> sets started_display
  local file
  file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$file" >"$build/xvfb-$1.log" 2>&1 &
  xvfb_pids+=($!)
  for _ in $(seq 1 100); do [ -s "$file" ] && break; sleep 0.1; done
  [ -s "$file" ] || { echo "Xvfb did not start (see $build/xvfb-$1.log)" >&2; exit 1; }
  started_display=":$(head -n 1 "$file")"
  rm -f "$file"
}

focus_prefix=$build/wineprefix-focus
cleanup() {
  "$WINESERVER" -k >/dev/null 2>&1 || true
  WINEPREFIX=$focus_prefix "$WINESERVER" -k >/dev/null 2>&1 || true
  for pid in "${xvfb_pids[@]}"; do kill "$pid" >/dev/null 2>&1 || true; done
  for pid in "${xvfb_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

start_display shared
export DISPLAY=$started_display
start_display focus
export QUINTESSA_FOCUS_DISPLAY=$started_display
export QUINTESSA_FOCUS_PREFIX=$focus_prefix

wine_prefix_init "$build/wineprefix"
# Xvfb runs no window manager: with managed windows Wine waits about 2 s at every window shown
# for a manager's answer. Unmanaged windows are still real X windows, shown at once. Only the
# test prefix is set so; the play command's prefix leaves a player's window manager in charge.
if ! grep -qs '"Managed"="N"' "$WINEPREFIX/user.reg"; then
  wine_setting 'HKCU\Software\Wine\X11 Driver' Managed REG_SZ N
  "$WINESERVER" -w
fi
# The focus display's prefix is a copy of this one, made afresh at every run. The system folders
# (most of its size, never written after the prefix is made) are shared as links to the same
# files; everything else is copied, as Wine writes some files in place (a registry file with
# more than one link among them).
WINEPREFIX=$focus_prefix "$WINESERVER" -k >/dev/null 2>&1 || true
rm -rf "$focus_prefix"
mkdir -p "$focus_prefix"
(cd "$WINEPREFIX" && tar -cf - --exclude=./drive_c/windows/system32 --exclude=./drive_c/windows/winsxs .) |
  (cd "$focus_prefix" && tar -xf -)
cp -al "$WINEPREFIX/drive_c/windows/system32" "$WINEPREFIX/drive_c/windows/winsxs" "$focus_prefix/drive_c/windows/"

# One server per prefix for the whole run: every test process would otherwise start its own.
# Wine's own background processes (services, devices, the desktop) start now, away from CTest's
# output pipes: a test that started them would leave them holding its pipes open after it ends.
start_wine() {  # PREFIX DISPLAY
  WINEPREFIX=$1 "$WINESERVER" -p >/dev/null 2>&1 &
  WINEPREFIX=$1 DISPLAY=$2 "$WINELOADER" wineboot >/dev/null 2>&1 </dev/null || true
  WINEPREFIX=$1 DISPLAY=$2 "$WINELOADER" "$build/tests/support/warm_up.exe" >/dev/null 2>&1 </dev/null || true
}
start_wine "$WINEPREFIX" "$DISPLAY" &
shared_started=$!
start_wine "$focus_prefix" "$QUINTESSA_FOCUS_DISPLAY" &
focus_started=$!
wait "$shared_started" "$focus_started"
# Each test program keeps its registry under a key of its own and deletes it at the end; a
# program killed on an earlier run may have left one.
for prefix in "$WINEPREFIX" "$focus_prefix"; do
  WINEPREFIX=$prefix "$WINELOADER" reg delete 'HKCU\Software\ZelmoraTests' /f >/dev/null 2>&1 </dev/null || true
done

cd "$build"
# Three test programs per core: a window test spends a good part of its time waiting for the
# window server and the X server, and several other programs mostly wait for their own local
# servers and time-outs; with fewer the cores stand partly idle.
# The displays are resources of the run (see cmake/Project.cmake).
ctest --output-on-failure -j "${JOBS:-$(($(nproc) * 3))}" --resource-spec-file "$build/display-resources.json" "$@"
