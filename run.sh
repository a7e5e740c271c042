#!/usr/bin/env bash
# Builds a Release build and runs the main job: the host program playing the game library for three
# seconds of game time in a fresh data directory (removed afterwards). Extra arguments go to the host
# (for example --server HOST:PORT or --script FILE).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVINOR_TESTS=OFF -DBREVINOR_BENCH=OFF
cmake --build build/release -j"$(nproc)"
data="$(mktemp -d "${TMPDIR:-/tmp}/brevinor-run-XXXXXX")"
trap 'rm -rf "$data"' EXIT
build/release/host/brevinor-host --data "$data" --seconds 3 "$@"
