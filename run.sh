#!/usr/bin/env bash
# Builds a Release build and runs the main job: the host program playing a scripted session.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVINOR_TESTS=OFF
cmake --build build/release -j"$(nproc)"
if [ -x build/release/host/brevinor-host ]; then
  exec build/release/host/brevinor-host "$@"
fi
echo "brevinor-host is not built yet: the build finished, nothing to run." >&2
