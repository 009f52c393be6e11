# Sourced by the scripts: an X display for Wine's windows. When none is set,
# start Xvfb on a free display and stop it again on exit.
lh_xvfb_pid=
lh_display_start() {
  [ -n "${DISPLAY:-}" ] && return 0
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
  done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  lh_xvfb_pid=$!
  export DISPLAY=":$n"
  local i
  for i in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && return 0
    kill -0 "$lh_xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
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
