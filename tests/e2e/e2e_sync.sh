#!/usr/bin/env bash
# Two machines keeping list 1 in step with a file-sync engine: two Syncthing
# daemons with homes of their own, every address on the loopback, one folder
# shared between them, one program on each folder under a display of its own.
# A paste on one side shows on the other side's window; pastes on both sides
# within the same second, and an erase (made) against a paste, end with every pasted
# item in both lists and no conflict copy left; no error box appears.
# Prints the propagation times and how many conflict copies the engine made.
source "$(dirname "$0")/lib.sh" "$1"

command -v syncthing >/dev/null || fail "syncthing is not installed"
command -v curl >/dev/null || fail "curl is not installed"

# A free port on 127.0.0.1 (nothing answers there), not one handed out before.
USED_PORTS=" "
free_port() {
  local p
  while :; do
    p=$((20000 + RANDOM % 40000))
    case "$USED_PORTS" in *" $p "*) continue ;; esac
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      USED_PORTS+="$p "
      echo "$p"
      return
    fi
  done
}

# A home, its ports, its device ID and key; discovery, relays, NAT traversal,
# usage and crash reports and upgrades off before the first start.
declare -A HOME_OF GUI_OF SYNC_OF ID_OF KEY_OF DIR_OF
make_engine() {
  local side=$1 home=$E2E_ROOT/st-$1
  HOME_OF[$side]=$home
  GUI_OF[$side]=$(free_port)
  SYNC_OF[$side]=$(free_port)
  syncthing generate --home "$home" --no-default-folder >"$E2E_ROOT/generate-$side.log" 2>&1 ||
    fail "syncthing generate: $(cat "$E2E_ROOT/generate-$side.log")"
  local conf=$home/config.xml
  sed -i \
    -e "s#<address>127.0.0.1:[0-9]*</address>#<address>127.0.0.1:${GUI_OF[$side]}</address>#" \
    -e "s#<listenAddress>.*</listenAddress>#<listenAddress>tcp://127.0.0.1:${SYNC_OF[$side]}</listenAddress>#" \
    -e "s#<globalAnnounceEnabled>true#<globalAnnounceEnabled>false#" \
    -e "s#<localAnnounceEnabled>true#<localAnnounceEnabled>false#" \
    -e "s#<relaysEnabled>true#<relaysEnabled>false#" \
    -e "s#<natEnabled>true#<natEnabled>false#" \
    -e "s#<reconnectionIntervalS>[0-9]*#<reconnectionIntervalS>1#" \
    -e "s#<urAccepted>0#<urAccepted>-1#" \
    -e "s#<startBrowser>true#<startBrowser>false#" \
    -e "s#<autoUpgradeIntervalH>[0-9]*#<autoUpgradeIntervalH>0#" \
    -e "s#<crashReportingEnabled>true#<crashReportingEnabled>false#" \
    "$conf"
  grep -q "tcp://127.0.0.1:${SYNC_OF[$side]}" "$conf" || fail "config.xml of $side was not set"
  ID_OF[$side]=$(sed -n 's#.*<device id="\([A-Z0-9-]*\)".*#\1#p' "$conf" | head -n1)
  KEY_OF[$side]=$(sed -n 's#.*<apikey>\(.*\)</apikey>.*#\1#p' "$conf")
  [ -n "${ID_OF[$side]}" ] && [ -n "${KEY_OF[$side]}" ] || fail "no device ID or API key for $side"
}

# STMONITORED: no monitor process in front, so the process id is the daemon's.
start_engine() {
  local side=$1
  STMONITORED=1 STNOUPGRADE=1 syncthing serve --home "${HOME_OF[$side]}" --no-browser --no-restart \
    --no-upgrade >"$E2E_ROOT/syncthing-$side.log" 2>&1 &
  E2E_PIDS+=($!)
}

rest() {
  local side=$1 method=$2 path=$3
  shift 3
  curl -sf -X "$method" -H "X-API-Key: ${KEY_OF[$side]}" "http://127.0.0.1:${GUI_OF[$side]}$path" "$@"
}

# The other device by ID at its static address, and the folder shared with it:
# rescanned every 2 s on top of the file-system watcher (1 s delay).
share() {
  local side=$1 other=$2
  rest "$side" POST /rest/config/devices -H 'Content-Type: application/json' -d "{
    \"deviceID\": \"${ID_OF[$other]}\", \"name\": \"$other\",
    \"addresses\": [\"tcp://127.0.0.1:${SYNC_OF[$other]}\"]}" >/dev/null || fail "adding device $other on $side"
  rest "$side" POST /rest/config/folders -H 'Content-Type: application/json' -d "{
    \"id\": \"gleanbox-lists\", \"label\": \"lists\", \"path\": \"${DIR_OF[$side]}\", \"type\": \"sendreceive\",
    \"rescanIntervalS\": 2, \"fsWatcherEnabled\": true, \"fsWatcherDelayS\": 1,
    \"devices\": [{\"deviceID\": \"${ID_OF[$side]}\"}, {\"deviceID\": \"${ID_OF[$other]}\"}]}" >/dev/null ||
    fail "sharing the folder on $side"
}

