#!/usr/bin/env bash
# The program's command line as a script meets it, with no display: a bad
# argument prints its message and the usage on standard error, nothing on
# standard output, and ends with 2; --help and --version print on standard
# output; --add, --get and --lists work on a folder with no window running.
# Usage: cli_arguments.sh PATH-TO-GLEANBOX VERSION
set -u
G=$1 version=$2
root=$(mktemp -d /tmp/gleanbox-cli.XXXXXX)
trap 'rm -rf "$root"' EXIT
unset DISPLAY WAYLAND_DISPLAY GLEANBOX_FOLDER
export XDG_RUNTIME_DIR=$root/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
lists=$root/lists
mkdir "$lists"
: >"$root/afile"

fail() { echo "FAIL: $*" >&2; exit 1; }
pass() { echo "PASS: $*"; }

# Each bad command line, with the words its message must hold.
bad=(
  "--frobnicate|unknown option \"--frobnicate\""
  "--add x --get|--get cannot be combined with another command"
  "--get --list|--list needs a value N"
  "--get --list 0|--list takes a list number from 1 to 99, not \"0\""
  "--get --list 100|--list takes a list number from 1 to 99"
  "--get --item 0|--item takes an item number from 1 to 1000"
  "--lists --item 2|--item goes with --get"
  "--list 2|--list goes with --add, --get or --find"
  "--find|--find needs the words to look for"
  "--find \"\" --list 3|--find needs the words to look for"
  "--add one two|--add takes one text"
  "--lists extra|unexpected argument \"extra\""
  "--help=yes|--help takes no value"
  "--capture 100|--capture takes a list number from 1 to 99, or off"
  "--capture 2 --lists|--capture goes with starting the window"
  "--folder $root/missing --lists|the lists folder $root/missing does not exist"
  "--folder $root/afile --lists|the lists folder $root/afile is not a folder"
  "-x|unknown option \"-x\""
  "-help|unknown option \"-help\""
  "-v|unknown option \"-v\""
)
for row in "${bad[@]}"; do
  args=${row%%|*}
  words=${row#*|}
  # shellcheck disable=SC2086
  "$G" $args >"$root/out" 2>"$root/err"
  code=$?
  [ "$code" = 2 ] || fail "'$args' ended with $code"
  [ ! -s "$root/out" ] || fail "'$args' wrote to standard output: $(cat "$root/out")"
  grep -qF -- "$words" "$root/err" || fail "'$args': no '$words' in: $(head -3 "$root/err")"
  grep -q '^Usage: gleanbox' "$root/err" || fail "'$args': no usage on standard error"
  grep -q '^Try "gleanbox --help"' "$root/err" || fail "'$args': no pointer to --help"
  [ "$(wc -l <"$root/err")" = 3 ] || fail "'$args': more than the message, a usage line and --help: $(cat "$root/err")"
done
pass "${#bad[@]} bad command lines: message, usage line and --help on standard error, exit code 2"

"$G" --help >"$root/out" 2>"$root/err" || fail "--help ended with $?"
grep -q '^Usage: gleanbox' "$root/out" && [ ! -s "$root/err" ] || fail "--help"
grep -q '^Exit codes:' "$root/out" || fail "--help names no exit codes"
[ "$("$G" --version)" = "gleanbox $version" ] || fail "--version: $("$G" --version)"
"$G" -h >"$root/out" 2>"$root/err" || fail "-h ended with $?"
grep -q '^Usage: gleanbox' "$root/out" && [ ! -s "$root/err" ] || fail "-h is not --help"
[ "$("$G" -V)" = "gleanbox $version" ] || fail "-V: $("$G" -V)"
pass "--help and --version (-h, -V) print on standard output"

export GLEANBOX_FOLDER=$lists
printf 'list=1\r\nlist02=Work\r\n' >"$lists/Gleanbox.ini"
"$G" --add "first" || fail "--add"
printf 'from\ninput\n' | "$G" --add --list 2 || fail "--add from standard input"
[ "$("$G" --get --list 2)" = "from input" ] || fail "--get --list 2: $("$G" --get --list 2 2>&1)"
[ "$("$G" --lists)" = "$(printf '1\t\t1\n2\tWork\t1')" ] || fail "--lists: $("$G" --lists 2>&1)"
"$G" --get --list 3 >"$root/out" 2>"$root/err"
[ $? = 1 ] && [ ! -s "$root/out" ] && grep -q "list 3 is empty" "$root/err" || fail "--get on an empty list"
"$G" --folder "$root" --lists >"$root/out" || fail "--folder wins over GLEANBOX_FOLDER"
[ ! -s "$root/out" ] || fail "--folder $root lists: $(cat "$root/out")"
pass "--add, --get and --lists with no window; errors on standard error with exit code 1"

# A list another program wrote with LF line ends: one item a line, and an
# item added after its final line end adds no second one.
printf 'alpha\nbeta\ngamma\n' >"$lists/Gleanbox70.txt"
[ "$("$G" --get --list 70 --item 2)" = "beta" ] || fail "--get --item 2 of an LF list: $("$G" --get --list 70 --item 2 2>&1)"
"$G" --add --list 70 delta || fail "--add to an LF list"
[ "$(od -An -c "$lists/Gleanbox70.txt" | tr -s ' ')" = "$(printf 'alpha\nbeta\ngamma\ndelta' | od -An -c | tr -s ' ')" ] ||
  fail "--add to an LF list wrote: $(od -c "$lists/Gleanbox70.txt")"
[ "$("$G" --get --list 70)" = "delta" ] || fail "--get after --add to an LF list"
pass "a list with LF line ends: one item a line, --add adds no blank line"

# The window with no display says so in one line instead of aborting.
env -u QT_QPA_PLATFORM "$G" --folder "$lists" >"$root/out" 2>"$root/err"
code=$?
[ "$code" = 1 ] || fail "the window with no display ended with $code: $(cat "$root/err")"
[ "$(wc -l <"$root/err")" = 1 ] && grep -q '^gleanbox: no display' "$root/err" || fail "no display: $(cat "$root/err")"
pass "the window with no display: one line, exit code 1"

# A lists folder the user may not write: the window says which and why.
# Root may write anywhere, so the user is nobody there.
readonly_folder=$root/readonly
mkdir -m 555 "$readonly_folder"
as_user=()
if [ "$(id -u)" = 0 ]; then
  if command -v setpriv >/dev/null; then
    chmod 755 "$root"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  else
    echo "SKIP: a read-only lists folder: no setpriv to run as an ordinary user"
  fi
fi
if [ "$(id -u)" != 0 ] || [ ${#as_user[@]} -gt 0 ]; then
  env DISPLAY=:nowhere HOME="$root" "${as_user[@]}" "$G" --folder "$readonly_folder" >"$root/out" 2>"$root/err"
  code=$?
  [ "$code" = 1 ] || fail "a read-only lists folder ended with $code: $(cat "$root/err")"
  grep -q "^gleanbox: the lists folder $readonly_folder/ cannot be written (permission denied)" "$root/err" ||
    fail "a read-only lists folder: $(cat "$root/err")"
  pass "a read-only lists folder: named, with its cause, exit code 1"

  # A read-only list file: --add names the list, the file and the cause.
  own=$root/own
  mkdir -m 755 "$own"
  printf 'kept' >"$own/Gleanbox9.txt"
  chmod 444 "$own/Gleanbox9.txt"
  [ "$(id -u)" != 0 ] || chown -R nobody:nogroup "$own"
  env HOME="$root" "${as_user[@]}" "$G" --folder "$own" --add --list 9 more >"$root/out" 2>"$root/err"
  code=$?
  [ "$code" = 1 ] || fail "--add to a read-only list ended with $code: $(cat "$root/err")"
  grep -qF "gleanbox: cannot write list 9 ($own/Gleanbox9.txt): permission denied; nothing added" "$root/err" ||
    fail "--add to a read-only list: $(cat "$root/err")"
  [ "$(cat "$own/Gleanbox9.txt")" = kept ] || fail "--add to a read-only list changed it"
  pass "--add to a read-only list file: the list, the file and the cause, exit code 1"
fi

# --find prints list, item and text for each item holding every word, and
# exits as grep does: 0 found, 1 nothing found, 2 a list that cannot be read.
printf 'Milk and eggs\r\nbread\r\neggs, no milk' >"$lists/Gleanbox5.txt"
out=$("$G" --find EGGS milk) || fail "--find EGGS milk ended with $?"
[ "$out" = "$(printf '5\t1\tMilk and eggs\n5\t3\teggs, no milk')" ] || fail "--find EGGS milk printed: $out"
out=$("$G" --find --list 5 '"no milk"') || fail "--find a phrase ended with $?"
[ "$out" = "$(printf '5\t3\teggs, no milk')" ] || fail "--find a phrase printed: $out"
"$G" --find butter >"$root/out" 2>"$root/err"
[ $? = 1 ] && [ ! -s "$root/out" ] && [ ! -s "$root/err" ] || fail "--find with no match"
mkdir "$lists/Gleanbox6.txt"
"$G" --find bread >"$root/out" 2>"$root/err"
[ $? = 2 ] || fail "--find with an unreadable list did not end with 2"
[ "$(cat "$root/out")" = "$(printf '5\t2\tbread')" ] || fail "--find with an unreadable list printed: $(cat "$root/out")"
grep -q "Gleanbox6.txt cannot be read" "$root/err" || fail "--find names no unreadable list: $(cat "$root/err")"
rmdir "$lists/Gleanbox6.txt"
pass "--find with no window: the items found, exit 0, 1 or 2 as grep"
