#!/usr/bin/env bash
# Runs every benchmark of a build folder and prints the figures.
set -euo pipefail
build=${1:-build-bench}
cd "$(dirname "$0")/.."
for b in "$build"/bench/bench_* "$build"/bench/*/bench_*; do
  [ -x "$b" ] && [ -f "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
done
if [ -x bench/startup.sh ]; then
  bash bench/startup.sh "$build"
fi
