#!/usr/bin/env bash
# Plays one script of the host's language (see host/README.md) against a stand-in game server of its
# own, the way ./run.sh plays its walks:
#
#   host/play.sh [--data DIR] [--host "HOST FLAGS"] SCRIPT [STAND-IN OPTIONS...]
#
# It builds the Release host and stand-in (build/release) when they are missing, starts the stand-in
# with the options after SCRIPT on a free loopback port, plays SCRIPT with the host on a fresh data
# directory (a new device) and prints the host's transcript. The stand-in's log goes to a file beside
# the data directory, so that the transcript on the screen is the game's alone. At the end it stops
# the stand-in, names the data directory and the log, and exits with the host's status (0 when the
# script was played to its end, 1 when a step failed or the game ended first, 2 for a malformed
# script or bad options).
#
#   --data DIR        the data directory to use and keep (created when missing; a second run with the
#                     same DIR is the same device coming back); its stand-in log is DIR-stand-in.log
#   --host "FLAGS"    more flags for the host, e.g. --host "--realtime" or --host "--frame 1080x1920"
#
# SCRIPT and the pictures it takes are named from the working directory; `include` finds the walks of
# host/scripts/ too, so a script of one's own can begin with `include registration.txt`.
# BREVINOR_BUILD_DIR names another build of both programs (default build/release); BREVINOR_JOBS the
# build's job count (default the machine's cores).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
  sed -n '5p' "$0" | sed 's/^#   /usage: /'
  echo "(see the top of host/play.sh)"
}

data=""
host_flags=""
while [ $# -gt 0 ]; do
  case "$1" in
    --data | --host)
      if [ $# -lt 2 ] || [ -z "$2" ]; then
        echo "$1 needs a value" >&2
        usage >&2
        exit 2
      fi
      if [ "$1" = --data ]; then data="$2"; else host_flags="$2"; fi
      shift 2
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    -*)
      echo "unknown option $1 (options of the stand-in come after SCRIPT)" >&2
      usage >&2
      exit 2
      ;;
    *) break ;;
  esac
done
if [ $# -lt 1 ]; then
  usage >&2
  exit 2
fi
script="$1"
shift
if [ ! -r "$script" ]; then
  echo "cannot read the script $script" >&2
  exit 2
fi

build="${BREVINOR_BUILD_DIR:-$root/build/release}"
host_program="$build/host/brevinor-host"
server_program="$build/tools/brevinor-server"
if [ ! -x "$host_program" ] || [ ! -x "$server_program" ]; then
  echo "building the Release host and stand-in in $build ..." >&2
  (
    cd "$root"
    ./scripts/install-deps.sh
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVINOR_TESTS=OFF -DBREVINOR_BENCH=OFF
    cmake --build "$build" -j"$(./scripts/jobs.sh)" --target brevinor-host brevinor-server
  ) >&2
fi

if [ -n "$data" ]; then
  mkdir -p "$data"
  data="$(cd "$data" && pwd)"
  log="$data-stand-in.log"
else
  temporary="${TMPDIR:-/tmp}"
  work="$(mktemp -d "${temporary%/}/brevinor-play-XXXXXX")"
  data="$work/data"
  log="$work/stand-in.log"
fi
port_file="$(mktemp "${TMPDIR:-/tmp}/brevinor-play-port-XXXXXX")"

# shellcheck source=scripts/stand-in.sh
. "$root/scripts/stand-in.sh"
cleanup() {
  stop_stand_in
  rm -f "$port_file"
}
trap cleanup EXIT
start_stand_in "$server_program" "$port_file" "$log" "$@" || exit 2

status=0
# shellcheck disable=SC2086  # the host flags are words
"$host_program" --data "$data" --server "127.0.0.1:$(cat "$port_file")" --script "$script" $host_flags ||
  status=$?
cleanup
echo "play.sh: data directory $data, stand-in log $log, status $status" >&2
exit "$status"
