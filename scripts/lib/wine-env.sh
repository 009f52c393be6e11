# Sourced by the scripts: where Debian's Wine packages put Wine, how a private
# prefix is made ready, and whether this machine runs 32-bit programs.
# wine64 runs the 64-bit build; wine (from wine32, i386) the 32-bit one.
LH_WINE=${LH_WINE:-/usr/lib/wine/wine64}
LH_WINE32=/usr/lib/wine/wine
LH_WINESERVER=${LH_WINESERVER:-/usr/lib/wine/wineserver}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Wine takes its ANSI code page and its locale from the host's: the same
# locale everywhere gives code page 1252 on every machine, which the tests
# of code-page text and of pages without a declared encoding expect; UTF-8
# lets file names hold any character (in plain C they cannot).
export LC_ALL=C.UTF-8 LANG=C.UTF-8
unset LANGUAGE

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

# lh_pe_machine EXE: the machine field of a Windows program's PE header in
# hex: 14c for x86 (32-bit), 8664 for x86-64.
lh_pe_machine() {
  local pe
  pe=$(od -A n -t u4 -j 60 -N 4 "$1" 2>/dev/null | tr -d ' ') || return 1
  [ -n "$pe" ] || return 1
  od -A n -t x2 -j $((pe + 4)) -N 2 "$1" 2>/dev/null | tr -d ' '
}

# lh_wine_stop PREFIX: end the persistent wineserver of a prefix.
lh_wine_stop() {
  [ -d "$1" ] && WINEPREFIX=$1 "$LH_WINESERVER" -k >/dev/null 2>&1 || true
}

# lh_runs_32bit: whether the kernel runs 32-bit x86 programs, found by
# running one: a 96-byte static i386 ELF that exits with code 42 through
# int 0x80. On failure, the reason is in lh_no_32bit_reason.
lh_no_32bit_reason=
lh_runs_32bit() {
  local probe rc
  probe=$(mktemp) || return 1
  printf '\177ELF\001\001\001\000\000\000\000\000\000\000\000\000'`
        `'\002\000\003\000\001\000\000\000\124\200\004\010\064\000\000\000'`
        `'\000\000\000\000\000\000\000\000\064\000\040\000\001\000\000\000\000\000\000\000'`
        `'\001\000\000\000\000\000\000\000\000\200\004\010\000\200\004\010'`
        `'\140\000\000\000\140\000\000\000\005\000\000\000\000\020\000\000'`
        `'\270\001\000\000\000\273\052\000\000\000\315\200' >"$probe"
  chmod +x "$probe"
  "$probe" 2>/dev/null
  rc=$?
  rm -f "$probe"
  [ "${LH_FORCE_NO_32BIT:-}" = 1 ] && rc=-1
  if [ "$rc" -ne 42 ]; then
    lh_no_32bit_reason="this kernel does not run 32-bit x86 programs (a tiny i386 program did not run)"
    [ "${LH_FORCE_NO_32BIT:-}" = 1 ] && lh_no_32bit_reason="LH_FORCE_NO_32BIT=1 says this machine does not run 32-bit x86 programs"
    return 1
  fi
  return 0
}

# lh_in_own_network COMMAND...: runs COMMAND in a network of its own, with
# only a loopback interface. lh_own_network_allowed tells first whether the
# system lets this user make one.
lh_own_network_allowed() {
  unshare --net true 2>/dev/null
}
lh_in_own_network() {
  unshare --net -- sh -c 'ip link set lo up && exec "$0" "$@"' "$@"
}
