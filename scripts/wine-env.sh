# Sourced by the run and test scripts: a private Wine prefix made on first use.
#   wine_prefix_init DIR  — sets WINEPREFIX and friends, creates and configures the prefix.

export WINELOADER=/usr/lib/wine/wine64
export WINESERVER=/usr/lib/wine/wineserver64
export WINEDEBUG=${WINEDEBUG:--all}
# Keeps Wine from offering to install Mono and Gecko.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-"mscoree,mshtml="}

wine_prefix_init() {
  export WINEPREFIX=$1
  if [ ! -f "$WINEPREFIX/.configured" ]; then
    mkdir -p "$WINEPREFIX"
    "$WINELOADER" wineboot --init >/dev/null 2>&1 || true
    # A crashing program ends at once instead of waiting on Wine's crash dialog.
    "$WINELOADER" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    # The game asks for Arial and Verdana: Liberation Sans has Arial's metrics, DejaVu Sans is
    # the closer match to Verdana's width.
    "$WINELOADER" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ /d 'Liberation Sans' /f >/dev/null 2>&1
    "$WINELOADER" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Verdana /t REG_SZ /d 'DejaVu Sans' /f >/dev/null 2>&1
    "$WINESERVER" -w
    touch "$WINEPREFIX/.configured"
  fi
  # DirectDraw presents through GDI: Wine's OpenGL path shows nothing on an X server without
  # OpenGL (Xvfb, many virtual machines), GDI works everywhere. Also set in older prefixes.
  if ! grep -qs '"renderer"="gdi"' "$WINEPREFIX/user.reg"; then
    "$WINELOADER" reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ /d gdi /f >/dev/null 2>&1
    "$WINESERVER" -w
  fi
}
