#!/usr/bin/env bash
# The clipboard watched under X11: another program's text reaches the title
# while another window has the focus, and the clipboard history (capture)
# keeps each new text once, skips repeats, secrets and the program's own
# copies, and erases its oldest item past 1000.
# Usage: e2e_capture.sh GLEANBOX GLEAN-CLIPOFFER
source "$(dirname "$0")/lib.sh" "$1"
CLIPOFFER=$2
start_display

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_tenths() {
  local n=$1 i
  shift
  for ((i = 0; i <= n; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}
lines_of() { tr -cd '\r' < "$PROG/Gleanbox$1.txt" | wc -c | awk '{print $1 + 1}'; }
first_line() { head -c 200 "$PROG/Gleanbox$1.txt" | tr '\r' '\n' | head -n1; }
last_line() { tail -c 200 "$PROG/Gleanbox$1.txt" | tr '\r' '\n' | tail -n1; }
last_is() { [ "$(last_line "$1")" = "$2" ]; }
count_of() { tr '\r' '\n' < "$PROG/Gleanbox$1.txt" | grep -cxF -- "$2"; }
other_has_focus() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$OTHER" ]; }

# The history list 2 starts with 996 items, so the fifth capture is past 1000.
for i in $(seq 996); do printf 'old %d\r\n' "$i"; done | head -c -2 > "$PROG/Gleanbox2.txt"

start_app --capture 2
# Another program's window takes the focus.
xmessage -name other -geometry 300x100+800+600 "another program" &
E2E_PIDS+=($!)
OTHER=
find_other() { OTHER=$(xdotool search --onlyvisible --classname "^other$" 2>/dev/null | head -n1); [ -n "$OTHER" ]; }
wait_for 5 find_other || fail "the other window did not appear"
focus_other() { xdotool windowactivate --sync "$OTHER" >/dev/null 2>&1; other_has_focus; }
wait_for 5 focus_other || fail "the other window did not get the focus"

set_clipboard "first capture"
wait_tenths 10 title_is "   first capture" || fail "within a second the title read: $(xdotool getwindowname "$WIN")"
wait_for 3 last_is 2 "first capture" || fail "capture list ends with: $(last_line 2)"
[ "$(count_of 2 "first capture")" = 1 ] || fail "the text was kept $(count_of 2 "first capture") times"
other_has_focus || fail "the capture took the focus"
pass "a text set while another window has the focus reaches the title within a second and the history once"

# A repeat is skipped: the next text comes right after the last item.
set_clipboard "first capture"
set_clipboard "second"
wait_for 3 last_is 2 "second" || fail "capture list ends with: $(last_line 2)"
[ "$(count_of 2 "first capture")" = 1 ] || fail "the repeat was kept too"
pass "a text equal to the newest item is skipped"

# A text that a password manager marks as secret is never kept.
"$CLIPOFFER" "pass word 42" --secret > "$E2E_ROOT/offer.out" 2>&1 &
OFFER=$!
E2E_PIDS+=($OFFER)
wait_for 5 grep -q offered "$E2E_ROOT/offer.out" || fail "the offering program did not start"
# Nor shown: the title bar reaches task bars and screen shares.
wait_tenths 10 title_is "  <password>" || fail "title with the secret: $(xdotool getwindowname "$WIN")"
set_clipboard "third"
wait_for 3 last_is 2 "third" || fail "capture list ends with: $(last_line 2)"
[ "$(count_of 2 "pass word 42")" = 0 ] || fail "the secret was kept"
# The same program without the hint is kept: the hint, not the program, decides.
"$CLIPOFFER" "plain offer" > "$E2E_ROOT/offer2.out" 2>&1 &
E2E_PIDS+=($!)
wait_for 5 last_is 2 "plain offer" || fail "the text without the hint was not kept: $(last_line 2)"
pass "a password-hinted text is neither stored nor shown in the title"

# The list now holds 1000 items; the next capture erases the oldest in the same rewrite.
[ "$(lines_of 2)" = 1000 ] || fail "before: $(lines_of 2) items"
[ "$(first_line 2)" = "old 1" ] || fail "before: first item $(first_line 2)"
set_clipboard "past the limit"
wait_for 3 last_is 2 "past the limit" || fail "capture list ends with: $(last_line 2)"
[ "$(lines_of 2)" = 1000 ] || fail "after: $(lines_of 2) items"
[ "$(first_line 2)" = "old 2" ] || fail "after: first item $(first_line 2)"
pass "at 1000 items the oldest is erased"

# The program's own copies are not captured: Space puts the selected row of list 1
# on the clipboard.
press space
wait_for 3 clipboard_is "   <> sample <>" || fail "Space copied: $(clipboard)"
focus_other || fail "the other window did not get the focus back"
set_clipboard "after own copy"
wait_for 3 last_is 2 "after own copy" || fail "capture list ends with: $(last_line 2)"
[ "$(count_of 2 "   <> sample <>")" = 0 ] || fail "the program's own copy was kept"
file_is "   <> sample <>" || fail "list 1 changed: $(list_file)"
pass "the program's own copies are not captured"

# The choice made on the command line is saved with the settings.
close_window
grep -qx 'capture=2' <(tr -d '\r' < "$PROG/Gleanbox.ini") || fail "settings: $(cat "$PROG/Gleanbox.ini")"
pass "--capture is saved in the settings"
