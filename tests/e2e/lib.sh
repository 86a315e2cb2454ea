# Shared steps of the end-to-end tests: a private X display with a window
# manager, the built program copied into a fresh program folder, and helpers
# to drive it from outside as a user and other programs would.
# Usage: source lib.sh PATH-TO-GLEANBOX
set -u

E2E_BINARY=$1
# The program runs on the test's own X display only: inside a Wayland
# session it would also watch that session's clipboard.
unset WAYLAND_DISPLAY
E2E_ROOT=$(mktemp -d /tmp/gleanbox-e2e.XXXXXX)
PROG=$E2E_ROOT/prog
export TEMP=$E2E_ROOT/temp
mkdir -p "$PROG" "$TEMP"
cp "$E2E_BINARY" "$PROG/gleanbox"
E2E_PIDS=()
# The clipboard owners set_clipboard starts (each ends by itself when another
# program takes the clipboard).
E2E_XCLIP_PIDS=()
APP_PID=
WIN=

fail() {
  echo "FAIL: $*" >&2
  if [ -n "${DISPLAY:-}" ] && command -v import >/dev/null; then
    import -window root "$E2E_ROOT/failure.png" 2>/dev/null && echo "screenshot: $E2E_ROOT/failure.png" >&2
    E2E_KEEP=1
  fi
  exit 1
}

e2e_cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  for p in "${E2E_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${E2E_XCLIP_PIDS[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_ROOT"
}
trap e2e_cleanup EXIT

# A display of our own, so tests can run side by side.
start_display() {
  exec 5> "$E2E_ROOT/display"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >"$E2E_ROOT/xvfb.log" 2>&1 &
  E2E_PIDS+=($!)
  local i
  for i in $(seq 100); do
    [ -s "$E2E_ROOT/display" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$E2E_ROOT/display")"
  [ "$DISPLAY" != ":" ] || fail "Xvfb did not start"
  openbox >"$E2E_ROOT/openbox.log" 2>&1 &
  E2E_PIDS+=($!)
  sleep 0.3
}

# The first window that the window manager manages for process $1, waiting
# up to $2 seconds for it.
app_window() {
  local end=$((SECONDS + $2)) w
  while [ $SECONDS -le $end ]; do
    w=$(wmctrl -lp 2>/dev/null | awk -v p="$1" '$3 == p {print $1; exit}')
    [ -n "$w" ] && { printf '%d\n' "$w"; return 0; }
    sleep 0.05
  done
  return 1
}

# Starts the program in its folder; WIN is its main window.
start_app() {
  (cd "$PROG" && exec ./gleanbox "$@" >"$E2E_ROOT/app.log" 2>&1) &
  APP_PID=$!
  WIN=$(app_window "$APP_PID" 10)
  [ -n "$WIN" ] || fail "the main window did not appear"
  # Let the window settle and take the focus.
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
  sleep 0.3
}

# Waits up to $1 seconds for the command after it to succeed, running it
# again each time. Its words are expanded once, by the caller: a comparison
# of two words (`[ "$(cmd)" = x ]`) would be one look repeated, so one is
# refused; such a check goes in a function, or in one quoted string, which
# is evaluated afresh each time.
wait_for() {
  local limit=$1
  shift
  case "$1 ${3:-}" in
    "[ ="* | "[ =="* | "[ !="* | "test ="* | "test =="* | "test !="*)
      echo "wait_for: '$*' compares words expanded once; pass a function or a quoted string" >&2
      return 2 ;;
  esac
  local end=$((SECONDS + limit))
  if [ $# -eq 1 ]; then
    until eval "$1"; do
      [ $SECONDS -ge $end ] && return 1
      sleep 0.1
    done
    return 0
  fi
  while ! "$@"; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.1
  done
}

# Whether the window $1 has the keyboard focus.
active_is() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Whether a window whose title holds $1 is on the screen (the window manager's list).
window_shown() { wmctrl -l 2>/dev/null | grep -qF -- "$1"; }

title_is() { [ "$(xdotool getwindowname "$WIN" 2>/dev/null)" = "$1" ]; }

# xclip owns the clipboard until another program takes it; in the foreground
# (-quiet) so its process id is known, and waited for until it answers.
set_clipboard() {
  local text
  text=$(mktemp "$E2E_ROOT/clipboard.XXXXXX")
  printf '%s' "$1" > "$text"
  xclip -selection clipboard -i -quiet -display "$DISPLAY" "$text" >>"$E2E_ROOT/xclip.log" 2>&1 &
  E2E_XCLIP_PIDS+=($!)
  local i
  for i in $(seq 100); do
    [ "$(clipboard; printf x)" = "${1}x" ] && return 0
    sleep 0.05
  done
  return 1
}
clipboard() { xclip -selection clipboard -o -display "$DISPLAY" 2>/dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }

press() {
  xdotool windowactivate --sync "$WIN" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$@"
}
type_text() { xdotool type --delay 20 "$1"; }

# The list file as text with CR LF shown as "|", so checks read on one line.
list_file() { tr '\r\n' '|~' < "$PROG/Gleanbox${1:-1}.txt" | sed 's/|~/|/g'; }
file_is() { [ "$(list_file "${2:-1}")" = "$1" ]; }

close_window() {
  wmctrl -i -c "$WIN"
  local i
  for i in $(seq 100); do
    kill -0 "$APP_PID" 2>/dev/null || { wait "$APP_PID" 2>/dev/null; APP_PID=; return 0; }
    sleep 0.1
  done
  fail "the program did not end after its window was closed"
}

pass() { echo "PASS: $*"; }

# The colour of pixel ($2, $3) of the image file $1, as #RRGGBB.
pixel() { convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | awk 'NR == 2 {print substr($3, 1, 7)}'; }

# A screenshot of the main window's client area into the file $1.
shoot_window() { import -window "$WIN" "$1" 2>/dev/null || fail "no screenshot of the window"; }
