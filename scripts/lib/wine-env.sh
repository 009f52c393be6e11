# Sourced by the scripts: where Debian's wine64 package puts Wine, and how a
# private prefix is made ready.
LH_WINE=${LH_WINE:-/usr/lib/wine/wine64}
LH_WINESERVER=${LH_WINESERVER:-/usr/lib/wine/wineserver}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# lh_wine_prepare PREFIX: create the prefix once (about ten seconds) and keep
# a persistent wineserver for it, so later programs start fast.
lh_wine_prepare() {
  export WINEPREFIX=$1
  mkdir -p "$(dirname "$WINEPREFIX")"
  # One creator at a time: parallel CTest runs share the prefix.
  (
    flock 9
    if [ ! -f "$WINEPREFIX/.lh-ready" ]; then
      "$LH_WINE" wineboot -i >"$WINEPREFIX.boot.log" 2>&1 </dev/null
      # A crashing program is to fail its test, not wait on a crash dialog.
      "$LH_WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
        >>"$WINEPREFIX.boot.log" 2>&1 </dev/null
      "$LH_WINESERVER" -w
      touch "$WINEPREFIX/.lh-ready"
    fi
    "$LH_WINESERVER" -p >/dev/null 2>&1 </dev/null 9>&- || true
  ) 9>"$WINEPREFIX.lock"
}

# lh_wine_stop PREFIX: end the persistent wineserver of a prefix.
lh_wine_stop() {
  [ -d "$1" ] && WINEPREFIX=$1 "$LH_WINESERVER" -k >/dev/null 2>&1 || true
}
