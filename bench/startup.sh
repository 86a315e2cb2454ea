#!/usr/bin/env bash
# Whole-process figures under Xvfb: the time from starting gleanbox until the
# window manager manages its window (median of 10 runs), then the CPU it uses while idle for
# 60 s and its resident memory with a 1000-item list; then the same start with the large
# list (1000 items of 64 KiB) and the resident and peak memory 3 s after it.
set -euo pipefail
build=${1:-build-bench}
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

# Starts the program 10 times, each until its window is managed, and sets
# `times` and their `median` (ms); with "memory", also the resident and peak
# memory (`rss`, `hwm`, KiB) of the last start, 3 s after it.
time_starts() {
  times=()
  local run start end
  for run in $(seq 10); do
    start=$(date +%s%N)
    (cd "$root/prog" && exec ./gleanbox >/dev/null 2>&1) &
    pid=$!
    wait_window "$pid"
    end=$(date +%s%N)
    times+=($(( (end - start) / 1000000 )))
    if [ "${1:-}" = memory ] && [ "$run" = 10 ]; then
      sleep 3
      rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
      hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    fi
    kill "$pid"; wait "$pid" 2>/dev/null || true
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n '5p;6p' | awk '{s+=$1} END {print s/2}')
}

# A 1000-item list of 40 characters.
for i in $(seq 1000); do printf 'item %-34s\r\n' "$i"; done | head -c -2 > "$root/prog/Gleanbox1.txt"

time_starts
echo "startup to window mapped: median ${median} ms of 10 runs (${times[*]}) [budget 300 ms]"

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

# The large list: 1000 items of 64 KiB, a 64 MiB file, in the page cache as a
# user's list would be after its first opening.
item=$(head -c 65536 /dev/zero | tr '\0' 'x')
{ for i in $(seq 999); do printf '%s\r\n' "$item"; done; printf '%s' "$item"; } > "$root/prog/Gleanbox1.txt"
cat "$root/prog/Gleanbox1.txt" > /dev/null
time_starts memory
echo "startup to window mapped with the 64 MiB list: median ${median} ms of 10 runs (${times[*]}) [budget 240 ms]"
awk -v r="$rss" -v h="$hwm" 'BEGIN {printf "with the 64 MiB list, 3 s after start: resident %.1f MiB, peak %.1f MiB [budget 96 MiB each]\n", r / 1024, h / 1024}'
