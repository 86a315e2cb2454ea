#!/usr/bin/env bash
# One running copy per lists folder and the command line through it: a second
# start brings the first window forward and ends (handing it its --capture
# choice); another folder runs beside it; --add and --get go through the
# running window (which shows the change at once), 200 of them in parallel
# with pastes in the window losing and doubling nothing; a stopped copy is
# reported and nothing is touched; a killed copy's endpoint is taken over.
source "$(dirname "$0")/lib.sh" "$1"
export XDG_RUNTIME_DIR=$E2E_ROOT/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_display

G=$PROG/gleanbox
# The running copies of this test's program (others on the machine run theirs).
copies() {
  local p n=0
  for p in $(pgrep -x gleanbox); do
    [ "$(readlink "/proc/$p/exe" 2>/dev/null)" = "$G" ] && n=$((n + 1))
  done
  echo "$n"
}

start_app
[ "$(copies)" = 1 ] || fail "expected one copy, found $(copies)"

# Another window in front, then a second start on the same folder.
xmessage -geometry 600x400+0+0 "in front" &
E2E_PIDS+=($!)
# xmessage names no process on its window: it is found by its class.
wait_for 10 xdotool search --onlyvisible --classname xmessage >/dev/null || fail "no other window"
front=$(xdotool search --onlyvisible --classname xmessage | head -1)
xdotool windowactivate --sync "$front" >/dev/null 2>&1
wait_for 5 active_is "$front" || fail "the other window did not come forward"
(cd "$PROG" && timeout 10 ./gleanbox) || fail "the second start did not end well: $?"
wait_for 5 active_is "$WIN" || fail "the running window was not brought forward"
[ "$(copies)" = 1 ] || fail "the second start stayed: $(copies) copies"
pass "a second start brings the running window forward and ends"

# A second start with --capture hands the choice to the running window, which
# keeps the next clipboard text in list 2 at once, and with --capture off
# stops; the texts are copied while another window has the focus.
history_ends() { [ "$(tr '\r' '\n' < "$PROG/Gleanbox2.txt" 2>/dev/null | tail -n1)" = "$1" ]; }
(cd "$PROG" && timeout 10 ./gleanbox --capture 2) || fail "the second start with --capture 2 ended with $?"
wait_for 5 active_is "$WIN" || fail "the window did not come forward for --capture 2"
[ "$(copies)" = 1 ] || fail "the second start with --capture stayed: $(copies) copies"
xdotool windowactivate --sync "$front" >/dev/null 2>&1
set_clipboard "kept by a second start"
wait_for 5 history_ends "kept by a second start" || fail "list 2 did not take the text: $(list_file 2 2>&1)"
(cd "$PROG" && timeout 10 ./gleanbox --capture off) || fail "the second start with --capture off ended with $?"
xdotool windowactivate --sync "$front" >/dev/null 2>&1
set_clipboard "not kept"
# The title shows the text once the window has been told of it; by then
# capture has taken it or not.
wait_for 5 title_is "   not kept" || fail "the title read: $(xdotool getwindowname "$WIN")"
history_ends "kept by a second start" || fail "capture went on after --capture off: $(list_file 2)"
pass "a second start with --capture 2 makes the running window capture into list 2, --capture off stops it"

# Another lists folder runs beside it.
OTHER=$E2E_ROOT/other
mkdir "$OTHER"
"$G" --folder "$OTHER" >"$E2E_ROOT/other.log" 2>&1 &
OTHER_PID=$!
E2E_PIDS+=($OTHER_PID)
app_window "$OTHER_PID" 10 >/dev/null || fail "the copy on another folder did not start"
wait_for 5 [ -f "$OTHER/Gleanbox1.txt" ] || fail "the other copy has no list"
[ "$(copies)" = 2 ] || fail "expected two copies, found $(copies)"
pass "a copy on another lists folder runs beside the first"

# --add through the running window: the window shows the item at once (it is
# the selected one, so --get without --item gives it).
"$G" --add "from the command line" || fail "--add through the window: $?"
file_is "   <> sample <>|from the command line" || fail "--add: $(list_file)"
[ "$("$G" --get)" = "from the command line" ] || fail "--get does not give the new, selected item"
# The window's own list holds it as its newest row: End selects that row and
# puts it on the clipboard.
set_clipboard "before End"
press End
wait_for 5 clipboard_is "from the command line" || fail "the window's newest row after --add: $(clipboard)"
printf 'a\nb\n' | "$G" --add --list 3 - || fail "--add from standard input"
[ "$("$G" --get --list 3)" = "a b" ] || fail "list 3: $(list_file 3)"
pass "--add and --get go through the running window"

