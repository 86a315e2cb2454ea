#!/usr/bin/env bash
# The program on a headless Wayland compositor (sway), natively and through
# XWayland: it starts and draws, paste, Home and Space copy, and while
# another window has the focus a text set with wl-copy reaches the title and
# the capture list. sway refuses to run as root, so as root the compositor
# and everything on it run as the unprivileged user "nobody".
# Usage: e2e_wayland.sh GLEANBOX
set -u
BINARY=$1
PIDS=()
ROOT=$(mktemp -d /tmp/gleanbox-wayland.XXXXXX)
RUNDIR=$ROOT/run
PROG=$ROOT/prog
mkdir -p "$RUNDIR" "$PROG"
cp "$BINARY" "$PROG/gleanbox"

fail() {
  echo "FAIL: $*" >&2
  [ -n "${WAYLAND_DISPLAY:-}" ] && as_user grim "$RUNDIR/failure.png" 2>/dev/null && echo "screenshot: $RUNDIR/failure.png" >&2
  for log in "$ROOT"/*.log; do echo "--- $log" >&2; tail -n 20 "$log" >&2; done
  KEEP=1
  exit 1
}
pass() { echo "PASS: $*"; }

cleanup() {
  local p
  for p in "${PIDS[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  [ -z "${KEEP:-}" ] && rm -rf "$ROOT"
}
trap cleanup EXIT

for tool in sway wl-copy wl-paste wtype grim swaymsg Xwayland xmessage convert jq; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done

# Who runs the compositor: ourselves, or "nobody" when we are root. The
# folders become theirs; the root folder must let them in.
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$ROOT"
  chown -R nobody:nogroup "$RUNDIR" "$PROG"
  AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
else
  AS_USER=()
fi
chmod 0700 "$RUNDIR"

# Runs a command as the compositor's user, with the session's environment
# only, in a session of its own: some of these programs signal their whole
# process group as they end, which would stop this script.
as_user() {
  setsid "${AS_USER[@]}" env -i HOME="$RUNDIR" XDG_RUNTIME_DIR="$RUNDIR" PATH=/usr/bin:/bin \
    ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY=$WAYLAND_DISPLAY} ${SWAYSOCK:+SWAYSOCK=$SWAYSOCK} \
    ${X_DISPLAY:+DISPLAY=$X_DISPLAY} "$@"
}

# Starts a command as the compositor's user in the background: $! is its
# process itself, so the clean-up stops it by its id.
spawn() {
  ( exec setsid "${AS_USER[@]}" env -i HOME="$RUNDIR" XDG_RUNTIME_DIR="$RUNDIR" PATH=/usr/bin:/bin \
      ${WAYLAND_DISPLAY:+WAYLAND_DISPLAY=$WAYLAND_DISPLAY} ${SWAYSOCK:+SWAYSOCK=$SWAYSOCK} \
      ${X_DISPLAY:+DISPLAY=$X_DISPLAY} "$@" ) &
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
  local end=$((SECONDS + $1))
  shift
  while ! "$@"; do
    [ $SECONDS -ge $end ] && return 1
    sleep 0.1
  done
}

cat > "$ROOT/sway.config" <<'CONFIG'
output HEADLESS-1 resolution 1600x1200
xwayland enable
CONFIG
chmod 644 "$ROOT/sway.config"

WAYLAND_DISPLAY=
SWAYSOCK=
X_DISPLAY=
# In a session of its own: as it ends, sway signals its whole process group.
setsid "${AS_USER[@]}" env -i HOME="$RUNDIR" XDG_RUNTIME_DIR="$RUNDIR" PATH=/usr/bin:/bin \
  WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  sway -c "$ROOT/sway.config" >"$ROOT/sway.log" 2>&1 &
PIDS+=($!)
find_sockets() {
  local w s
  w=$(cd "$RUNDIR" && ls wayland-* 2>/dev/null | grep -v lock | head -n1)
  s=$(ls "$RUNDIR"/sway-ipc.*.sock 2>/dev/null | head -n1)
  [ -n "$w" ] && [ -n "$s" ] && WAYLAND_DISPLAY=$w && SWAYSOCK=$s
}
wait_for 10 find_sockets || fail "sway did not start"
# Xwayland's display, as sway hands it to what it starts.
as_user swaymsg exec "echo \$DISPLAY > $RUNDIR/xdisplay" >/dev/null || fail "swaymsg exec"
x_display_known() { [ -s "$RUNDIR/xdisplay" ]; }
wait_for 10 x_display_known || fail "no Xwayland display"
X_DISPLAY=$(cat "$RUNDIR/xdisplay")
[ -n "$X_DISPLAY" ] || fail "sway started no Xwayland"

# The headless seat has no keyboard: a long-running wtype keeps one alive
# while the other wtype calls type.
spawn wtype -s 600000 ""
PIDS+=($!)

# The other program's window, on the X side.
# Windows are named by sway's criteria: the other program's by its class
# (it names no process), the program's by its process.
spawn xmessage -name other -geometry 300x100+1200+900 "another program" 2>"$ROOT/xmessage.log"
PIDS+=($!)
OTHER='instance="^other$"'
focus() { as_user swaymsg "[$1] focus" >/dev/null 2>&1; }
wait_for 10 focus "$OTHER" || fail "the other window did not appear"

# Whether the window that criteria $1 names is the focused one.
focused_is() { as_user swaymsg "[con_id=__focused__ $1] nop" >/dev/null 2>&1; }
# The titles of all windows, for the failure notes.
titles() { as_user swaymsg -t get_tree | tr ',' '\n' | grep '"name": "' | tr '\n' ' '; }
# Whether the program's window (criteria $1) has the title $2 (no regex characters in it).
title_is() { as_user swaymsg "[$1 title=\"^$2\$\"] nop" >/dev/null 2>&1; }
clipboard_is() { [ "$(as_user wl-paste --no-newline 2>/dev/null)" = "$1" ]; }
list_ends_with() { [ "$(tail -c 200 "$PROG/Gleanbox$1.txt" 2>/dev/null | tr '\r' '\n' | tail -n1)" = "$2" ]; }
# Another program puts $1 on the clipboard: wl-copy serves it in the
# foreground, so the clean-up can stop it by its id.
copy() {
  spawn wl-copy --foreground "$1"
  PIDS+=($!)
}
key() { as_user wtype -k "$1"; }
# Presses key $1 until the command after it succeeds, at most twice: a
# wtype call now and then loses its key while the compositor takes in the
# new keyboard it brings. Only for keys that do nothing more when pressed again.
press_until() {
  local k=$1
  shift
  key "$k"
  wait_for 2 "$@" && return 0
  key "$k"
  wait_for 3 "$@"
}
# The client area of the window that process $1 shows, as grim takes a
# region ("X,Y WxH"), from the compositor's tree: the container's place plus
# the window's place inside it.
window_region() {
  as_user swaymsg -t get_tree | jq -r --argjson p "$1" 'first(.. | objects | select(.pid? == $p)) |
    "\(.rect.x + .window_rect.x),\(.rect.y + .window_rect.y) \(.window_rect.width)x\(.window_rect.height)"'
}
# A shot of the main window of process $1 alone (not the other window, nor
# the compositor's title bars) into $RUNDIR/window.png.
shoot_window() {
  local region
  region=$(window_region "$1") && [ -n "$region" ] && as_user grim -g "$region" "$RUNDIR/window.png"
}
colours() { convert "$RUNDIR/window.png" -format %k info: 2>/dev/null; }
# Drawn: the window's own pixels hold the grey background, the green, yellow
# and blue of its buttons and the many shades of their captions' letters.
drawn() {
  shoot_window "$1" || return 1
  local n histogram c
  n=$(colours)
  [ "${n:-0}" -gt 20 ] || return 1
  histogram=$(convert "$RUNDIR/window.png" -format %c histogram:info: 2>/dev/null)
  for c in '#C0C0C0' '#C0FFC0' '#FFFFC0' '#C0C0FF'; do
    grep -qi "$c" <<<"$histogram" || return 1
  done
}

# One run of the program on toolkit $1 ("wayland" or "xcb").
run_on() {
  local platform=$1 list=$2 app
  rm -f "$PROG/Gleanbox.ini" "$PROG"/Gleanbox*.txt
  as_user wl-copy --clear
  (cd "$PROG" && exec setsid "${AS_USER[@]}" env -i HOME="$RUNDIR" XDG_RUNTIME_DIR="$RUNDIR" PATH=/usr/bin:/bin \
    WAYLAND_DISPLAY="$WAYLAND_DISPLAY" DISPLAY="$X_DISPLAY" QT_QPA_PLATFORM="$platform" TEMP="$RUNDIR" \
    ./gleanbox --capture "$list") >"$ROOT/app-$platform.log" 2>&1 &
  app=$!
  PIDS+=($app)
  local me="pid=$app"
  wait_for 10 focus "$me" || fail "$platform: the main window did not appear"
  wait_for 5 title_is "$me" "  <no text>" || fail "$platform: title $(titles)"
  wait_for 5 drawn "$app" || fail "$platform: the main window ($(window_region "$app")) shows $(colours) colours"
  pass "$platform: starts and draws ($(colours) colours in its window at $(window_region "$app"))"

  # Paste (F1) while the program has the focus, then Home and Space copy.
  copy "pasted on $platform"
  wait_for 5 title_is "$me" "   pasted on $platform" || fail "$platform: title $(titles)"
  key F1
  wait_for 5 list_ends_with 1 "pasted on $platform" || fail "$platform: list 1 holds $(tr -d '\n' < "$PROG/Gleanbox1.txt" | tr '\r' '|')"
  press_until Home clipboard_is "   <> sample <>" || fail "$platform: Home copied $(as_user wl-paste -n)"
  # Space copies the selected row again over another program's text.
  copy "between on $platform"
  wait_for 5 title_is "$me" "   between on $platform" || fail "$platform: title $(titles)"
  press_until space clipboard_is "   <> sample <>" || fail "$platform: Space copied $(as_user wl-paste -n)"
  # wl-copy's text is another program's and is kept; the program's own copies are not.
  capture_list() { tr -d '\n' < "$PROG/Gleanbox$list.txt" 2>/dev/null | tr '\r' '|'; }
  capture_is() { [ "$(capture_list)" = "$1" ]; }
  wait_for 5 capture_is "pasted on $platform|between on $platform" || fail "$platform: capture list: $(capture_list)"
  pass "$platform: paste, Home and Space copy"

  # Another window has the focus: a wl-copy text reaches the title and the capture list.
  wait_for 5 focus "$OTHER" || fail "$platform: the other window did not take the focus"
  wait_for 5 focused_is "$OTHER" || fail "$platform: the focus is not on the other window"
  copy "copied while away on $platform"
  wait_for 5 title_is "$me" "   copied while away on $platform" || fail "$platform: title $(titles)"
  wait_for 5 list_ends_with "$list" "copied while away on $platform" || fail "$platform: capture list: $(cat "$PROG/Gleanbox$list.txt" 2>/dev/null)"
  focused_is "$OTHER" || fail "$platform: capture took the focus"
  capture_is "pasted on $platform|between on $platform|copied while away on $platform" || fail "$platform: capture list: $(capture_list)"
  pass "$platform: with another window focused, wl-copy reaches the title and the capture list"

  kill "$app"
  wait "$app" 2>/dev/null || true
}

# Native Wayland with no wl-paste (as on a compositor without the
# data-control protocol): the log says so, the title keeps the last text it
# knew while another window has the focus, and the text there is read again
# when the window gets the focus back.
run_without_watch() {
  local list=5 app
  rm -f "$PROG/Gleanbox.ini" "$PROG"/Gleanbox*.txt
  as_user wl-copy --clear
  (cd "$PROG" && exec setsid "${AS_USER[@]}" env -i HOME="$RUNDIR" XDG_RUNTIME_DIR="$RUNDIR" PATH=/nonexistent \
    WAYLAND_DISPLAY="$WAYLAND_DISPLAY" QT_QPA_PLATFORM=wayland TEMP="$RUNDIR" \
    ./gleanbox --capture "$list") >"$ROOT/app-nowatch.log" 2>&1 &
  app=$!
  PIDS+=($app)
  local me="pid=$app"
  wait_for 10 focus "$me" || fail "no wl-paste: the main window did not appear"
  wait_for 5 grep -q 'wl-paste (from wl-clipboard) was not found' "$ROOT/app-nowatch.log" \
    || fail "no wl-paste: the log says $(cat "$ROOT/app-nowatch.log")"
  copy "known before"
  wait_for 5 title_is "$me" "   known before" || fail "no wl-paste: title $(titles)"
  wait_for 5 focus "$OTHER" || fail "no wl-paste: the other window did not take the focus"
  copy "set while away"
  wait_for 5 clipboard_is "set while away" || fail "no wl-paste: wl-copy did not set the clipboard"
  # A tick of the 3-second timer while away: another program leaves blank
  # lines in the shown list, the tick reloads the list and writes it back
  # without them. The ticks after it would show the new text in the title.
  as_user sh -c "printf '\r\n\r\n' >> '$PROG/Gleanbox1.txt'"
  no_blank_lines() { ! grep -qE $'^\r?$' "$PROG/Gleanbox1.txt"; }
  wait_for 8 no_blank_lines || fail "no wl-paste: away, no tick took in the changed list"
  title_changed() { ! title_is "$me" "   known before"; }
  ! wait_for 7 title_changed || fail "no wl-paste: away, the title became $(titles)"
  wait_for 5 focus "$me" || fail "no wl-paste: the window did not get the focus back"
  wait_for 5 title_is "$me" "   set while away" || fail "no wl-paste: title after the focus came back $(titles)"
  capture_list() { tr -d '\n' < "$PROG/Gleanbox$list.txt" 2>/dev/null | tr '\r' '|'; }
  capture_is() { [ "$(capture_list)" = "$1" ]; }
  wait_for 5 capture_is "known before|set while away" || fail "no wl-paste: capture list: $(capture_list)"
  pass "no wl-paste: logged; the title keeps the last known text away, and reads the clipboard on focus"
  kill "$app"
  wait "$app" 2>/dev/null || true
}

run_on wayland 3
run_on xcb 4
run_without_watch
