# Sourced by the run and test scripts: a private Wine prefix made on first use.
#   wine_prefix_init DIR  — sets WINEPREFIX and friends, creates and configures the prefix.

export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:--all}
# Keeps Wine from offering to install Mono and Gecko.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

# Sets one registry value in the prefix. A failure stops the script with what failed and the
# output Wine gave, rather than ending it silently with Wine's exit code.
wine_setting() {  # KEY NAME TYPE DATA
  local out
  if ! out=$("$WINELOADER" reg add "$1" /v "$2" /t "$3" /d "$4" /f 2>&1 </dev/null); then
    echo "Could not set $1\\$2 in the Wine prefix $WINEPREFIX:" >&2
    echo "$out" | tail -n 5 >&2
    df -h "$WINEPREFIX" >&2 || true
    exit 1
  fi
}

wine_prefix_init() {
  export WINEPREFIX=$1
  if [ ! -f "$WINEPREFIX/.configured" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINELOADER" wineboot --init >/dev/null 2>&1 || true
    # A crashing program ends at once instead of waiting on Wine's crash dialog.
    wine_setting 'HKCU\Software\Wine\WineDbg' ShowCrashDialog REG_DWORD 0
    # The game asks for Arial and Verdana: Liberation Sans has Arial's metrics, DejaVu Sans is
    # the closer match to Verdana's width.
    wine_setting 'HKCU\Software\Wine\Fonts\Replacements' Arial REG_SZ 'Liberation Sans'
    wine_setting 'HKCU\Software\Wine\Fonts\Replacements' Verdana REG_SZ 'DejaVu Sans'
    "$WINESERVER" -w
    touch "$WINEPREFIX/.configured"
  fi
  # DirectDraw presents through GDI: Wine's OpenGL path shows nothing on an X server without
  # OpenGL (Xvfb, many virtual machines), GDI works everywhere. Also set in older prefixes.
  if ! grep -qs '"renderer"="gdi"' "$WINEPREFIX/user.reg"; then
    wine_setting 'HKCU\Software\Wine\Direct3D' renderer REG_SZ gdi
    "$WINESERVER" -w
  fi
}
