#!/usr/bin/env bash
# First start, the title following the clipboard, a reload after another
# program changed the list file, and the settings written on closing.
source "$(dirname "$0")/lib.sh" "$1"
start_display
start_app

# The first start writes the six default lines and the sample list.
wait_for 5 test -f "$PROG/Gleanbox.ini" || fail "no settings file after the first start"
expected=$'list=1\r\nFont=9\r\nTop=3000\r\nLeft=7000\r\nWidth=4000\r\nHeight=9000\r\n'
[ "$(cat "$PROG/Gleanbox.ini")" = "${expected%$'\n'}" ] || fail "default settings: $(cat -A "$PROG/Gleanbox.ini")"
file_is "   <> sample <>" || fail "sample list: $(list_file)"
pass "first start writes the default settings and the sample list"

# The title shows what another program put on the clipboard, within 3 seconds.
set_clipboard "from another program"
wait_for 4 title_is "   from another program" || fail "title: $(xdotool getwindowname "$WIN")"
set_clipboard $'\r\n\tsecond text  '
wait_for 4 title_is "   second text" || fail "title after a change: $(xdotool getwindowname "$WIN")"
pass "the title follows the clipboard"

# Another program appends an item; within 3 seconds the list holds it, so End
# (which puts the bottom row on the clipboard) brings it back.
end_copies_appended() { press End; sleep 0.2; clipboard_is "appended by a shell"; }
printf '\r\nappended by a shell' >> "$PROG/Gleanbox1.txt"
# The next tick, at most 3 s away, reloads the list.
wait_for 5 end_copies_appended || fail "after the reload End copied: $(clipboard)"
pass "a line appended by another program is loaded"

# Closing the window as a user does writes the settings with the current state.
close_window
settings=$(tr -d '\r' < "$PROG/Gleanbox.ini")
for line in list=1 hist1=0 item=1 font=9 invert=false shrink=false; do
  grep -qx "$line" <<<"$settings" || fail "settings after closing lack $line: $settings"
done
[ $((0$(stat -c %a "$PROG/Gleanbox.ini") & 0222)) -eq 0 ] || fail "the settings file was left writable"
pass "closing the window saves the settings"