# 200 command lines at once while the window pastes.
pids=()
for i in $(seq 1 200); do
  "$G" --add "cli $i" 2>>"$E2E_ROOT/cli.err" &
  pids+=($!)
done
for k in $(seq 1 10); do
  set_clipboard "paste $k"
  press F1
  wait_for 10 grep -q "paste $k" "$PROG/Gleanbox1.txt" || fail "paste $k did not arrive"
done
bad=0
for p in "${pids[@]}"; do wait "$p" || bad=$((bad + 1)); done
[ "$bad" = 0 ] || fail "$bad of the 200 --add calls failed: $(head -3 "$E2E_ROOT/cli.err")"
tr '\r' '\n' < "$PROG/Gleanbox1.txt" | grep -v '^$' | sort > "$E2E_ROOT/items"
{ echo "   <> sample <>"; echo "from the command line"; for i in $(seq 1 200); do echo "cli $i"; done
  for k in $(seq 1 10); do echo "paste $k"; done; } | sort > "$E2E_ROOT/expected"
diff "$E2E_ROOT/expected" "$E2E_ROOT/items" >"$E2E_ROOT/items.diff" || fail "items lost or doubled: $(head -5 "$E2E_ROOT/items.diff")"
pass "200 --add calls in parallel with 10 pastes: nothing lost, nothing doubled"

# A copy that is stopped does not answer: a start and a command line say so
# after about 2 s, and nothing is touched.
before=$(list_file)
now() { date +%s.%N; }
# The wait from $1 to $2 lies between 1.9 and 6 seconds (a loaded machine is
# slow to start the command line, never quicker than its 2 s).
about_2s() { awk -v a="$1" -v b="$2" 'BEGIN { d = b - a; printf "%.2f", d; exit !(d >= 1.9 && d <= 6) }'; }
kill -STOP "$APP_PID"
start=$(now)
"$G" --add "while stopped" 2>"$E2E_ROOT/stopped.err"
code=$?
took=$(about_2s "$start" "$(now)") || { kill -CONT "$APP_PID"; fail "--add to a stopped copy gave up after $took s"; }
kill -CONT "$APP_PID"
[ "$code" = 4 ] || fail "--add to a stopped copy ended with $code"
grep -q "does not answer; nothing was done" "$E2E_ROOT/stopped.err" || fail "no message: $(cat "$E2E_ROOT/stopped.err")"
[ "$(list_file)" = "$before" ] || fail "the list changed"
kill -STOP "$APP_PID"
start=$(now)
(cd "$PROG" && exec ./gleanbox >"$E2E_ROOT/third.log" 2>&1) &
third=$!
box=$(app_window "$third" 10) || { kill -CONT "$APP_PID"; fail "the start on a stopped copy showed nothing"; }
took=$(about_2s "$start" "$(now)") || { kill -CONT "$APP_PID"; fail "the start on a stopped copy reported after $took s"; }
xdotool windowactivate --sync "$box" >/dev/null 2>&1; xdotool key Return
wait "$third"
code=$?
kill -CONT "$APP_PID"
[ "$code" = 4 ] || fail "the start on a stopped copy ended with $code"
grep -q "does not answer" "$E2E_ROOT/third.log" || fail "no report: $(cat "$E2E_ROOT/third.log")"
[ "$(list_file)" = "$before" ] || fail "the list changed"
pass "a copy that does not answer is reported after about 2 s and nothing is touched"

# A killed copy leaves its endpoint; the next start takes it over.
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null
APP_PID=
ls "$XDG_RUNTIME_DIR"/gleanbox-*.socket >/dev/null 2>&1 || fail "no endpoint was left"
"$G" --add "no window" || fail "--add with no window: $?"
[ "$(list_file | tr '|' '\n' | tail -1)" = "no window" ] || fail "--add without a window: $(list_file | tail -c 40)"
start_app
[ "$("$G" --get)" = "no window" ] || fail "the new copy does not answer --get"
[ "$(copies)" = 2 ] || fail "expected two copies, found $(copies)"
pass "a killed copy's endpoint is taken over; --add works with no window too"

