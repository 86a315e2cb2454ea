#!/usr/bin/env bash
# A user finding an item in any list as they type: Ctrl+F opens the find
# window, the words typed filter the items of every list, Enter puts the
# chosen one on the clipboard (the title follows, nothing is written),
# Ctrl+Enter also shows it in its list, Esc closes; --find answers through
# the running window as it does without one.
source "$(dirname "$0")/lib.sh" "$1"

printf 'list=1\r\nlist03=shopping\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$PROG/Gleanbox.ini"
printf 'alpha\r\nmilk and eggs\r\ngamma' > "$PROG/Gleanbox1.txt"
printf 'bread\r\nEggs, no milk\r\ntea\r\nmore MILK' > "$PROG/Gleanbox3.txt"
start_display
start_app

find_window() { wmctrl -lp 2>/dev/null | awk -v p="$APP_PID" '$3 == p && /find in all lists/ {print $1; exit}'; }
find_shown() { [ -n "$(find_window)" ]; }
find_gone() { [ -z "$(find_window)" ]; }
the_title() { xdotool getwindowname "$WIN" 2>/dev/null; }
# The selected item of the list the running window shows, through its own answer.
shown_item() { (cd "$PROG" && ./gleanbox --get); }
shown_item_is() { [ "$(shown_item)" = "$1" ]; }
lists_before=$(cat "$PROG"/Gleanbox1.txt "$PROG"/Gleanbox3.txt | md5sum)

open_find() {
  press ctrl+f
  wait_for 5 find_shown || fail "Ctrl+F did not open the find window"
  sleep 0.3
}

set_clipboard "nothing yet"
open_find
type_text "milk eggs"
sleep 1
# The shown list comes first: its one match is the first row.
xdotool key Return
wait_for 5 clipboard_is "milk and eggs" || fail "Enter on the first row copied: $(clipboard)"
wait_for 5 '[ "$(the_title)" = "   milk and eggs" ]' || fail "the title after Enter: $(the_title)"
find_shown || fail "Enter closed the find window"
pass "Ctrl+F, two words and Enter put the shown list's match on the clipboard; the title follows"

# Down to list 3's match; Ctrl+Enter shows it there.
xdotool key Down
sleep 0.2
xdotool key ctrl+Return
wait_for 5 clipboard_is "Eggs, no milk" || fail "Ctrl+Enter copied: $(clipboard)"
wait_for 5 find_gone || fail "Ctrl+Enter left the find window open"
wait_for 5 shown_item_is "Eggs, no milk" || fail "the window shows: $(shown_item)"
wait_for 5 '[ "$(the_title)" = "   Eggs, no milk" ]' || fail "the title after Ctrl+Enter: $(the_title)"
pass "Ctrl+Enter puts the item on the clipboard and shows it selected in its list"

# F8 goes back to the list left: the switch went through the history.
press F8
wait_for 5 shown_item_is "alpha" || fail "F8 after Ctrl+Enter shows: $(shown_item)"
pass "F8 goes back to the list the find window left"

# The window keeps its text; another program's edit is seen at once.
printf 'bread\r\nEggs, no milk\r\ntea\r\nmore MILK\r\nmilk eggs later' > "$PROG/Gleanbox3.txt"
lists_before=$(cat "$PROG"/Gleanbox1.txt "$PROG"/Gleanbox3.txt | md5sum)
set_clipboard "nothing yet"
open_find
xdotool key Return
wait_for 5 clipboard_is "milk and eggs" || fail "Enter after reopening copied: $(clipboard)"
xdotool key Down Return
wait_for 5 clipboard_is "milk eggs later" || fail "the newest item of list 3 is not second: $(clipboard)"
xdotool key Escape
wait_for 5 find_gone || fail "Esc did not close the find window"
wait_for 5 active_is "$WIN" || fail "the main window has not the focus after Esc"
[ "$(cat "$PROG"/Gleanbox1.txt "$PROG"/Gleanbox3.txt | md5sum)" = "$lists_before" ] || fail "a list file changed"
pass "the window keeps its text, sees another program's edit, Esc closes it; no list file changed"

out=$(cd "$PROG" && ./gleanbox --find MILK eggs) || fail "--find through the window ended with $?"
[ "$out" = "$(printf '1\t2\tmilk and eggs\n3\t2\tEggs, no milk\n3\t5\tmilk eggs later')" ] || fail "--find through the window: $out"
(cd "$PROG" && ./gleanbox --find butter) >/dev/null
[ $? = 1 ] || fail "--find with no match through the window"
pass "--find through the running window: the items found, exit 0 and 1"
