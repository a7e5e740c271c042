#!/usr/bin/env bash
# Prints the number of parallel jobs for builds and test runs: BREVINOR_JOBS when set (a whole
# number from 1), else the machine's cores.
set -euo pipefail
jobs="${BREVINOR_JOBS:-}"
if [ -z "$jobs" ]; then
  nproc
elif [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "$jobs"
else
  echo "BREVINOR_JOBS must be a whole number from 1, not '$jobs'" >&2
  exit 2
fi