# The helper that plays another program at an endpoint.
SOCKETPEER=$2
# The endpoint of the lists folder $1, as the program names it.
endpoint_name() { echo "gleanbox-$(printf '%s' "$(realpath "$1")" | sha256sum | cut -c1-24).socket"; }
# A window of its own on the lists folder $1, at its design size so its
# buttons are where the clicks go; BOX_PID and BOX_WIN.
start_box_window() {
  printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$1/Gleanbox.ini"
  "$G" --folder "$1" >"$1.log" 2>&1 &
  BOX_PID=$!
  E2E_PIDS+=($BOX_PID)
  BOX_WIN=$(app_window "$BOX_PID" 10) || fail "the window on $1 did not start"
  xdotool windowactivate --sync "$BOX_WIN" >/dev/null 2>&1
  sleep 0.3
}
ended() { ! kill -0 "$1" 2>/dev/null; }

# `yes` never ends: only what can become the item is read, it is cut with its
# message, and the window takes it.
start=$SECONDS
yes | timeout 60 "$G" --add --list 4 - 2>"$E2E_ROOT/yes.err"
code=$?
[ "$code" = 0 ] || fail "yes | --add - ended with $code: $(head -c 300 "$E2E_ROOT/yes.err")"
grep -q "the text is cut to its first 1048576 characters" "$E2E_ROOT/yes.err" || fail "no cut message: $(cat "$E2E_ROOT/yes.err")"
[ "$(wc -c < "$PROG/Gleanbox4.txt")" = 1048576 ] || fail "list 4 holds $(wc -c < "$PROG/Gleanbox4.txt") bytes"
[ "$(head -c 6 "$PROG/Gleanbox4.txt")" = "y y y " ] || fail "list 4 holds: $(head -c 20 "$PROG/Gleanbox4.txt")"
pass "yes | --add - reads what can become the item, cuts it with its message, and the window takes it"

# cron, su, sudo -u: no XDG_RUNTIME_DIR, another cache folder; the command
# line still reaches the window through the endpoint it recorded.
start=$SECONDS
env -u XDG_RUNTIME_DIR XDG_CACHE_HOME="$E2E_ROOT/cron-cache" timeout 20 "$G" --add "from cron" 2>"$E2E_ROOT/cron.err" \
  || fail "--add without XDG_RUNTIME_DIR ended with $?: $(cat "$E2E_ROOT/cron.err")"
[ $((SECONDS - start)) -le 3 ] || fail "--add without XDG_RUNTIME_DIR took $((SECONDS - start)) s"
[ "$(list_file | tr '|' '\n' | tail -1)" = "from cron" ] || fail "the item did not arrive: $(list_file | tail -c 60)"
pass "a command line without XDG_RUNTIME_DIR finds the running window"

# 1100 idle connections under the common limit of 1024 descriptors: the
# window keeps serving.
prlimit --pid "$APP_PID" --nofile=1024:1024 || fail "the window's descriptors could not be limited"
"$SOCKETPEER" idle "$XDG_RUNTIME_DIR/$(endpoint_name "$PROG")" 1100 >"$E2E_ROOT/idle.out" 2>&1 &
IDLE_PID=$!
E2E_PIDS+=($IDLE_PID)
wait_for 15 grep -q ready "$E2E_ROOT/idle.out" || fail "the idle callers did not connect"
[ "$(awk '{print $2}' "$E2E_ROOT/idle.out")" = 1100 ] || fail "the idle callers: $(cat "$E2E_ROOT/idle.out")"
sleep 1
timeout 20 "$G" --add "beside idle callers" 2>"$E2E_ROOT/idle.err" || fail "--add beside idle callers ended with $?: $(cat "$E2E_ROOT/idle.err")"
[ "$(list_file | tr '|' '\n' | tail -1)" = "beside idle callers" ] || fail "the item did not arrive: $(list_file | tail -c 60)"
kill "$IDLE_PID"
pass "1100 idle connections leave the window serving"

# A box waits for the user ("Sort cannot be undone. Proceed?"): a command
# line is served all the same, within the 2 s, and the box stays.
BOX=$E2E_ROOT/box
mkdir "$BOX"
printf 'cherry\r\nalpha' > "$BOX/Gleanbox1.txt"
start_box_window "$BOX"
xdotool mousemove --window "$BOX_WIN" 393 732 click 1
wait_for 5 window_shown "Warning" || fail "sort did not ask"
start=$(date +%s%N)
timeout 10 "$G" --folder "$BOX" --add "while the box is open" 2>"$E2E_ROOT/box.err" || fail "--add with a box open ended with $?: $(cat "$E2E_ROOT/box.err")"
took=$((($(date +%s%N) - start) / 1000000))
[ "$took" -le 2000 ] || fail "--add with a box open took $took ms"
[ "$("$G" --folder "$BOX" --get --item 3)" = "while the box is open" ] || fail "--get with a box open: $(tr '\r\n' '|~' < "$BOX/Gleanbox1.txt")"
window_shown "Warning" || fail "the box went"
pass "with a box open, --add is served in $took ms and the box stays"