connected() { rest "$1" GET /rest/system/connections | grep -q '"connected": *true'; }

# Each machine's program in a folder of its own and its lists folder apart
# (--folder), as the README shows: the lists folder is the one shared, with
# the window at its design size in Gleanbox.ini, kept per machine by the
# ignore file.
DIR_OF[a]=$E2E_ROOT/a
DIR_OF[b]=$E2E_ROOT/b
for side in a b; do
  mkdir -p "${DIR_OF[$side]}" "$E2E_ROOT/temp-$side" "$E2E_ROOT/prog-$side"
  cp "$E2E_BINARY" "$E2E_ROOT/prog-$side/gleanbox"
  printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "${DIR_OF[$side]}/Gleanbox.ini"
  # The ignore file the README gives.
  sed -n '/^```stignore$/,/^```$/p' "$(dirname "$0")/../../README.md" | sed '1d;$d' > "${DIR_OF[$side]}/.stignore"
  grep -q '^\*$' "${DIR_OF[$side]}/.stignore" || fail "no ignore file in the README"
done
printf 'start' > "${DIR_OF[a]}/Gleanbox1.txt"

make_engine a
make_engine b
start_engine a
start_engine b
wait_for 30 rest a GET /rest/system/ping >/dev/null || fail "syncthing a did not start: $(tail -5 "$E2E_ROOT/syncthing-a.log")"
wait_for 30 rest b GET /rest/system/ping >/dev/null || fail "syncthing b did not start: $(tail -5 "$E2E_ROOT/syncthing-b.log")"
share a b
share b a
wait_for 30 connected a || fail "the engines did not connect: $(tail -5 "$E2E_ROOT/syncthing-a.log")"
wait_for 30 test -f "${DIR_OF[b]}/Gleanbox1.txt" || fail "the list did not reach b"
pass "two engines on the loopback share the lists folder"

# Conflict copies as the engine makes them, in either folder, until the end.
# (A loop without a pipeline: its process id is all there is to stop.)
touch "$E2E_ROOT/conflicts" "$E2E_ROOT/errorboxes"
watch_conflicts() {
  local side f
  while :; do
    for side in a b; do
      for f in "${DIR_OF[$side]}"/*.sync-conflict-*; do
        [ -e "$f" ] && ! grep -qxF "$side ${f##*/}" "$E2E_ROOT/conflicts" && echo "$side ${f##*/}" >> "$E2E_ROOT/conflicts"
      done
    done
    sleep 0.05
  done
}
watch_conflicts &
E2E_PIDS+=($!)

# One program on each folder, each under its own display.
declare -A DISPLAY_OF PID_OF WIN_OF
for side in a b; do
  start_display
  DISPLAY_OF[$side]=$DISPLAY
  PROG=$E2E_ROOT/prog-$side
  TEMP=$E2E_ROOT/temp-$side start_app --folder "${DIR_OF[$side]}"
  PID_OF[$side]=$APP_PID
  WIN_OF[$side]=$WIN
  E2E_PIDS+=("$APP_PID")
done
APP_PID=

# The error box's caption is the program's title; the main window's title
# shows the clipboard, after three spaces.
watch_error_boxes() {
  local side
  while :; do
    for side in a b; do
      if DISPLAY=${DISPLAY_OF[$side]} wmctrl -l 2>/dev/null | awk '{ $1 = $2 = $3 = ""; sub(/^ +/, ""); print }' |
        grep -qx 'Gleanbox'; then
        grep -qx "$side" "$E2E_ROOT/errorboxes" || echo "$side" >> "$E2E_ROOT/errorboxes"
      fi
    done
    sleep 0.2
  done
}
watch_error_boxes &
E2E_PIDS+=($!)

on() { DISPLAY=${DISPLAY_OF[$1]} WIN=${WIN_OF[$1]} "${@:2}"; }
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", b - a }'; }
# The list file as one line, CR LF shown as "|".
items_of() { tr '\r\n' '|~' < "${DIR_OF[$1]}/Gleanbox1.txt" | sed 's/|~/|/g'; }
holds() { case "|$(items_of "$1")|" in *"|$2|"*) return 0 ;; esac; return 1; }
pasted_on() { cat "${DIR_OF[$1]}"/Gleanbox1*.txt 2>/dev/null | tr '\r' '\n' | grep -qxF "$2"; }
# End selects the bottom row, the newest item, and puts it on the clipboard:
# what the window shows there.
window_newest_is() {
  on "$1" press End >/dev/null 2>&1
  sleep 0.1
  [ "$(on "$1" clipboard)" = "$2" ]
}

