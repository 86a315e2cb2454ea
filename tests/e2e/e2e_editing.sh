#!/usr/bin/env bash
# A user filling and editing a list: paste with F1, Home copies, a typed item,
# Erase and un-erase, an edit through F2.
source "$(dirname "$0")/lib.sh" "$1"

# A window at its design size, so every button is on screen.
printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$PROG/Gleanbox.ini"
printf 'alpha\r\nbeta' > "$PROG/Gleanbox1.txt"
start_display
start_app

# Button centres in pixels (15 twips a pixel) from the normal layout.
click_button() { xdotool mousemove --window "$WIN" "$1" "$2" click 1; sleep 0.3; }
erase_button() { click_button 370 106; }
unerase_button() { click_button 383 752; }

set_clipboard "pasted text"
press F1
wait_for 5 file_is "alpha|beta|pasted text" || fail "F1 did not paste: $(list_file)"
pass "F1 pastes the clipboard as a new item"

press Home
wait_for 3 clipboard_is "alpha" || fail "Home copied: $(clipboard)"
pass "Home puts the top item on the clipboard"

press Return
wait_for 5 window_shown "New Item" || fail "Enter did not open the input box"
sleep 0.3
type_text "typed item"
xdotool key Return
wait_for 5 file_is "alpha|beta|pasted text|typed item" || fail "typed item: $(list_file)"
pass "Enter, typing, Enter appends the typed item"

press Home
sleep 0.5
erase_button
wait_for 5 file_is "beta|pasted text|typed item" || fail "Erase: $(list_file)"
unerase_button
wait_for 5 file_is "beta|pasted text|typed item|alpha" || fail "un-erase: $(list_file)"
pass "Erase then un-erase brings the item back as the last one"

press F2
wait_for 5 window_shown "Edit item" || fail "F2 did not open the input box"
sleep 0.3
xdotool key End
type_text " edited"
xdotool key Return
wait_for 5 file_is "beta|pasted text|typed item|alpha edited" || fail "F2 edit: $(list_file)"
clipboard_is "alpha" || fail "the edit changed the clipboard: $(clipboard)"
pass "an edit through F2 rewrites the list file"

# A Latin-1 line with byte A0 (a no-break space) and a UTF-8 line with a
# no-break space and a line separator: F2 then Enter, changing nothing, must
# leave every byte of the file as it was.
printf 'caf\xe9\xa0au lait\r\nno\xc2\xa0break\xe2\x80\xa8line' > "$PROG/Gleanbox1.txt"
cp "$PROG/Gleanbox1.txt" "$E2E_ROOT/before.txt"
press F5
sleep 0.5
for row in Home Down; do
  press "$row"
  sleep 0.3
  press F2
  wait_for 5 window_shown "Edit item" || fail "F2 did not open the input box"
  sleep 0.3
  xdotool key Return
  wait_for 5 sh -c '! wmctrl -l | grep -qF "Edit item"' || fail "the input box did not close"
  sleep 0.5
  cmp -s "$PROG/Gleanbox1.txt" "$E2E_ROOT/before.txt" \
    || fail "an unchanged edit ($row) rewrote the file: $(od -c "$PROG/Gleanbox1.txt" | head -3)"
done
pass "an edit that changes nothing leaves no-break spaces and separators as they were"
