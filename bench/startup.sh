#!/usr/bin/env bash
# Whole-process figures under Xvfb: the time from starting gleanbox until the
# window manager manages its window and until the list is painted (medians of
# 10 runs), then the CPU it uses while idle for 60 s and its resident memory
# with a 1000-item list; then the same start with the large list (1000 items
# of 64 KiB), each 5 s after the last as a user's start comes after a while,
# and the resident and peak memory 3 s after it. The painted list
# is the program's own mark (the logging rule gleanbox.startup.info), on the
# same wall clock as the start. With "big" after the build folder, only the
# start with the large list is measured.
set -euo pipefail
build=${1:-build-bench}
only=${2:-}
binary=$(realpath "$build/app/gleanbox")
root=$(mktemp -d /tmp/gleanbox-bench.XXXXXX)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$root"' EXIT
mkdir -p "$root/prog" "$root/temp"
cp "$binary" "$root/prog/gleanbox"
export TEMP=$root/temp

exec 5> "$root/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 100); do [ -s "$root/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -n1 "$root/display")"
openbox >/dev/null 2>&1 &
sleep 0.5

# Waits until the window manager manages a window of process $1.
wait_window() {
  until wmctrl -lp 2>/dev/null | awk -v p="$1" '$3 == p {found = 1} END {exit !found}'; do
    sleep 0.01
  done
}

# Waits until the program's trace in file $1 tells the list is painted and
# prints that moment (ms since the epoch).
wait_painted() {
  local at
  for _ in $(seq 500); do
    at=$(awk '/gleanbox.startup: list painted at/ {sub(/\..*/, "", $NF); print $NF; exit}' "$1")
    [ -n "$at" ] && { echo "$at"; return; }
    sleep 0.01
  done
  echo "the list was never painted" >&2
  exit 1
}

median_of() {
  printf '%s\n' "$@" | sort -n | sed -n '5p;6p' | awk '{s+=$1} END {print s/2}'
}

# Starts the program 10 times, each until its window is managed and its list
# painted, and sets `times`, `painted` and their medians `median` and
# `painted_median` (ms); with "memory", also the resident and peak memory
# (`rss`, `hwm`, KiB) of the last start, 3 s after it. With "pause" too,
# each start comes 5 s after the last one ended, as a user's start comes
# after a while: memory the last run freed is then no longer at hand.
time_starts() {
  times=()
  painted=()
  local run start end
  for run in $(seq 10); do
    case " $* " in *" pause "*) sleep 5 ;; esac
    start=$(date +%s%N)
    (cd "$root/prog" && QT_LOGGING_RULES=gleanbox.startup.info=true exec ./gleanbox >/dev/null 2>"$root/trace") &
    pid=$!
    wait_window "$pid"
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
    painted+=($(( $(wait_painted "$root/trace") - start / 1000000 )))
    if [[ " $* " == *" memory "* ]] && [ "$run" = 10 ]; then
      sleep 3
      rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
      hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
  done
  median=$(median_of "${times[@]}")
  painted_median=$(median_of "${painted[@]}")
}

if [ "$only" != big ]; then
  # A 1000-item list of 40 characters.
  for i in $(seq 1000); do printf 'item %-34s\r\n' "$i"; done | head -c -2 > "$root/prog/Gleanbox1.txt"

  time_starts
  echo "startup to window mapped: median ${median} ms of 10 runs (${times[*]}) [budget 300 ms]"
  echo "startup to list painted: median ${painted_median} ms of 10 runs (${painted[*]})"

  (cd "$root/prog" && exec ./gleanbox >/dev/null 2>&1) &
  pid=$!
  wait_window "$pid"
  sleep 2
  ticks=$(getconf CLK_TCK)
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 60
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  awk -v b="$before" -v a="$after" -v t="$ticks" 'BEGIN {printf "idle CPU over 60 s: %.2f s [budget 0.2 s]\n", (a - b) / t}'
  awk -v r="$rss" 'BEGIN {printf "resident memory with 1000 items: %.1f MiB [budget 60 MiB]\n", r / 1024}'
  kill "$pid"
fi

# The large list: 1000 items of 64 KiB, a 64 MiB file, in the page cache as a
# user's list would be after its first opening.
item=$(head -c 65536 /dev/zero | tr '\0' 'x')
{ for i in $(seq 999); do printf '%s\r\n' "$item"; done; printf '%s' "$item"; } > "$root/prog/Gleanbox1.txt"
cat "$root/prog/Gleanbox1.txt" > /dev/null
time_starts memory pause
echo "startup to window mapped with the 64 MiB list: median ${median} ms of 10 runs (${times[*]}) [budget 240 ms]"
# The figure to beat: half the time the strongest peer needs to show this list.
echo "startup to list painted with the 64 MiB list: median ${painted_median} ms of 10 runs (${painted[*]}) [budget 180 ms]"
awk -v r="$rss" -v h="$hwm" 'BEGIN {printf "with the 64 MiB list, 3 s after start: resident %.1f MiB, peak %.1f MiB [budget 96 MiB each]\n", r / 1024, h / 1024}'
