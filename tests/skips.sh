#!/usr/bin/env bash
# After a ctest run: how many test functions (or rows) skipped and why, from
# the outputs ctest kept, and the tests ctest itself did not run.
# Usage: skips.sh BUILD-DIR
set -u
log=${1:-build}/Testing/Temporary/LastTest.log
[ -f "$log" ] || { echo "skips: no test log in ${1:-build}"; exit 0; }
awk '
  /^[0-9]+\/[0-9]+ Test: / { sub(/^[0-9]+\/[0-9]+ Test: /, ""); test = $0; next }
  /^SKIP   : / { sub(/^SKIP   : /, ""); n++; lines[n] = test ": " $0; next }
  /^Test Not Run\.|^Test Skipped/ { n++; lines[n] = test ": not run by ctest"; next }
  END {
    if (n == 0) { print "Skipped: none"; exit }
    print "Skipped: " n
    for (i = 1; i <= n; i++) print "  " lines[i]
  }
' "$log"
