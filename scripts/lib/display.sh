# Sourced by the scripts: an X display for Wine's windows. When none is set,
# start Xvfb on a free display and stop it again on exit.
lh_xvfb_pid=
lh_display_start() {
  [ -n "${DISPLAY:-}" ] && return 0
  lh_display_private
}

# lh_display_private: a display of this shell's own, even when one is set:
# two suites that inject keys and clicks must not share a desktop. Xvfb
# picks a free display number itself and tells it once it is ready, so
# shells that start one at the same time cannot take the same number.
lh_display_private() {
  local ready
  ready=$(mktemp) || return 1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$ready" >/dev/null 2>&1 &
  lh_xvfb_pid=$!
  local i
  for i in $(seq 1 300); do
    if [ -s "$ready" ]; then
      export DISPLAY=":$(tr -d '[:space:]' <"$ready")"
      rm -f "$ready"
      xdpyinfo >/dev/null 2>&1 && return 0
      break
    fi
    kill -0 "$lh_xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$ready"
  echo "display: Xvfb did not start" >&2
  return 1
}

lh_display_stop() {
  if [ -n "$lh_xvfb_pid" ]; then
    kill "$lh_xvfb_pid" 2>/dev/null || true
    wait "$lh_xvfb_pid" 2>/dev/null || true
    lh_xvfb_pid=
  fi
}
