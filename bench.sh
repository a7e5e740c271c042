#!/usr/bin/env bash
# Builds the benchmarks in Release (build/bench) and runs them all: each figure is measured in the
# same run as its floor, and a short table of time, floor and ratio is printed at the end, followed by
# the peak resident set of the host program over the newcomer's walk. The full Google Benchmark
# output of each program is kept in build/bench/results/. Extra arguments go to the benchmark
# programs (for example --benchmark_filter=Squad or --benchmark_repetitions=5). BREVINOR_JOBS sets
# the build's job count (default: the machine's cores).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DBREVINOR_TESTS=OFF -DBREVINOR_BENCH=ON >/dev/null
cmake --build build/bench -j"$(./scripts/jobs.sh)" --target replies_bench frame_bench match_bench page_bench walk_peak_rss

# Scratch databases on the build's disk: a memory file system would hide what each synced commit costs.
export BREVINOR_BENCH_DIR="$PWD/build/bench/scratch"
results=build/bench/results
mkdir -p "$BREVINOR_BENCH_DIR" "$results"

failed=0
for program in replies_bench frame_bench match_bench page_bench; do
  echo "running $program ..." >&2
  if ! "build/bench/bench/$program" "$@" >"$results/$program.txt" 2>&1; then
    echo "$program failed; see $results/$program.txt" >&2
    failed=1
  fi
  grep -E 'error_message|ERROR OCCURRED' "$results/$program.txt" >&2 || true
done
echo "running walk_peak_rss (the newcomer's walk, paced to the wall clock) ..." >&2
if ! build/bench/bench/walk_peak_rss >"$results/walk_peak_rss.txt" 2>&1; then
  failed=1
fi

echo
sed -n '/^figure (per iteration)/,$p' "$results/replies_bench.txt"
sed -n '/^figure (per iteration)/,$p' "$results/frame_bench.txt" | tail -n +2
sed -n '/^figure (per iteration)/,$p' "$results/match_bench.txt" | tail -n +2
sed -n '/^figure (per iteration)/,$p' "$results/page_bench.txt" | tail -n +2
echo
cat "$results/walk_peak_rss.txt"
exit "$failed"
