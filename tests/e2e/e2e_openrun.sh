#!/usr/bin/env bash
# Open and run from the list with F4: a script item with a date placeholder,
# a folder followed by a program, a labelled web address that reaches the
# desktop's handler (a recording stand-in) without its label, and an item
# full of shell syntax that must reach its program as plain arguments.
source "$(dirname "$0")/lib.sh" "$1"

BIN=$E2E_ROOT/bin
WORK="$E2E_ROOT/work dir"
mkdir -p "$BIN" "$WORK"
# Each recorder writes its working directory and its arguments, one a line.
recorder() {
  printf '#!/bin/sh\n{ pwd; for a in "$@"; do printf "%%s\\n" "$a"; done; } > "%s.part"\nmv "%s.part" "%s"\n' \
    "$2" "$2" "$2" > "$BIN/$1"
  chmod +x "$BIN/$1"
}
recorder xdg-open "$E2E_ROOT/xdg-open.rec"
recorder record.sh "$E2E_ROOT/script.rec"
recorder shellish.sh "$E2E_ROOT/shellish.rec"
export PATH="$BIN:$PATH"

printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$PROG/Gleanbox.ini"
P=$E2E_ROOT
printf '%s\r\n%s\r\n%s\r\n%s' \
  "[daily] record.sh <<cymd>> \"two words\"" \
  "\"$WORK\" touch log-<<cymd>>.txt" \
  "[site] https://example.org/page?q=1&r=2" \
  "shellish.sh \$(touch $P/pwned1) \`touch $P/pwned2\` ; touch $P/pwned3 && touch $P/pwned4 | touch $P/pwned5 > $P/pwned6 *" \
  > "$PROG/Gleanbox1.txt"
start_display
start_app
today=$(date +%Y%m%d)
record_is() { [ -f "$1" ] && [ "$(tr '\n' '|' < "$1")" = "$2" ]; }

press Home
press F4
wait_for 5 record_is "$E2E_ROOT/script.rec" "$PROG|$today|two words|" \
  || fail "the script item: $(cat "$E2E_ROOT/script.rec" 2>/dev/null)"
pass "F4 on a script item runs it with the date filled in and its quoted argument whole"

press Down
press F4
wait_for 5 test -f "$WORK/log-$today.txt" || fail "no dated file in the folder: $(ls "$WORK")"
pass "F4 on a folder and a program runs the program in that folder: the dated file is there"

press Down
press F4
wait_for 5 record_is "$E2E_ROOT/xdg-open.rec" "$PROG|https://example.org/page?q=1&r=2|" \
  || fail "the handler got: $(cat "$E2E_ROOT/xdg-open.rec" 2>/dev/null)"
pass "F4 on a labelled web address hands the address alone to the desktop's handler"

press Down
press F4
wait_for 5 test -f "$E2E_ROOT/shellish.rec" || fail "the program of the shell-syntax item did not run"
expected="$PROG|\$(touch|$P/pwned1)|\`touch|$P/pwned2\`|;|touch|$P/pwned3|&&|touch|$P/pwned4|||touch|$P/pwned5|>|$P/pwned6|*|"
record_is "$E2E_ROOT/shellish.rec" "$expected" || fail "arguments: $(tr '\n' '|' < "$E2E_ROOT/shellish.rec")"
sleep 0.5
ls "$P"/pwned* >/dev/null 2>&1 && fail "a shell ran the item: $(ls "$P"/pwned*)"
pass "shell syntax in an item reaches the program as plain arguments and creates nothing"
