#!/usr/bin/env bash
# The math evaluator from the list: Alt+M on a labelled item, Evaluate and
# Copy; a variable answered in the "supply variable" window; the program
# ending with its main window while that window still waits.
source "$(dirname "$0")/lib.sh" "$1"

printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$PROG/Gleanbox.ini"
printf '[calc] 2 * 3\r\n<x> * 7' > "$PROG/Gleanbox1.txt"
start_display
start_app

# The window whose title is exactly $1, waiting up to 5 seconds.
window_titled() {
  local end=$((SECONDS + 5)) w
  while [ $SECONDS -le $end ]; do
    w=$(wmctrl -l 2>/dev/null | awk -v t="$1" '{ n = index($0, t) } n && n + length(t) - 1 == length($0) { print $1; exit }')
    [ -n "$w" ] && { printf '%d\n' "$w"; return 0; }
    sleep 0.1
  done
  return 1
}
# Button centres in the evaluator window, in pixels (15 twips a pixel).
click_in() { xdotool mousemove --window "$1" "$2" "$3" click 1; sleep 0.3; }
evaluate_button() { click_in "$MATH" 411 35; }
copy_button() { click_in "$MATH" 327 274; }

press Home
wait_for 3 clipboard_is "[calc] 2 * 3" || fail "Home copied: $(clipboard)"
press alt+m
MATH=$(window_titled "Math Evaluator") || fail "Alt+M did not open the Math Evaluator"
sleep 0.5
set_clipboard "untouched"
copy_button
wait_for 3 clipboard_is "" || fail "Copy before any evaluation put: $(clipboard)"
evaluate_button
copy_button
wait_for 3 clipboard_is "6" || fail "Evaluate and Copy put: $(clipboard)"
pass "Alt+M on [calc] 2 * 3, Evaluate, Copy puts 6 on the clipboard"

# The Vocabulary box stands on the evaluator; after its OK the keys go back
# to the end of the expression, not to the main window's list (where Enter
# would open the New Item box).
vocabulary_button() { click_in "$MATH" 411 105; }
vocabulary_button
wait_for 5 window_shown "Vocabulary" || fail "the Vocabulary button showed no box"
xdotool key Return
wait_for 3 bash -c '! wmctrl -l | grep -qF "Vocabulary"' || fail "Enter did not close the Vocabulary box"
sleep 0.3
type_text " + 1"
xdotool key Return
evaluate_button
copy_button
# The program takes the Enter before the clicks that copy 7: once 7 is
# there, an Enter that reached the list would have made the New Item box (a
# window is made before the window manager shows it), which also keeps the
# clicks from the evaluator.
new_item_box() { xdotool search --name 'New Item' >/dev/null; }
settled() { clipboard_is "7" || new_item_box; }
wait_for 10 settled
new_item_box && fail "after the Vocabulary box the keys went to the main window's list"
clipboard_is "7" || fail "the keys after the Vocabulary box did not reach the expression: $(clipboard)"
pass "after the Vocabulary box the keys go back to the evaluator's expression"

press End
sleep 0.3
press alt+m
sleep 0.5
evaluate_button
VAR=$(window_titled "supply variable") || fail "Evaluate on <x> * 7 did not ask for <x>"
xdotool windowactivate --sync "$VAR" >/dev/null 2>&1 || true
sleep 0.3
type_text "abc"
xdotool key Return
sleep 0.3
window_shown "supply variable" || fail "a value that is no number closed the variable window"
xdotool key ctrl+a BackSpace
type_text " 3 "
xdotool key Return
wait_for 3 bash -c '! wmctrl -l | grep -qF "supply variable"' || fail "the variable window stayed after 3"
copy_button
wait_for 3 clipboard_is "21" || fail "the variable's answer gave: $(clipboard)"
pass "a variable answered in the supply variable window: <x> * 7 with 3 gives 21"

# The main window closes while the variable window waits: the program ends.
evaluate_button
window_titled "supply variable" >/dev/null || fail "the second Evaluate did not ask again"
close_window
pass "closing the main window while a value is asked for ends the program"