# A paste on a shows in b's file, then in b's window.
on a set_clipboard "from a"
t0=$(now)
on a press F1
wait_for 10 holds b "from a" || fail "the paste on a did not reach b's file: $(items_of b)"
t1=$(now)
wait_for 10 window_newest_is b "from a" || fail "the paste on a did not show on b's window"
t2=$(now)
file_s=$(elapsed "$t0" "$t1")
window_s=$(elapsed "$t0" "$t2")
echo "MEASURED: a paste on a reached b's file in ${file_s} s and b's window in ${window_s} s"
awk -v w="$window_s" 'BEGIN { exit !(w <= 5) }' || fail "b's window showed the paste after ${window_s} s"
pass "a paste on a shows on b's window within 5 s"

# 20 rounds, both sides pasting within the same second.
expected=()
for r in $(seq 20); do
  on a set_clipboard "a round $r"
  on b set_clipboard "b round $r"
  on a press F1 &
  pa=$!
  on b press F1 &
  wait "$pa" $!
  expected+=("a round $r" "b round $r")
  # Each side's paste has read its clipboard before the next round sets it
  # (a loaded machine is late with the keys): the item is in its list file,
  # or in a conflict copy beside it.
  wait_for 15 pasted_on a "a round $r" || fail "round $r: a's paste is in no file of a: $(items_of a)"
  wait_for 15 pasted_on b "b round $r" || fail "round $r: b's paste is in no file of b: $(items_of b)"
done
all_there() {
  local side item
  for side in a b; do
    for item in "${expected[@]}"; do holds "$side" "$item" || return 1; done
  done
  ! ls "${DIR_OF[a]}" "${DIR_OF[b]}" | grep -q 'sync-conflict'
}
t3=$(now)
wait_for 60 all_there || {
  missing=0
  for item in "${expected[@]}"; do holds a "$item" && holds b "$item" || missing=$((missing + 1)); done
  echo "MEASURED: $missing of ${#expected[@]} pasted items missing; conflict copies: $(wc -l < "$E2E_ROOT/conflicts")"
  fail "concurrent pastes: a holds $(items_of a); b holds $(items_of b); left: $(ls "${DIR_OF[a]}" "${DIR_OF[b]}" | grep sync-conflict)"
}
rounds_conflicts=$(wc -l < "$E2E_ROOT/conflicts")
echo "MEASURED: 20 rounds of pastes on both sides: all 40 items in both lists $(elapsed "$t3" "$(now)") s after the last round; conflict copies made: $rounds_conflicts"
pass "pastes on both sides within the same second end with every item in both lists and no conflict copy left"

# An erase on a (the top item, with the erase button) against a paste on b.
same_lists() { [ "$(items_of a)" = "$(items_of b)" ]; }
wait_for 20 same_lists || fail "the lists did not settle: a $(items_of a); b $(items_of b)"
top=$(items_of a | cut -d'|' -f1)
on b set_clipboard "pasted against an erase"
# Home selects the top row and puts it on the clipboard: the erase's row.
on a press Home
wait_for 5 on a clipboard_is "$top" || fail "Home on a did not select the top row: $(on a clipboard)"
on a xdotool mousemove --window "${WIN_OF[a]}" 370 106 click 1 &
pa=$!
on b press F1 &
wait "$pa" $!
# The erase is written to a's file before the engine can bring b's side
# over (its watcher waits a second): a's list loses the top item. A merge of
# b's copy may bring it back later; that is no loss, and it is only shown.
erased_on_a() { ! holds a "$top"; }
wait_for 5 erased_on_a || fail "the erase button erased nothing on a: $(items_of a)"
pasted_there() { holds a "pasted against an erase" && holds b "pasted against an erase" &&
  ! ls "${DIR_OF[a]}" "${DIR_OF[b]}" | grep -q 'sync-conflict' && test "$(items_of a)" = "$(items_of b)"; }
wait_for 60 pasted_there || fail "the paste against an erase was lost: a $(items_of a); b $(items_of b)"
comeback=no
holds a "$top" && comeback=yes
echo "MEASURED: erase against paste: the paste is in both lists; the erased item came back: $comeback;" \
  "conflict copies made: $(($(wc -l < "$E2E_ROOT/conflicts") - rounds_conflicts))"
pass "an erase against a paste: the erase is made and no pasted item is lost"

[ ! -s "$E2E_ROOT/errorboxes" ] || fail "an error box appeared on $(tr '\n' ' ' < "$E2E_ROOT/errorboxes")"
for side in a b; do
  kill -0 "${PID_OF[$side]}" 2>/dev/null || fail "the program on $side ended"
  [ -z "$(ls "$E2E_ROOT/prog-$side" | grep -v '^gleanbox$')" ] || fail "lists in the program folder of $side"
done
pass "no error box appeared"
