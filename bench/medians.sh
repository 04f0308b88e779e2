#!/usr/bin/env bash
# Runs Google Benchmark programs with repetitions and prints each benchmark's median.
#   bench/medians.sh [program [benchmark flags...]]
# With no program it runs every benchmark program in build/release/bench.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
repetitions=${REPETITIONS:-5}

medians() {
  "$@" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true 2>/dev/null |
    grep '_median' | sed "s/_median//; s/^/  /"
}

if [ $# -gt 0 ]; then
  medians "$@"
  exit
fi
for program in "$root"/build/release/bench/*_bench; do
  echo "== $(basename "$program"), median of $repetitions runs"
  medians "$program"
done
