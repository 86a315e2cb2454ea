#!/usr/bin/env bash
# The Debian package: built from the build tree with CPack, checked by lintian
# (no error), unpacked into a scratch root and started from there on Xvfb with
# a fresh home folder. The installed program keeps its lists in
# ~/.local/share/gleanbox, its copies in the private ~/.cache/gleanbox, and
# reads its help file from ../share/gleanbox.
# Usage: check_package.sh BUILD-DIR E2E-LIB
set -u
build=$1
source "$2" "$build/app/gleanbox"

out=$E2E_ROOT/out
root=$E2E_ROOT/root
mkdir -p "$out" "$root"
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$E2E_ROOT/cpack.log" 2>&1 || fail "cpack: $(tail -5 "$E2E_ROOT/cpack.log")"
deb=$(ls "$out"/gleanbox_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no package was built"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6network6 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
# wl-paste follows the clipboard on Wayland: recommended, not required.
[ "$(dpkg-deb -f "$deb" Recommends)" = wl-clipboard ] || fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"
grep -q wl-clipboard <<<"$depends" && fail "Depends holds wl-clipboard: $depends"
files=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in ./usr/bin/gleanbox ./usr/bin/glean-eval ./usr/share/gleanbox/Help.txt \
         ./usr/share/icons/hicolor/scalable/apps/io.github.gleanbox.Gleanbox.svg \
         ./usr/share/icons/hicolor/48x48/apps/io.github.gleanbox.Gleanbox.png \
         ./usr/share/icons/hicolor/256x256/apps/io.github.gleanbox.Gleanbox.png \
         ./usr/share/applications/io.github.gleanbox.Gleanbox.desktop \
         ./usr/share/metainfo/io.github.gleanbox.Gleanbox.metainfo.xml \
         ./usr/share/man/man1/gleanbox.1.gz ./usr/share/man/man1/glean-eval.1.gz \
         ./usr/share/doc/gleanbox/copyright; do
  grep -qxF "$f" <<<"$files" || fail "the package lacks $f"
done
pass "the package holds the programs, help, icons, desktop entry, AppStream file, man pages; Depends: $depends"

# lintian ends with 0 when it ran and found nothing at the --fail-on level,
# 2 when it found such a tag and 1 when it could not run.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps installs it)"
lintian --fail-on error --tag-display-limit 0 "$deb" >"$E2E_ROOT/lintian.log" 2>&1
lintian_code=$?
grep -v 'root privileges' "$E2E_ROOT/lintian.log" | sed 's/^/lintian: /'
[ "$lintian_code" != 2 ] || fail "lintian reports errors"
[ "$lintian_code" = 0 ] || fail "lintian did not run (exit $lintian_code): $(tail -3 "$E2E_ROOT/lintian.log")"
! grep -q '^E:' "$E2E_ROOT/lintian.log" || fail "lintian reports errors"
pass "lintian reports no error ($(grep -c '^W:' "$E2E_ROOT/lintian.log") warnings)"

dpkg-deb -x "$deb" "$root" || fail "the package does not unpack"
desktop-file-validate "$root/usr/share/applications/io.github.gleanbox.Gleanbox.desktop" || fail "desktop entry"
grep -qx 'Exec=gleanbox' "$root/usr/share/applications/io.github.gleanbox.Gleanbox.desktop" || fail "Exec"
grep -qx 'Icon=io.github.gleanbox.Gleanbox' "$root/usr/share/applications/io.github.gleanbox.Gleanbox.desktop" || fail "Icon"
# The page as man renders it: its name line and the --add option as a word.
command -v man >/dev/null || fail "man is not installed (scripts/install-deps installs man-db)"
LC_ALL=C MANWIDTH=80 man -l "$root/usr/share/man/man1/gleanbox.1.gz" >"$E2E_ROOT/man.txt" 2>"$E2E_ROOT/man.err" ||
  fail "man cannot render the page: $(cat "$E2E_ROOT/man.err")"
grep -q 'gleanbox - numbered lists of text snippets' "$E2E_ROOT/man.txt" || fail "the man page has no name line"
grep -qE '(^|[^[:alnum:]-])--add([^[:alnum:]-]|$)' "$E2E_ROOT/man.txt" || fail "the man page names no --add"
[ "$("$root/usr/bin/glean-eval" "2 * ( 3 + 4 )" | tail -n1)" = 14 ] || fail "glean-eval from the package: $("$root/usr/bin/glean-eval" "2 * ( 3 + 4 )" 2>&1)"

# Built hardened: relocations read-only and bound at start, a stack
# protector. The build also fortifies the calls whose buffer sizes the
# compiler can see; the programs' buffers are sized at run time, so none is
# fortified and lintian's informational hardening-no-fortify-functions may
# still name them.
for b in gleanbox glean-eval; do
  bin=$root/usr/bin/$b
  readelf -lW "$bin" | grep -q GNU_RELRO || fail "$b: no read-only relocations"
  readelf -dW "$bin" | grep -qE 'BIND_NOW|FLAGS_1.*NOW' || fail "$b: relocations not bound at start"
  readelf -sW --dyn-syms "$bin" | grep -q __stack_chk_fail || fail "$b: no stack protector"
done
lintian -I --tag-display-limit 0 "$deb" 2>/dev/null | grep -E 'hardening-no-(relro|bindnow|pie|stackprotector)' &&
  fail "lintian finds hardening missing"
pass "the programs are built hardened: relro, bindnow, stack protector"

# Docks group the window with its launcher: the entry names the window's class.
wm_class=$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/io.github.gleanbox.Gleanbox.desktop")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
grep -q '<binary>glean-eval</binary>' "$root/usr/share/metainfo/io.github.gleanbox.Gleanbox.metainfo.xml" ||
  fail "the AppStream file does not provide glean-eval"
! grep -qi 'program folder' "$root/usr/share/metainfo/io.github.gleanbox.Gleanbox.metainfo.xml" ||
  fail "the AppStream file says the lists live in the program folder"

# A fresh user: no lists anywhere yet, no TEMP.
export HOME=$E2E_ROOT/home
mkdir -p "$HOME"
unset TEMP XDG_DATA_HOME XDG_CACHE_HOME XDG_CONFIG_HOME GLEANBOX_FOLDER
export XDG_RUNTIME_DIR=$E2E_ROOT/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_display
"$root/usr/bin/gleanbox" >"$E2E_ROOT/app.log" 2>&1 &
APP_PID=$!
WIN=$(app_window "$APP_PID" 15) || fail "the installed program showed no window: $(cat "$E2E_ROOT/app.log")"
shown_class=$(xprop -id "$WIN" WM_CLASS | sed 's/.*= "[^"]*", "\([^"]*\)"/\1/')
[ "$shown_class" = "$wm_class" ] || fail "the window's class is $shown_class, the desktop entry's StartupWMClass $wm_class"
lists=$HOME/.local/share/gleanbox
wait_for 10 [ -f "$lists/Gleanbox1.txt" ] || fail "no list in ~/.local/share/gleanbox: $(ls -la "$HOME" "$lists" 2>&1)"
wait_for 5 [ -f "$lists/Gleanbox.ini" ] || fail "no settings in ~/.local/share/gleanbox"
[ "$(ls "$root/usr/bin")" = "$(printf 'glean-eval\ngleanbox')" ] || fail "files beside the installed program: $(ls "$root/usr/bin")"
[ "$(stat -c %a "$lists")" = 700 ] || fail "the lists folder is open to others: $(stat -c %a "$lists")"
pass "the unpacked program starts and keeps its lists and settings in ~/.local/share/gleanbox"

"$root/usr/bin/gleanbox" --add "from the installed command line" || fail "--add"
[ "$("$root/usr/bin/gleanbox" --lists)" = "$(printf '1\t\t2')" ] || fail "--lists: $("$root/usr/bin/gleanbox" --lists 2>&1)"
[ "$("$root/usr/bin/gleanbox" --get)" = "from the installed command line" ] || fail "--get"
cache=$HOME/.cache/gleanbox
[ -d "$cache" ] || fail "no ~/.cache/gleanbox for the copies: $(ls -la "$HOME/.cache" 2>&1)"
[ "$(stat -c %a "$cache")" = 700 ] || fail "the copies' folder is open to others: $(stat -c %a "$cache")"
pass "the command line reaches it; its copies go to the private ~/.cache/gleanbox"

# The help file comes from the installation's share folder.
press F12
wait_for 5 window_shown "Help Topics" || fail "F12 did not open Help Topics"
sleep 0.3
xdotool key Home
xdotool key ctrl+c
first=" $(head -n1 "$root/usr/share/gleanbox/Help.txt" | tr -d '\r')"
wait_for 3 clipboard_is "$first" || fail "Help Topics' first row: '$(clipboard)'"
pass "Help Topics shows /usr/share/gleanbox/Help.txt of the installation"
