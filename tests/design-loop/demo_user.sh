#!/bin/sh
# make demo (run-demo.sh) run by an ordinary user, as root is never asked
# what root may do: a file of the demo that the user made read-only, with
# "n" typed on the run's terminal, is replaced by the demo's all the same
# (never kept in silence); a build/demo the user may not write in ends the
# run in one line that says so. Skipped (77) where the test cannot run as
# the user nobody on a terminal of its own (not root, no setpriv or script).
# Usage: demo_user.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "not root, so cannot run as another user"
command -v setpriv > /dev/null && command -v script > /dev/null || skip "no setpriv or no script (util-linux)"
rm -rf "$work"
mkdir -p "$work"
as_user() { setpriv --reuid=nobody --regid=nogroup --clear-groups env HOME="$work" "$@"; }
as_user test -x "$bin/gridedit" -a -r "$src/examples/run-demo.sh" || skip "nobody cannot run $bin/gridedit or read $src"
case=$work/case
demo=$case/demo
mkdir -p "$case"
ln -s "$bin" "$case/bin"
chown -R nobody "$work"
as_user sh "$src/examples/run-demo.sh" "$case" > "$work/first.log"
cp -R "$demo" "$work/first"

# a demo file the user edited and made read-only; "n" to any question on the terminal
f=gridedit/keel.transcript
echo "edited by the user" > "$demo/$f"
chmod 444 "$demo/$f"
rc=0
yes n | head -n 50 | as_user script -qec "sh $(sq "$src/examples/run-demo.sh") $(sq "$case")" /dev/null > "$work/terminal.log" 2>&1 || rc=$?
[ "$rc" = 0 ] || fail "a read-only demo file: status $rc: $(cat "$work/terminal.log")"
cmp -s "$work/first/$f" "$demo/$f" || fail "a read-only demo file, n on the terminal: $f kept, not the demo's again"
! grep -q 'replace' "$work/terminal.log" || fail "a read-only demo file: a question asked: $(grep replace "$work/terminal.log")"

# a build/demo the user may not write in
cp -R "$demo" "$work/before"
chmod 555 "$demo"
rc=0
as_user sh "$src/examples/run-demo.sh" "$case" > "$work/out.log" 2> "$work/err.log" || rc=$?
chmod 755 "$demo"
[ "$rc" = 1 ] || fail "build/demo not writable: status $rc, not 1"
[ "$(cat "$work/err.log")" = "make demo failed: cannot write in $demo (Permission denied)" ] ||
  fail "build/demo not writable: stderr $(cat "$work/err.log")"
[ ! -s "$work/out.log" ] || fail "build/demo not writable: printed $(cat "$work/out.log")"
diff -r "$work/before" "$demo" || fail "build/demo not writable: changed"
echo "make demo as an ordinary user: a read-only demo file replaced without a question; an unwritable build/demo said in one line"
