#!/usr/bin/env bash
# Print, Help and About on the installed program: F6 then Print writes the
# printout beside the lists, F12 shows the installed help file, a right click
# shows About and a click elsewhere closes it.
# Usage: e2e_printhelp.sh INSTALLED-PROGRAM-FOLDER
installed=$1
source "$(dirname "$0")/lib.sh" "$installed/gleanbox"

# No print server: the printout goes to its PDF file, never to paper.
export CUPS_SERVER=$E2E_ROOT/no-cups-here.sock
cp "$installed/Help.txt" "$installed/gleanbox.png" "$PROG/"

printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$PROG/Gleanbox.ini"
printf 'alpha\r\nbeta\r\ngamma' > "$PROG/Gleanbox1.txt"
start_display
start_app

press F6
wait_for 5 window_shown "Print List" || fail "F6 did not open Print List"
sleep 0.3
xdotool key Return
wait_for 10 test -s "$PROG/Gleanbox1.pdf" || fail "Print wrote no Gleanbox1.pdf beside the lists"
wait_for 5 bash -c '! wmctrl -l | grep -qF "Print List"' || fail "Print List stayed open after printing"
printed=$(pdftotext -layout "$PROG/Gleanbox1.pdf" - | tr -d '\f' | sed 's/^ *//; s/ *$//' | grep -v '^$')
expected=$(printf 'Gleanbox       List 1\nalpha\nbeta\ngamma')
[ "$(echo "$printed" | tr -s ' ')" = "$(echo "$expected" | tr -s ' ')" ] || fail "the printout reads: $printed"
items=$(($(echo "$printed" | wc -l) - 1))
[ "$items" = 3 ] || fail "$items items printed, the list holds 3"
pass "F6 then Print writes the list's 3 items to Gleanbox1.pdf beside the lists"

press F12
wait_for 5 window_shown "Help Topics" || fail "F12 did not open Help Topics"
sleep 0.3
# The first row, copied with the list's own Ctrl+C, is the file's first line.
xdotool key Home
xdotool key ctrl+c
first=" $(head -n1 "$PROG/Help.txt" | tr -d '\r')"
wait_for 3 clipboard_is "$first" || fail "Help Topics' first row: '$(clipboard)'"
xdotool key Escape
wait_for 5 bash -c '! wmctrl -l | grep -qF "Help Topics"' || fail "Esc did not close Help Topics"
pass "F12 shows the installed Help.txt from its first line"

# About from Help Topics: About comes up and stays until the user leaves it,
# even though the Help Topics window that had the activation goes away.
press F12
wait_for 5 window_shown "Help Topics" || fail "F12 did not open Help Topics again"
sleep 0.3
help=$(xdotool search --name "^Help Topics$" | head -n1)
eval "$(xdotool getwindowgeometry --shell "$help")"
# The About button stands at the bottom left.
xdotool mousemove --window "$help" 40 $((HEIGHT - 30)) click 1
wait_for 5 bash -c '! wmctrl -l | grep -qF "Help Topics"' || fail "About on Help Topics left Help Topics open"
wait_for 5 window_shown "About" || fail "About on Help Topics showed no About window"
sleep 1
window_shown "About" || fail "the About window opened from Help Topics closed by itself"
xdotool key Escape
wait_for 5 bash -c '! wmctrl -l | grep -qF "About"' || fail "Esc did not close About"
pass "About on Help Topics shows About, which stays"

eval "$(xdotool getwindowgeometry --shell "$WIN")"
# The window background below the list.
xdotool mousemove --window "$WIN" 20 $((HEIGHT - 3)) click 3
wait_for 5 window_shown "About" || fail "a right click did not show About"
sleep 0.5
xdotool mousemove --window "$WIN" 60 60 click 1
wait_for 5 bash -c '! wmctrl -l | grep -qF "About"' || fail "About stayed open after a click elsewhere"
pass "a right click shows About and a click elsewhere closes it"

close_window
