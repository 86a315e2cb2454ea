#!/usr/bin/env bash
# The window as drawn, at 1x and at 2x scale: the flat colours of the three
# button groups with square corners, a list with no sideways scroll bar under
# a long row; and a saved place on a monitor that is no longer there.
source "$(dirname "$0")/lib.sh" "$1"

# A window at its design size, a list with a row longer than the list is wide.
long=$(printf 'x%.0s' $(seq 400))
start_at_design_size() {
  printf 'list=1\r\nfont=9\r\ntop=300\r\nleft=300\r\nwidth=6630\r\nheight=12240\r\n' > "$PROG/Gleanbox.ini"
  printf '%s\r\nshort\r\nthird' "$long" > "$PROG/Gleanbox1.txt"
  start_app
  # A second long row pasted: the load that follows used to bring a
  # sideways scroll bar.
  set_clipboard "y$long"
  press F1
  wait_for 5 file_is "$long|short|third|y$long" || fail "F1 did not paste the long row"
  sleep 0.5
}
start_display

# Twips to device pixels at scale $SCALE: 15 twips to a pixel of the window,
# each rounded to the nearest, then SCALE device pixels to each.
dip() { echo $(( ($1 + 7) / 15 )); }
px() { echo $(( SCALE * $(dip "$1") )); }

check_look() {
  local shot=$E2E_ROOT/look-$SCALE.png
  shoot_window "$shot"
  # Frame1 and Frame3 stand 1500 twips left of the right edge of a 6630-twip
  # window; a button stands at its left and top within its frame.
  local name colour frame_x frame_y left top height x y got
  while read -r name colour frame_x frame_y left top height; do
    x=$(( SCALE * ($(dip "$frame_x") + $(dip "$left")) ))
    y=$(( SCALE * ($(dip "$frame_y") + $(dip "$top")) ))
    got=$(pixel "$shot" $((x + 3 * SCALE)) $((y + $(px "$height") / 2)))
    [ "$got" = "$colour" ] || fail "at ${SCALE}x $name is $got inside, not $colour"
    got=$(pixel "$shot" "$x" "$y")
    [ "$got" = "#404040" ] || fail "at ${SCALE}x $name has $got at its corner, not its frame colour"
    got=$(pixel "$shot" $((x - 1)) $((y - 1)))
    [ "$got" = "#C0C0C0" ] || fail "at ${SCALE}x $name leaves $got outside its corner"
  done <<END
Top #FFFFC0 5130 0 100 180 300
Paste #C0FFC0 5130 0 100 930 440
upper_case #C0FFC0 5130 3000 75 220 250
trim #FFFFC0 5130 3000 75 1150 250
indent #C0C0FF 5130 3000 75 2050 250
END
  pass "at ${SCALE}x the button groups are flat yellow, green and blue with square corners"

  # List1 stands at 120, 110 and is 600 twips less high than the window's
  # outer height; just above its bottom edge lie the rows' white, or a
  # sideways scroll bar.
  local client extents outer bottom
  client=$(xwininfo -id "$WIN" | awk '/Height:/ {print $2}')
  extents=$(xprop -id "$WIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r _ _ frame_top frame_bottom <<<"$extents"
  outer=$(( (client + frame_top + frame_bottom) / SCALE ))
  bottom=$(( SCALE * ($(dip 110) + outer - $(dip 600)) ))
  for x in $(px 400) $(px 2000); do
    got=$(pixel "$shot" "$x" $((bottom - 4 * SCALE)))
    [ "$got" = "#FFFFFF" ] || fail "at ${SCALE}x the list's bottom is $got: a sideways scroll bar?"
  done
  pass "at ${SCALE}x a long row is cut, with no sideways scroll bar"
}

SCALE=1
start_at_design_size
check_look
close_window

export QT_SCALE_FACTOR=2
SCALE=2
start_at_design_size
check_look
close_window
unset QT_SCALE_FACTOR

# A settings file written with the window on a second monitor to the right.
printf 'list=1\r\nfont=9\r\ntop=3000\r\nleft=40000\r\nwidth=4000\r\nheight=9000\r\n' > "$PROG/Gleanbox.ini"
start_app
screen_width=$(xwininfo -root | awk '/Width:/ {print $2}')
inside() {
  local x y w
  eval "$(xdotool getwindowgeometry --shell "$WIN")"
  x=$X; w=$WIDTH
  [ "$x" -ge 0 ] && [ $((x + w)) -le "$screen_width" ]
}
wait_for 5 inside || fail "the window stands at $(xdotool getwindowgeometry "$WIN" | tr '\n' ' ')"
close_window
left=$(tr -d '\r' < "$PROG/Gleanbox.ini" | awk -F= '$1 == "left" {print $2}')
[ -n "$left" ] && [ "$left" -lt $((screen_width * 15)) ] || fail "the settings keep left=$left"
pass "a place on a monitor no longer there comes onto the screen, and the settings keep the new place"
