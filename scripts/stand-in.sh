# Sourced by run.sh and host/play.sh: one stand-in game server at a time, on a free loopback port.
#
#   start_stand_in PROGRAM PORT_FILE LOG [OPTIONS...]
#       starts PROGRAM --port 0 --port-file PORT_FILE OPTIONS with its stdout and stderr in LOG and
#       waits (at most 10 s) until it has named its port in PORT_FILE; returns 2 with a message and
#       the log on stderr when it ended or named no port.
#   stop_stand_in
#       stops the stand-in (SIGTERM, which it ends cleanly on) and waits for it; nothing when none runs.
stand_in=""

start_stand_in() {
  local program="$1" port_file="$2" log="$3"
  shift 3
  : >"$port_file"
  "$program" --port 0 --port-file "$port_file" "$@" >"$log" 2>&1 &
  stand_in=$!
  local _
  for _ in $(seq 100); do
    [ -s "$port_file" ] && return 0
    if ! kill -0 "$stand_in" 2>/dev/null; then
      wait "$stand_in" 2>/dev/null || true
      stand_in=""
      echo "the stand-in game server did not start; its log ($log):" >&2
      cat "$log" >&2
      return 2
    fi
    sleep 0.1
  done
  echo "the stand-in game server did not name its port within 10 s; its log: $log" >&2
  stop_stand_in
  return 2
}

stop_stand_in() {
  if [ -n "$stand_in" ]; then
    kill "$stand_in" 2>/dev/null || true
    wait "$stand_in" 2>/dev/null || true
    stand_in=""
  fi
}
