#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test, then builds the reply-stream
# fuzz target with clang and runs it for 60 s over its corpus. Exit status: the tests' verdict, then
# the fuzz run's (a crash, leak or sanitizer report fails it). BREVINOR_JOBS sets the job count of the
# builds and of ctest (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBREVINOR_SANITIZE=ON
jobs="$(./scripts/jobs.sh)"
cmake --build build/test -j"$jobs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
(cd build/test && ctest --output-on-failure -j"$jobs" --timeout 600)
./tests/fuzz/fuzz.sh "${BREVINOR_FUZZ_SECONDS:-60}"
