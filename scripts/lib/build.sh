# Sourced by the scripts: configure, build and install one preset.
lh_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

# Compiles go through ccache when it is there: a second run of the scripts,
# or a fresh clone in the same place, compiles only what changed. The
# sloppiness lets it cache the files built with the precompiled header.
# Depend mode takes a file's headers from the compiler's own dependency
# list: a file not yet in the cache is compiled once, not preprocessed
# first as well (a tenth of the compile time of a file with <windows.h>).
if command -v ccache >/dev/null && [ -z "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
  export CCACHE_BASEDIR=$lh_root
  export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
  export CCACHE_DEPEND=1
fi

# lh_build PRESET [DIST_DIR]: configure and build; install the shipped files
# into DIST_DIR when given.
lh_build() {
  local preset=$1 dist=${2:-}
  cmake --preset "$preset" -S "$lh_root" >/dev/null || return 1
  cmake --build "$lh_root/build/$preset" || return 1
  if [ -n "$dist" ]; then
    rm -rf "$dist"
    cmake --install "$lh_root/build/$preset" --prefix "$dist" >/dev/null || return 1
  fi
}
