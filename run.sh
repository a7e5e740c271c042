#!/usr/bin/env bash
# Builds a Release build and runs the main job: the walks of host/scripts against the stand-in game
# server on a free loopback port. Each walk is one run of the host program playing the game library
# with the script of what a player does, in server-paced time (game time runs as fast as the frames
# go and waits only for the server's replies). The walks come in groups; each group has a fresh
# device (a data directory, removed afterwards) and a stand-in of its own, started with the group's
# options, and plays its walks in order:
#   (--coupons 2000 --veterans: new clubs hold 2000 stored coupons, for the paid scouts of the club
#   walk, and have four blue and three purple substitutes above level 19, the players a replacement
#   takes)
#   newcomer.txt       the logos, registering, choosing the server, creating a club, the daily
#                      sign-in, the notices, the hub's tabs;
#   team.txt           the team tab: a one-key starting eleven saved, three players trained, a
#                      substitute sold;
#   system.txt         the system tab: the club statistics, the friends (a request accepted, the new
#                      friend deleted, a demo club found and asked), gift codes, the sound switches,
#                      the credits, the guide;
#   club.txt           the club tab: both upgrades, a sponsor claim, the transfer list, the three
#                      scouts;
#   shop.txt           the shop tab: an item ordered and paid, the coupon shop, an inheritance, a
#                      trip abroad, a replacement and its new player;
#   league-match.txt   a league match: the pre-match dialog, a refused skip, the match to the final
#                      whistle, the result and the hub again;
#   road.txt           (--time 1800000000, a Friday morning, so that a group round runs; after a
#                      newcomer.txt of its own) the road campaign's first step won and watched, the
#                      step page again, the group-league page of a club not signed up;
#   season-end.txt     (--won-fixtures 17: new clubs have won their first season's first 17
#                      fixtures) the registration, the season's last league match and its "下一步",
#                      the season summary with the promotion's emblem and finger, and the next
#                      season's first match one league up;
#   chapter-two.txt    (--chapter 2) a new club's tutorial chapter two over the hub, played through;
#   chapter-three.txt  (--chapter 3) chapter three, skipped;
#   chapter-four.txt   (--chapter 4) chapter four, played through;
#   chapter-one.txt    (--tutorial) chapter one over the hub, through the club's first league match
#                      to the chapter's end on the new hub.
# Extra arguments go to the host of every walk (for example --realtime to watch them at the wall
# clock's pace, about 20 minutes for all; or --seconds N, which fails a walk not played to its end
# within N s of game time). A walk that fails ends the run with its status. Each stand-in's log goes to build/release/stand-in-logs/N.log (N the
# group's number), so the screen shows the transcripts alone. Each walk keeps a contact sheet in
# build/pictures/WALK/ (WALK the script's name without .txt, with -N, the group's number, for a walk a
# later group plays again): a picture of each new screen and an index.html that shows them in order
# with the script line that brought each (host/README.md, --pictures). BREVINOR_JOBS sets the build's
# job count (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVINOR_TESTS=OFF -DBREVINOR_BENCH=OFF
cmake --build build/release -j"$(./scripts/jobs.sh)"
data="$(mktemp -d "${TMPDIR:-/tmp}/brevinor-run-XXXXXX")"
# The stand-ins' logs, one file per group, so that the screen shows the game's transcripts alone.
logs=build/release/stand-in-logs
rm -rf "$logs"
mkdir -p "$logs"
# shellcheck source=scripts/stand-in.sh
. scripts/stand-in.sh
cleanup() {
  stop_stand_in
  rm -rf "$data"
}
trap cleanup EXIT
# The contact sheets of this run only.
pictures=build/pictures
rm -rf "$pictures"
host_args=("$@")
group=0
# play "STAND-IN OPTIONS" WALK...: the walks in order on a fresh device against a stand-in of their own.
play() {
  local options="$1"
  shift
  group=$((group + 1))
  local dir="$data/$group"
  mkdir -p "$dir"
  local log="$logs/$group.log"
  echo "run.sh: ${*} against a stand-in started with '${options}'; its log: $log" >&2
  # shellcheck disable=SC2086  # the options are words
  start_stand_in build/release/tools/brevinor-server "$dir/port" "$log" $options || exit 1
  local walk sheet
  for walk in "$@"; do
    sheet="$pictures/${walk%.txt}"
    [ ! -e "$sheet" ] || sheet="$sheet-$group"
    build/release/host/brevinor-host --data "$dir/device" --server "127.0.0.1:$(cat "$dir/port")" \
      --script "host/scripts/$walk" --pictures "$sheet" ${host_args[@]+"${host_args[@]}"}
  done
  stop_stand_in
}
play "--coupons 2000 --veterans" newcomer.txt team.txt system.txt club.txt shop.txt league-match.txt
play "--time 1800000000" newcomer.txt road.txt
play "--won-fixtures 17" season-end.txt
play "--chapter 2" chapter-two.txt
play "--chapter 3" chapter-three.txt
play "--chapter 4" chapter-four.txt
play "--tutorial" chapter-one.txt
echo "run.sh: the walks' contact sheets: $pictures/<walk>/index.html" >&2
