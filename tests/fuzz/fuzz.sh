#!/usr/bin/env bash
# Builds the reply-stream fuzz target with clang (AddressSanitizer, UBSan, libFuzzer coverage of the
# whole library) in build/fuzz, runs it for a bounded time over the shipped corpus with the
# dictionary, then reports which reply handlers the corpus reaches. Exit status 0 when the run ended
# without a crash, a leak, a time-out, the memory limit or a sanitizer report; the input that failed
# is left in build/fuzz/artifacts/.
#
#   tests/fuzz/fuzz.sh [SECONDS] [more libFuzzer options, e.g. -workers=6 -jobs=6]
#
# New inputs go to build/fuzz/corpus (kept for the next run). Each run's databases go to a temporary
# directory in memory (/dev/shm, else build/fuzz/tmp: the handlers commit a transaction per reply, and
# on a disk the syncs would take most of the time), removed afterwards.
set -euo pipefail
cd "$(dirname "$0")/../.."
root="$(pwd)"
seconds="${1:-60}"
shift || true

cmake -S . -B build/fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DBREVINOR_SANITIZE=ON -DBREVINOR_FUZZ=ON -DBREVINOR_BENCH=OFF \
  ${BREVINOR_FUZZ_CMAKE_ARGS:-} > build/fuzz-configure.log 2>&1 || { cat build/fuzz-configure.log; exit 1; }
cmake --build build/fuzz --target net_fuzz -j"$(./scripts/jobs.sh)"

fuzzer="$root/build/fuzz/tests/fuzz/net_fuzz"
mkdir -p build/fuzz/corpus build/fuzz/artifacts
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch="$(mktemp -d /dev/shm/brevinor-fuzz-run.XXXXXX)"
else
  mkdir -p build/fuzz/tmp
  scratch="$(mktemp -d "$root/build/fuzz/tmp/run.XXXXXX")"
fi
trap 'rm -rf "$scratch"' EXIT
export TMPDIR="$scratch"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
status=0
# Several jobs write their logs (fuzz-N.log) into the working directory: build/fuzz.
(cd build/fuzz && "$fuzzer" -max_total_time="$seconds" -timeout=30 -max_len=8192 -rss_limit_mb=3072 -print_final_stats=1 \
  -dict="$root/tests/fuzz/net_fuzz.dict" -artifact_prefix="$root/build/fuzz/artifacts/" "$@" \
  "$root/build/fuzz/corpus" "$root/tests/fuzz/corpus") || status=$?
if [ "$status" -ne 0 ]; then
  echo "fuzz: the run failed (status $status); inputs in build/fuzz/artifacts/:" >&2
  ls -l build/fuzz/artifacts >&2 || true
  for log in build/fuzz/fuzz-*.log; do
    [ -f "$log" ] && grep -lE "ERROR|runtime error|Sanitizer" "$log" > /dev/null && tail -n 40 "$log" >&2
  done
  exit "$status"
fi
tests/fuzz/handlers-reached.sh "$fuzzer" build/fuzz/corpus tests/fuzz/corpus
