#!/usr/bin/env bash
# Builds a Release build and runs the main job: the walks of host/scripts, in order, on one device
# (a fresh data directory, removed afterwards) against one stand-in game server on a free loopback
# port. Each walk is one run of the host program playing the game library with the script of what a
# player does, in server-paced time (game time runs as fast as the frames go and waits only for the
# server's replies):
#   newcomer.txt  the logos, registering, choosing the server, creating a club, the daily sign-in,
#                 the notices, the hub's tabs;
#   team.txt      the team tab: a one-key starting eleven saved, three players trained, a
#                 substitute sold;
#   system.txt    the system tab: the club statistics, the friends (a request accepted, the new
#                 friend deleted, a demo club found and asked), gift codes, the sound switches, the
#                 credits, the guide;
#   club.txt      the club tab: both upgrades, a sponsor claim, the transfer list, the three scouts;
#   shop.txt      the shop tab: an item ordered and paid, the coupon shop, an inheritance, a trip
#                 abroad, a replacement and its new player.
# New clubs of the server hold 2000 stored coupons (the paid scouts of the club walk) and have four
# blue and three purple substitutes above level 19 (the players a replacement takes). Then the
# server stops. Extra arguments go to the host of every walk (for example --realtime to
# watch them at the wall clock's pace, or --seconds N).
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
build/release/tools/brevinor-server --port 0 --port-file "$data/port" --coupons 2000 --veterans &
server=$!
for _ in $(seq 100); do
  [ -s "$data/port" ] && break
  sleep 0.1
done
[ -s "$data/port" ] || { echo "the stand-in game server did not start" >&2; exit 1; }
# The walks, played in this order on the same device.
walks=(newcomer.txt team.txt system.txt club.txt shop.txt)
for walk in "${walks[@]}"; do
  build/release/host/brevinor-host --data "$data/device" --server "127.0.0.1:$(cat "$data/port")" \
    --script "host/scripts/$walk" "$@"
done
