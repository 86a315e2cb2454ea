#!/usr/bin/env bash
# The program with a real screen reader, driven by the keyboard alone: Orca
# on a private accessibility bus, speaking through speech-dispatcher and
# espeak-ng into ALSA's null device; every string it speaks is a
# "SPEECH OUTPUT:" line of its debug file. Tab walks every control of the
# main window, the menu key lists every command, the timed note, the status
# line and the evaluator's result are spoken, and after Trace's box the
# keys are the Math Evaluator's again.
# Usage: e2e_screenreader.sh PATH-TO-GLEANBOX [TRANSCRIPT-FILE]

# A process namespace of its own, so this Orca sees no other Orca on the
# machine (it refuses to start beside one) and nothing it starts outlives
# the test; and a private session bus inside it.
if [ -z "${GLEANBOX_SR_INSIDE:-}" ]; then
  export GLEANBOX_SR_INSIDE=1
  if unshare --pid --fork --mount-proc true 2>/dev/null; then
    exec unshare --pid --fork --mount-proc dbus-run-session -- bash "$0" "$@"
  fi
  exec dbus-run-session -- bash "$0" "$@"
fi

source "$(dirname "$0")/lib.sh" "$1"
TRANSCRIPT=${2:-}

for tool in orca speech-dispatcher /usr/libexec/at-spi-bus-launcher script dbus-send; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

# Orca, speech-dispatcher and the bus keep their settings and sockets here.
export HOME=$E2E_ROOT/home XDG_RUNTIME_DIR=$E2E_ROOT/run XDG_CONFIG_HOME=$E2E_ROOT/home/.config
export XDG_DATA_HOME=$E2E_ROOT/home/.local/share XDG_CACHE_HOME=$E2E_ROOT/home/.cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
SPOKEN=$E2E_ROOT/orca.debug

start_display

/usr/libexec/at-spi-bus-launcher --launch-immediately >"$E2E_ROOT/atspi.log" 2>&1 &
E2E_PIDS+=($!)
a11y_bus() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
}
wait_for 20 a11y_bus || fail "the accessibility bus did not start"

# Speech to the null device: no sound card needed.
SPEECHD=$E2E_ROOT/speechd
mkdir -p "$SPEECHD/modules"
cat > "$SPEECHD/speechd.conf" <<'CONF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "en"
CONF
[ -f /etc/speech-dispatcher/modules/espeak-ng.conf ] && cp /etc/speech-dispatcher/modules/espeak-ng.conf "$SPEECHD/modules/"
speech-dispatcher -s -t 0 -C "$SPEECHD" -S "$E2E_ROOT/speechd.sock" -L "$E2E_ROOT" >"$E2E_ROOT/speechd.log" 2>&1 &
E2E_PIDS+=($!)
export SPEECHD_ADDRESS=unix_socket:$E2E_ROOT/speechd.sock
wait_for 20 test -S "$E2E_ROOT/speechd.sock" || fail "speech-dispatcher did not start"

# Orca writes its debug file through a buffer unless the file is a
# terminal: it writes to the terminal `script` gives it, and `script`
# flushes every line into the file.
script -qfec "orca --debug-file=/dev/tty" "$SPOKEN" >"$E2E_ROOT/orca.log" 2>&1 </dev/null &
E2E_PIDS+=($!)

# The speech lines, one string each, without Orca's time stamps and quotes.
speech() {
  grep -as 'SPEECH OUTPUT:' "$SPOKEN" | tr -d '\r' | tr '\t' ' ' | sed -E "s/^.*SPEECH OUTPUT: '(.*)' ?\{'established.*$/\1/"
}
speech_count() { speech | wc -l; }
MARK=0
mark() { MARK=$(speech_count); }
spoken_since_mark() { speech | tail -n +$((MARK + 1)); }
# Whether a line spoken since the mark holds $1.
said() { spoken_since_mark | grep -qiF -- "$1"; }
# Waits up to $2 seconds (10 when not given) for Orca to speak $1.
wait_said() { wait_for "${2:-10}" said "$1"; }
log_step() {
  [ -n "$TRANSCRIPT" ] || return 0
  printf '%-14s -> %s\n' "$1" "$(spoken_since_mark | paste -sd '|' | sed 's/|/ | /g')" >> "$TRANSCRIPT"
}
[ -n "$TRANSCRIPT" ] && : > "$TRANSCRIPT"

wait_for 30 grep -aqs 'SPEECH OUTPUT:' "$SPOKEN" || fail "Orca spoke nothing (see $E2E_ROOT/orca.log)"

printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$PROG/Gleanbox.ini"
printf 'alpha one\r\nbeta two\r\n2 * 3' > "$PROG/Gleanbox1.txt"
mark
start_app
wait_said "List with 3 items" 20 || fail "the list was not spoken at start: $(spoken_since_mark | tail -5)"
log_step "(start)"

# One key, then what Orca spoke for it: waits for $2, records the step.
key_says() {
  local key=$1 expected=$2 limit=${3:-10}
  mark
  xdotool key --clearmodifiers "$key"
  wait_said "$expected" "$limit" || fail "$key: \"$expected\" was not spoken; Orca said: $(spoken_since_mark | paste -sd '|')"
  log_step "$key"
}

# Tab walks the column from the top, every control once, and back to the list.
controls=(Top Bottom Paste Erase Edit font mono "List 1" invert "upper case" "mixed case" "lower case" trim
  clean squeeze indent "alt slash" wrap unwrap "open / run" find compare gather "split paste" "get path"
  "word 2+" "word 3+" "move up" "move down" "merge prior" "merge next" name sort un-erase)
for c in "${controls[@]}"; do
  key_says Tab "$c"
done
key_says Tab "items"
pass "Tab reaches every control of the main window in its order and comes back to the list"

key_says shift+Tab "un-erase"
key_says Tab "items"

# The menu: every command once, with its keys, the frames' groups named.
menu=(Top Bottom "Paste F1, V" Erase Edit mono invert "upper case U" "mixed case M" "lower case L" trim clean
  squeeze indent "alt slash" wrap unwrap "open / run F4" "find F" compare gather "split paste" "get path"
  "word 2+" "word 3+" "move up Alt+Up" "move down Alt+Down" "merge prior" "merge next" name sort un-erase
  "new item Enter" "edit item F2" "copy item Space" "copy without label Ctrl+Space" "find again F3"
  "find in all lists Ctrl+F"
  "run elevated Ctrl+F4" "math evaluator Alt+M" "reload list F5" "print list F6" "gather all F7"
  "previous list F8" "shrink F9" "save settings F10" "show saved settings F11" "help F12" about)
key_says Menu "${menu[0]}"
for entry in "${menu[@]:1}"; do
  key_says Down "$entry"
done
key_says Escape "items"
key_says shift+F10 "Top"
key_says Escape "items"
pass "the Menu key and Shift+F10 open the menu, which lists every command with its keys"

# What happens is said: the timed note, the status line, a move, the boxes and the font bar.
key_says f "find text"
mark
xdotool type --delay 30 zzz
wait_said "z"
key_says Return "String not found"
pass "a find that fails says \"String not found\""
key_says F10 "saved settings"
pass "the status line is spoken"
key_says Home "alpha one"
key_says alt+Down "2 of 3"
pass "a move says the item's new place"
for i in 1 2 3 4 5 6; do xdotool key Tab; done
key_says Tab "mono"
key_says space "checked"
pass "the mono box toggles with Space and says its state"
for i in 1 2 3 4 5; do xdotool key Tab; done
key_says Tab "font slider 9"
key_says Up "10"
key_says Down "9"
pass "the font bar takes Up and Down and says the font size"
key_says Tab "mono"
key_says Tab "List 1"
key_says alt+Down "List with 99 items"
key_says Down "List 2"
key_says Return "List 2, "
pass "a switch through the selector says the list now shown"

# The Math Evaluator: the result is said, and after Trace's box the keys are its own again.
key_says F8 "List 1, 3 items"
key_says End "2 * 3"
key_says alt+m "Math Evaluator"
for c in "standardised" Copy; do key_says Tab "$c"; done
key_says Tab "Evaluate"
key_says space "notification 6"
pass "the evaluator's result is spoken"
# The result puts the keys back at the expression's end.
for c in "standardised" Copy Evaluate Clear Vocabulary Tokens; do key_says Tab "$c"; done
key_says Tab "Trace"
key_says space "Trace"
key_says Return "Expression"
key_says Tab "standardised"
for c in Copy Evaluate Clear Vocabulary; do key_says Tab "$c"; done
key_says Tab "Tokens"
key_says space "Token List"
key_says Return "Expression"
key_says Tab "standardised"
pass "after Trace's and Tokens' boxes the keys are the Math Evaluator's"

# The list's accessibility table answers every question the reader asked.
if grep -q 'QAccessibleTable::indexOfChild' "$E2E_ROOT/app.log"; then
  fail "the list's table warned: $(grep -m1 'QAccessibleTable' "$E2E_ROOT/app.log")"
fi
pass "the list's accessibility table gave no warning"
