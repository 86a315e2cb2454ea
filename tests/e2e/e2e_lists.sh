#!/usr/bin/env bash
# A user reordering, searching and switching lists: Alt+Up carries an item to
# the top, F finds an item and Space copies it, the selector and F8 move
# between lists, the name button names a list in the settings file at once.
source "$(dirname "$0")/lib.sh" "$1"

# A window at its design size, so every control is on screen.
printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$PROG/Gleanbox.ini"
printf 'alpha\r\nbeta\r\ngamma\r\ndelta' > "$PROG/Gleanbox1.txt"
start_display
start_app

# Control centres in pixels (15 twips a pixel) from the normal layout.
click_at() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; sleep 0.3; }
name_button() { click_at 383 712; }
window_gone() { ! window_shown "$1"; }

# Chooses the entry $1 rows below the current list in the selector's
# drop-down, until list $2's file appears (a drop-down that opened late on a
# busy machine misses the keys; Escape closes it again).
choose_list() {
  local try
  for try in 1 2 3; do
    click_at 383 165
    sleep 0.7
    xdotool key $(printf 'Down %.0s' $(seq "$1")) Return
    wait_for 3 test -f "$PROG/Gleanbox$2.txt" && return 0
    xdotool key Escape
  done
  fail "the selector did not open list $2"
}

# Start-up selects the newest item, the bottom row; Space copies it.
press space
wait_for 3 clipboard_is "delta" || fail "Space copied: $(clipboard)"
press alt+Up
wait_for 5 file_is "alpha|beta|delta|gamma" || fail "first Alt+Up: $(list_file)"
press alt+Up
wait_for 5 file_is "alpha|delta|beta|gamma" || fail "second Alt+Up: $(list_file)"
press alt+Up
wait_for 5 file_is "delta|alpha|beta|gamma" || fail "third Alt+Up: $(list_file)"
pass "Alt+Up three times carries the bottom item to the top"

set_clipboard "nothing yet"
press f
wait_for 5 window_shown "find text" || fail "F did not open the input box"
sleep 0.3
type_text "BET"
xdotool key Return
wait_for 5 window_gone "find text" || fail "the find box did not close"
press space
wait_for 3 clipboard_is "beta" || fail "Space after the find copied: $(clipboard)"
pass "F, a text and Enter select the match; Space copies it"

# The selector's drop-down: the entry below the current list is list 2.
choose_list 1 2
set_clipboard "in two"
press F1
wait_for 5 file_is "   <> sample <>|in two" 2 || fail "paste into list 2: $(list_file 2)"
press F8
sleep 0.5
set_clipboard "back in one"
press F1
wait_for 5 file_is "delta|alpha|beta|gamma|back in one" || fail "F8 did not return to list 1: $(list_file)"
pass "F8 returns to the list before"

name_button
wait_for 5 window_shown "List Name" || fail "the name button did not open the input box"
sleep 0.3
xdotool key ctrl+a
type_text "Work"
xdotool key Return
wait_for 5 grep -q $'^list01=Work\r$' "$PROG/Gleanbox.ini" || fail "the name is not in the settings: $(cat "$PROG/Gleanbox.ini")"
pass "a named list's name is in the settings file at once"

# Through the selector to list 3, then list 4: the history is now lists 3, 1
# and 2. F8 held for over 0.9 s goes back three lists, to list 2. (The test
# keyboard does not repeat a held key; a window test sends the repeats.)
choose_list 2 3
choose_list 1 4
# A paste into list 4 first: once it is there, the drop-down has let go of
# the keyboard and the keys reach the list.
set_clipboard "in four"
press F1
wait_for 5 file_is "   <> sample <>|in four" 4 || fail "paste into list 4: $(list_file 4)"
# Held well past 0.9 s, so a busy machine that is late with the press still
# measures a long hold.
xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
xdotool keydown F8
sleep 1.8
xdotool keyup F8
sleep 0.5
set_clipboard "held"
press F1
wait_for 5 file_is "   <> sample <>|in two|held" 2 || fail "holding F8 did not go back three lists: list 2 holds $(list_file 2), list 4 $(list_file 4)"
pass "F8 held goes back three lists"
