#!/usr/bin/env bash
# Builds the evaluator's fuzz target with clang and runs it.
# usage: bash fuzz/run.sh [SECONDS]   (default 120)
set -euo pipefail

seconds="${1:-120}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="$root/build-fuzz"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"

corpus="$build/corpus"
mkdir -p "$corpus"
cd "$build"
./fuzz_matheval -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    "$corpus" "$here/seeds"
