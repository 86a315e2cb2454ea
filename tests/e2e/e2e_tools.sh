#!/usr/bin/env bash
# The text tools from outside: U on the selected item and on another text,
# wrap through the option picker, F7, split paste of three lines, sort.
source "$(dirname "$0")/lib.sh" "$1"

# A window at its design size, so every button is on screen.
printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$PROG/Gleanbox.ini"
printf 'cherry\r\nalpha one\r\nbanana' > "$PROG/Gleanbox1.txt"
start_display
start_app

# Button centres in pixels (15 twips a pixel) from the normal layout.
click_button() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; sleep 0.3; }
wrap_button() { click_button 393 387; }
split_paste_button() { click_button 393 546; }
sort_button() { click_button 393 732; }
# The option picker: a window of the program's other than the main window.
picker_shown() {
  local w
  for w in $(xdotool search --pid "$APP_PID" --onlyvisible --class "" 2>/dev/null); do
    [ "$w" != "$WIN" ] && [ "$(xdotool getwindowgeometry "$w" 2>/dev/null | awk '/Geometry/ {print $2}')" = "37x117" ] && return 0
  done
  return 1
}
picker_gone() { ! picker_shown; }

press Home
wait_for 3 clipboard_is "cherry" || fail "Home copied: $(clipboard)"
press u
wait_for 5 file_is "CHERRY|alpha one|banana" || fail "U did not rewrite the item: $(list_file)"
wait_for 3 clipboard_is "CHERRY" || fail "U left on the clipboard: $(clipboard)"
pass "U with the selected item on the clipboard rewrites the item"

set_clipboard "another text"
sleep 0.3
press u
wait_for 3 clipboard_is "ANOTHER TEXT" || fail "U on another text: $(clipboard)"
file_is "CHERRY|alpha one|banana" || fail "U on another text changed the list: $(list_file)"
pass "U with another text changes only the clipboard"

set_clipboard "wrapme"
sleep 0.3
wrap_button
wait_for 5 picker_shown || fail "wrap did not open the picker"
sleep 0.3
# From the empty row 8 up to row 3, the parentheses.
xdotool key Up Up Up Up Up Return
wait_for 3 clipboard_is "(wrapme)" || fail "wrap gave: $(clipboard)"
wait_for 3 picker_gone || fail "the picker stayed open"
pass "wrap through the picker"

press F7
wait_for 3 clipboard_is $'CHERRY\r\nalpha one\r\nbanana' || fail "F7 gave: $(clipboard | od -c | head)"
pass "F7 gathers every item"

set_clipboard $'x\ny\nz'
sleep 0.3
split_paste_button
wait_for 5 picker_shown || fail "split paste did not open the picker"
sleep 0.3
xdotool key Return
wait_for 5 file_is "CHERRY|alpha one|banana|x|y|z" || fail "split paste: $(list_file)"
pass "split paste of three lines appends three items"

sort_button
wait_for 5 window_shown "Warning" || fail "sort did not ask"
sleep 0.3
xdotool key Return
wait_for 5 file_is "alpha one|banana|CHERRY|x|y|z" || fail "sort: $(list_file)"
pass "sort after Yes rewrites the file in order"
