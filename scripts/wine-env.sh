# Sourced by the run and test scripts: a private Wine prefix made on first use.
#   wine_prefix_init DIR  — sets WINEPREFIX and friends, creates and configures the prefix
#                           (made again when an earlier start left it incomplete).
#   wine_prefix_settle    — waits for the prefix's programs to end; stops when it is incomplete.

export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:--all}
# Keeps Wine from offering to install Mono and Gecko.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

# Sets one registry value in the prefix. On a new machine Wine's first starts of a fresh prefix
# now and then cannot start the registry tool ("ShellExecuteEx failed: Internal error"), and
# the same command a moment later works: it is tried three times, the prefix's programs and
# server left to end in between. A failure that stays stops the script with what failed and the
# output Wine gave, rather than ending it silently with Wine's exit code.
wine_setting() {  # KEY NAME TYPE DATA
  local out attempt
  for attempt in 1 2 3; do
    out=$("$WINELOADER" reg add "$1" /v "$2" /t "$3" /d "$4" /f 2>&1 </dev/null) && return 0
    timeout 60 "$WINESERVER" -w 2>/dev/null || true
    sleep "$attempt"
  done
  echo "Could not set $1\\$2 in the Wine prefix $WINEPREFIX:" >&2
  echo "$out" | tail -n 5 >&2
  df -h "$WINEPREFIX" >&2 || true
  exit 1
}

# True when the prefix is whole: Wine writes the update stamp once its first start has installed
# everything, and the registry files when its server ends.
wine_prefix_complete() {
  local f
  for f in .update-timestamp system.reg user.reg userdef.reg drive_c/windows/system32/kernel32.dll; do
    [ -s "$WINEPREFIX/$f" ] || return 1
  done
}

# Waits (a minute at most) for the programs still running in the prefix and its server to end,
# so that its files are whole, and stops the run when the prefix is incomplete.
wine_prefix_settle() {
  timeout 60 "$WINESERVER" -w 2>/dev/null || "$WINESERVER" -k 2>/dev/null || true
  if ! wine_prefix_complete; then
    echo "The Wine prefix $WINEPREFIX is incomplete; remove it and run again." >&2
    exit 1
  fi
}

wine_prefix_init() {
  export WINEPREFIX=$1
  if [ ! -f "$WINEPREFIX/.configured" ] || ! wine_prefix_complete; then
    mkdir -p "$WINEPREFIX"
    # A first start on a new machine can take minutes (Wine's fonts are cached, its files
    # installed): wait for all of it, its server included, before the prefix is used or copied.
    local out
    if ! out=$("$WINELOADER" wineboot --init 2>&1 </dev/null); then
      echo "Wine could not make its prefix $WINEPREFIX:" >&2
      echo "$out" | tail -n 5 >&2
      exit 1
    fi
    "$WINESERVER" -w
    # A crashing program ends at once instead of waiting on Wine's crash dialog.
    wine_setting 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0
    # The game asks for Arial and Verdana: Liberation Sans has Arial's metrics, DejaVu Sans is
    # the closer match to Verdana's width.
    wine_setting 'HKCU\Software\Wine\Fonts\Replacements' Arial REG_SZ 'Liberation Sans'
    wine_setting 'HKCU\Software\Wine\Fonts\Replacements' Verdana REG_SZ 'DejaVu Sans'
    "$WINESERVER" -w
    if ! wine_prefix_complete; then
      echo "Wine made an incomplete prefix $WINEPREFIX (see: WINEDEBUG=err+all $WINELOADER wineboot --init)." >&2
      exit 1
    fi
    touch "$WINEPREFIX/.configured"
  fi
  # DirectDraw presents through GDI: Wine's OpenGL path shows nothing on an X server without
  # OpenGL (Xvfb, many virtual machines), GDI works everywhere. Also set in older prefixes.
  if ! grep -qs '"renderer"="gdi"' "$WINEPREFIX/user.reg"; then
    wine_setting 'HKCU\Software\Wine\Direct3D' renderer REG_SZ gdi
    "$WINESERVER" -w
  fi
}
