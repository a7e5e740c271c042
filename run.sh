#!/usr/bin/env bash
# Builds a Release build and runs the main job: the newcomer's walk. The stand-in game server starts on
# a free loopback port, and the host program plays the game library against it with the script of
# what a new player does (host/scripts/newcomer.txt: the logos, registering, choosing the server,
# creating a club, the daily sign-in, the notices, the hub), in server-paced time (game time runs as
# fast as the frames go and waits only for the server's replies), in a fresh data directory (removed
# afterwards); then both stop. Extra arguments go to the host (for example --realtime to watch it at
# the wall clock's pace, --script FILE for another walk, or --seconds N).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVINOR_TESTS=OFF -DBREVINOR_BENCH=OFF
cmake --build build/release -j"$(nproc)"
data="$(mktemp -d "${TMPDIR:-/tmp}/brevinor-run-XXXXXX")"
server=""
cleanup() {
  if [ -n "$server" ]; then
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$data"
}
trap cleanup EXIT
build/release/tools/brevinor-server --port 0 --port-file "$data/port" &
server=$!
for _ in $(seq 100); do
  [ -s "$data/port" ] && break
  sleep 0.1
done
[ -s "$data/port" ] || { echo "the stand-in game server did not start" >&2; exit 1; }
build/release/host/brevinor-host --data "$data/device" --server "127.0.0.1:$(cat "$data/port")" \
  --script host/scripts/newcomer.txt "$@"
