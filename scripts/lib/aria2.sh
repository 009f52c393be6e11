# Sourced by the demo and the tests: a real aria2c with JSON-RPC on a free
# loopback port and a random secret, ended with the shell that started it.
#
# lh_aria2_start DIR [OPTION...]: starts aria2c downloading into DIR/downloads
# (its log in DIR/aria2.log) and waits until it listens. Sets lh_aria2_pid,
# lh_aria2_port and lh_aria2_secret; returns 1 (log on standard error) when
# it does not start.
lh_aria2_start() {
  local dir=$1 attempt
  shift
  mkdir -p "$dir/downloads"
  lh_aria2_secret=$(od -A n -N 12 -t x1 /dev/urandom | tr -d ' \n')
  # A port another program takes between the choice and the start makes
  # aria2c end at once: then another one is tried.
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    lh_aria2_port=$((RANDOM % 20000 + 30000))
    aria2c --enable-rpc --rpc-listen-port="$lh_aria2_port" --rpc-secret="$lh_aria2_secret" \
      --dir="$dir/downloads" --stop-with-process=$$ --no-conf --quiet --auto-file-renaming=false \
      --allow-overwrite=true "$@" >"$dir/aria2.log" 2>&1 </dev/null &
    lh_aria2_pid=$!
    while kill -0 "$lh_aria2_pid" 2>/dev/null; do
      if (exec 3<>"/dev/tcp/127.0.0.1/$lh_aria2_port") 2>/dev/null; then return 0; fi
      sleep 0.05
    done
    wait "$lh_aria2_pid" 2>/dev/null || true
  done
  lh_aria2_pid=
  echo "aria2c did not start:" >&2
  cat "$dir/aria2.log" >&2
  return 1
}

# lh_aria2_stop: ends the aria2c that lh_aria2_start started.
lh_aria2_stop() {
  if [ -n "${lh_aria2_pid:-}" ]; then
    kill "$lh_aria2_pid" 2>/dev/null || true
    wait "$lh_aria2_pid" 2>/dev/null || true  # ended by the signal: not a failure
    lh_aria2_pid=
  fi
}

# lh_aria2_call METHOD [PARAMS]: one JSON-RPC call (PARAMS after the token,
# with a leading comma); prints aria2's answer.
lh_aria2_call() {
  curl -s --max-time 30 "http://127.0.0.1:$lh_aria2_port/jsonrpc" \
    -d "{\"jsonrpc\":\"2.0\",\"id\":\"lh\",\"method\":\"$1\",\"params\":[\"token:$lh_aria2_secret\"${2:-}]}"
}
