# Sourced by the scripts: configure, build and install one preset.
lh_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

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
