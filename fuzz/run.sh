#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (default 600),
# all at once, each by its own process id. The seeds, the regression inputs
# of crashes that were mended among them, are run first every time.
# usage: bash fuzz/run.sh [SECONDS] [TARGET...]   (targets: matheval listfile
#        settings conflictmerge request; default all)
set -euo pipefail

seconds="${1:-600}"
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(matheval listfile settings conflictmerge request)
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/.." && pwd)"
build="${FUZZ_BUILD:-$root/build-fuzz}"

if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGLEANBOX_FUZZ=ON
fi
cmake --build "$build" -j "${JOBS:-$(nproc)}" --target "${targets[@]/#/fuzz_}"

declare -A pids
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/found/$t"
  # A run alone in its own folder: what it finds (crash-*, leak-*) lands there.
  (cd "$build/found/$t" && exec "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 \
      -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "$corpus" "$here/seeds/$t") \
      >"$build/fuzz_$t.log" 2>&1 &
  pids[$t]=$!
done

failed=0
for t in "${targets[@]}"; do
  if wait "${pids[$t]}"; then
    echo "fuzz_$t: $(grep -E '^Done [0-9]+ runs' "$build/fuzz_$t.log" | tail -1)" \
         "$(grep -oE 'cov: [0-9]+ ft: [0-9]+' "$build/fuzz_$t.log" | tail -1)"
  else
    echo "fuzz_$t FAILED: see $build/fuzz_$t.log and $build/found/$t" >&2
    tail -n 30 "$build/fuzz_$t.log" >&2
    failed=1
  fi
done
exit $failed