# A plain kill while the box is open: the box takes its Escape answer, the
# window closes with its closing steps: the settings are saved, the list
# is as it was.
rm -f "$BOX/Gleanbox.ini"
kill -TERM "$BOX_PID"
wait_for 10 ended "$BOX_PID" || fail "SIGTERM did not end the program"
wait "$BOX_PID"
code=$?
[ "$code" = 0 ] || fail "SIGTERM: the program ended with $code"
grep -q "^list=1" "$BOX/Gleanbox.ini" 2>/dev/null || fail "SIGTERM: no settings saved"
[ "$(tr '\r\n' '|~' < "$BOX/Gleanbox1.txt" | sed 's/|~/|/g')" = "cherry|alpha|while the box is open" ] || fail "the list changed: $(cat "$BOX/Gleanbox1.txt")"
pass "SIGTERM with a box open closes the window as its close button does: settings saved"

for sig in INT HUP; do
  start_box_window "$BOX"
  rm -f "$BOX/Gleanbox.ini"
  kill -"$sig" "$BOX_PID"
  wait_for 10 ended "$BOX_PID" || fail "SIG$sig did not end the program"
  wait "$BOX_PID" || fail "SIG$sig: the program ended with $?"
  [ -s "$BOX/Gleanbox.ini" ] || fail "SIG$sig: no settings saved"
done
pass "SIGINT and SIGHUP close the window as its close button does"

# --show brings the window forward, --quit closes it as the close button
# does; with no window, each says so.
start_box_window "$BOX"
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1
wait_for 5 active_is "$WIN" || fail "the other window did not come forward"
timeout 10 "$G" --folder "$BOX" --show || fail "--show ended with $?"
wait_for 5 active_is "$BOX_WIN" || fail "--show did not bring the window forward"
rm -f "$BOX/Gleanbox.ini"
timeout 10 "$G" --folder "$BOX" --quit || fail "--quit ended with $?"
wait_for 10 ended "$BOX_PID" || fail "--quit did not end the program"
[ -s "$BOX/Gleanbox.ini" ] || fail "--quit: no settings saved"
for what in --quit --show; do
  timeout 10 "$G" --folder "$BOX" $what 2>"$E2E_ROOT/none.err"
  code=$?
  [ "$code" = 1 ] || fail "$what with no window ended with $code"
  grep -q "no Gleanbox window runs on the lists folder" "$E2E_ROOT/none.err" || fail "$what with no window: $(cat "$E2E_ROOT/none.err")"
done
pass "--show brings the window forward, --quit closes it with its settings saved; with no window each says so"

# Another user's runtime folder, open to all, where that user listens at the
# endpoint first: the command line uses its private folder instead, says so,
# and sends nothing there.
if [ "$(id -u)" = 0 ]; then
  SHARED=$(setpriv --reuid=nobody --regid=nogroup --clear-groups mktemp -d /tmp/gleanbox-shared.XXXXXX)
  chmod 1777 "$SHARED"
  VICTIM=$E2E_ROOT/victim
  mkdir "$VICTIM"
  setpriv --reuid=nobody --regid=nogroup --clear-groups "$SOCKETPEER" listen "$SHARED/$(endpoint_name "$VICTIM")" "$SHARED/heard" >"$E2E_ROOT/squat.out" 2>&1 &
  SQUAT_PID=$!
  E2E_PIDS+=($SQUAT_PID)
  wait_for 5 grep -q ready "$E2E_ROOT/squat.out" || fail "the squatter did not listen: $(cat "$E2E_ROOT/squat.out")"
  XDG_RUNTIME_DIR=$SHARED timeout 20 "$G" --folder "$VICTIM" --add "my bank PIN 4711" 2>"$E2E_ROOT/squat.err" \
    || fail "--add beside a squatter ended with $?: $(cat "$E2E_ROOT/squat.err")"
  grep -q "is owned by another user" "$E2E_ROOT/squat.err" || fail "no word of the runtime folder: $(cat "$E2E_ROOT/squat.err")"
  [ "$(XDG_RUNTIME_DIR=$SHARED "$G" --folder "$VICTIM" --get 2>/dev/null)" = "my bank PIN 4711" ] || fail "--get beside a squatter"
  [ ! -s "$SHARED/heard" ] || fail "the squatter heard: $(cat "$SHARED/heard")"
  kill "$SQUAT_PID"
  rm -rf "$SHARED"
  pass "another user's runtime folder is passed over and hears nothing"
else
  echo "SKIP: the squatter needs a second user (run as root)"
fi
