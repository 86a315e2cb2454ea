#!/usr/bin/env bash
# Installs the build into a fresh program folder, as `make run` does, and
# checks the tree: the programs, the help file, the icon, the desktop entry
# and the AppStream metainfo, both validated.
# Usage: check_install.sh BUILD-DIR PROGRAM-FOLDER APP-ID VERSION
set -u
build=$1 prog=$2 id=$3 version=$4

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

rm -rf "$prog"
cmake --install "$build" --prefix "$prog" >/dev/null || fail "cmake --install failed"

for f in gleanbox glean-eval; do
  [ -x "$prog/$f" ] || fail "$f is not installed as a program"
done
for f in Help.txt gleanbox.png gleanbox.svg "$id.desktop" "$id.metainfo.xml"; do
  [ -s "$prog/$f" ] || fail "$f is not installed"
done
pass "the programs and their files are in the program folder"

# The help file as the program reads it: every line ended by CR LF.
[ "$(head -n1 "$prog/Help.txt")" = $'GLEANBOX HELP                      (Esc or Close leaves this window)\r' ] \
  || fail "Help.txt's first line: $(head -n1 "$prog/Help.txt" | od -c | head -2)"
lines=$(wc -l < "$prog/Help.txt")
crlf=$(grep -c $'\r$' "$prog/Help.txt")
[ "$lines" -gt 50 ] && [ "$lines" = "$crlf" ] || fail "Help.txt has $lines lines, $crlf with CR LF"
pass "Help.txt ends every line with CR LF"

[ "$(head -c 8 "$prog/gleanbox.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "gleanbox.png is no PNG"
grep -q '<svg' "$prog/gleanbox.svg" || fail "gleanbox.svg is no SVG"
pass "the icon is installed as PNG and SVG"

desktop=$prog/$id.desktop
out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate warns: $out"
pass "the desktop entry validates"

# A string value of the desktop entry, its escapes undone.
value() {
  local s out= i c
  s=$(sed -n "s/^$1=//p" "$desktop")
  for ((i = 0; i < ${#s}; i++)); do
    c=${s:i:1}
    if [ "$c" = '\' ]; then
      i=$((i + 1)); c=${s:i:1}
      case $c in s) c=' ' ;; t) c=$'\t' ;; n) c=$'\n' ;; r) c=$'\r' ;; esac
    fi
    out+=$c
  done
  printf '%s' "$out"
}
# The one quoted argument of Exec, unquoted.
exec_argument() {
  local s out= i c
  s=$(value Exec)
  [ "${s:0:1}" = '"' ] && [ "${s: -1}" = '"' ] || { printf 'unquoted: %s' "$s"; return; }
  s=${s:1:${#s}-2}
  for ((i = 0; i < ${#s}; i++)); do
    c=${s:i:1}
    if [ "$c" = '\' ]; then i=$((i + 1)); c=${s:i:1}; fi
    if [ "$c" = '%' ]; then i=$((i + 1)); fi
    out+=$c
  done
  printf '%s' "$out"
}
[ "$(exec_argument)" = "$prog/gleanbox" ] || fail "Exec names $(exec_argument), not $prog/gleanbox"
[ "$(value Path)" = "$prog" ] || fail "Path is $(value Path)"
[ "$(value Icon)" = "$prog/gleanbox.png" ] || fail "Icon is $(value Icon)"
[ "$(value Name)" = Gleanbox ] || fail "Name is $(value Name)"
pass "the desktop entry starts the installed program in its folder, with its icon"

meta=$prog/$id.metainfo.xml
out=$(appstreamcli validate --no-net --no-color "$meta" 2>&1) || fail "appstreamcli validate: $out"
grep -q "<id>$id</id>" "$meta" || fail "the metainfo names another component"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$meta" || fail "the metainfo launches another entry"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$meta" || fail "the metainfo's release is not $version"
pass "the AppStream metainfo validates and names this release"
