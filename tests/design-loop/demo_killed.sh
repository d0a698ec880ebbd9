#!/bin/sh
# make demo (run-demo.sh) one run at a time, and killed outright. The
# build's demo/ is a symbolic link to a folder elsewhere, as a build/demo on
# another disk would be. A second run started while one is held in a stub
# (a program of the demo, or its build) is refused in one line and changes
# nothing, the first going on; make readers' preparation and make demo
# refuse each other so; the Makefile's demo target takes the lock before
# it builds. A run killed with SIGKILL at each point of its work (the lock
# just taken, a program running, the files going into place, all of them
# in place) leaves the user's file where it was (the same inode) and at
# most a scratch folder of the demo's own outputs; the next run, which the
# dead one's lock does not block, removes it without a word and ends as a
# run over the user's files does.
# Usage: demo_killed.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
real_mv=$(command -v mv)
real_flock=$(command -v flock)
case=$work/case
demo=$case/demo   # as run-demo.sh names it
disk=$work/disk   # where it is
pid=""    # the run in the background
trap 'if [ -n "$pid" ]; then kill -s KILL -- "-$pid" 2>/dev/null || :; fi' EXIT

mkdir -p "$case" "$disk/demo"
ln -s "$disk/demo" "$demo"
ln -s "$bin" "$case/bin"
sh "$src/examples/run-demo.sh" "$case" > "$work/first.log"
cp -R "$disk/demo" "$work/first"
printf '%s\n' "kept in $demo/gridedit, not written by the demo: notes.txt" \
  "kept in $demo/appgrid, not written by the demo: mine.txt" > "$work/kept.expected"

start() {  # start: the first run's folders, the user's files added; the same as expected/
  rm -rf "$disk/demo" "$work/expected" "$work/during" "$work/stubs" "$case/bin" "$work/go" "$work/started"
  cp -R "$work/first" "$disk/demo"
  echo "my notes" > "$disk/demo/gridedit/notes.txt"
  echo "mine" > "$disk/demo/appgrid/mine.txt"
  cp -R "$disk/demo" "$work/expected"
  mkdir -p "$work/stubs" "$case/bin"
  for p in "$bin"/*; do ln -s "$p" "$case/bin/"; done
}
inode() { ls -i "$1" | awk '{ print $1 }'; }
stub() {  # stub <file>: the stub on standard input, executable
  cat > "$1"
  chmod +x "$1"
}
background() {  # background [command...]: run-demo.sh (or the command) started in a process group of its own, waited for until the stub starts
  rm -f "$work/started"
  [ "$#" != 0 ] || set -- sh "$src/examples/run-demo.sh" "$case"
  setsid env --default-signal=INT,TERM,HUP PATH="$work/stubs:$PATH" "$@" > "$work/bg.log" 2>&1 &
  pid=$!
  await "$work/started" || fail "$row: the stub never started: $(cat "$work/bg.log")"
}
ended() {  # ended <signal> <status>: the background run sent the signal and ended with the status
  kill -s "$1" -- "-$pid"
  rc=0
  wait "$pid" 2>/dev/null || rc=$?
  [ "$rc" = "$2" ] || fail "$row: status $rc after $1, not $2: $(cat "$work/bg.log")"
  pid=""
}
run() {  # run <row>: run-demo.sh in the foreground with the real programs; rc, out.log, err.log
  row=$1
  rm -rf "$case/bin"
  ln -s "$bin" "$case/bin"
  rc=0
  sh "$src/examples/run-demo.sh" "$case" > "$work/out.log" 2> "$work/err.log" || rc=$?
}
expect() {  # expect <status> <line>...: the foreground run's status and its lines on stderr
  [ "$rc" = "$1" ] || fail "$row: status $rc, not $1: $(cat "$work/err.log")"
  shift
  if [ "$#" = 0 ]; then : > "$work/err.expected"; else printf '%s\n' "$@" > "$work/err.expected"; fi
  diff "$work/err.expected" "$work/err.log" || fail "$row: stderr differs (< expected, > printed)"
}
let_go() {  # let_go: the held stub goes on; the background run ends well
  : > "$work/go"
  rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" = 0 ] || fail "$row: the first ended with status $rc: $(cat "$work/bg.log")"
}
refused() {  # refused <line> <command>...: the command, run beside the held run, ends with status 1, the line alone said
  line=$1
  shift
  rc=0
  "$@" > "$work/out.log" 2> "$work/err.log" || rc=$?
  expect 1 "$line"
  [ ! -s "$work/out.log" ] || fail "$row: printed $(cat "$work/out.log")"
}
ended_well() {  # ended_well: the run printed as a run over the user's files does and left the folders so
  grep '^kept' "$work/out.log" | diff "$work/kept.expected" - || fail "$row: the kept lines differ (< expected, > printed)"
  grep -v '^kept' "$work/out.log" | diff "$work/first.log" - || fail "$row: printed otherwise than the first run"
  diff -r --no-dereference "$work/expected" "$disk/demo" || fail "$row: the folders differ from the first run's with the user's files"
  [ "$(ls -A "$case")" = "$(printf 'bin\ndemo')" ] || fail "$row: left in the build folder: $(ls -A "$case")"
}
# alone_killed <what it left running> <command>...: the background run's shell alone killed
# outright; the command, run while what it left running holds the lock, refused; once that is
# let go and has ended, a run goes as over the user's files
alone_killed() {
  left=$1
  shift
  kill -s KILL "$pid"
  wait "$pid" 2>/dev/null || :
  refused "make demo refused: another make demo or make readers, or a program one of them started, is running in $demo" "$@"
  : > "$work/go"
  unlocked "$disk/demo" || fail "$row: the lock still held after $left was let go"
  kill -s KILL -- "-$pid" 2>/dev/null || :
  pid=""
  run "$row, then a run"
  expect 0
  ended_well
}

# a second run while the first is held in appgrid: refused, nothing changed
# (the first's scratch folder neither); the first, stopped, leaves appgrid's
# folder as it was
row="a second run"
start
rm "$case/bin/appgrid"
{ echo '#!/bin/sh'; held_stub "$work"; } | stub "$case/bin/appgrid"
background
cp -R "$disk/demo" "$work/during"
set -- "$work/during"/.make-demo-scratch.*/appgrid
[ -d "$1" ] || fail "$row: the first run's scratch folder is not where it should be"
refused "make demo refused: another make demo or make readers, or a program one of them started, is running in $demo" sh "$src/examples/run-demo.sh" "$case"
diff -r --no-dereference "$work/during" "$disk/demo" || fail "$row: changed the folders of the run it was refused beside"
ended TERM 143
grep -qxF "make demo stopped: $demo/appgrid as it was before" "$work/bg.log" || fail "$row: the first, stopped, said $(cat "$work/bg.log")"
diff -r --no-dereference "$work/expected" "$disk/demo" || fail "$row: the first run, stopped, did not leave its folders as they were"

# the lock is taken before the build: a second run while the first builds
# (a build command that waits) is refused at once and touches nothing, and
# make readers' preparation too; the first goes on and ends well. Then make
# demo refused while the preparation holds the lock, named so.
row="a second run while the first builds"
start
rm -f "$work/go"
background sh "$src/examples/run-demo.sh" "$case" true "$(held_stub "$work")"
cp -R "$disk/demo" "$work/during"
refused "make demo refused: another make demo or make readers, or a program one of them started, is running in $demo" sh "$src/examples/run-demo.sh" "$case" true "echo built twice"
refused "make readers refused: another make demo or make readers, or a program one of them started, is running in $demo" sh "$src/tools/readers/prepare.sh" "$case" true "echo built twice"
diff -r --no-dereference "$work/during" "$disk/demo" || fail "$row: changed the folders of the run it was refused beside"
let_go
grep -q '^design loop in ' "$work/bg.log" || fail "$row: the first did not run its demos: $(cat "$work/bg.log")"
diff -r --no-dereference "$work/expected" "$disk/demo" || fail "$row: the first did not leave the folders as a run over them does"

row="make demo while make readers prepares"
start
background sh "$src/tools/readers/prepare.sh" "$case" true "$(held_stub "$work")"
refused "make demo refused: another make demo or make readers, or a program one of them started, is running in $demo" sh "$src/examples/run-demo.sh" "$case"
ended TERM 143

# TERM to the demo's shell alone (not its group) while appgrid runs: the
# shell stops once appgrid has ended (let go, it runs for real), saying so
# in its last line, and appgrid's folder is as it was
row="TERM to the demo's shell alone while appgrid runs"
start
rm "$case/bin/appgrid"
{ echo '#!/bin/sh'; held_stub "$work"; printf 'exec %s "$@"\n' "$(sq "$bin/appgrid")"; } | stub "$case/bin/appgrid"
background
kill -s TERM "$pid"
: > "$work/go"
rc=0
wait "$pid" || rc=$?
pid=""
[ "$rc" = 143 ] || fail "$row: status $rc, not 143: $(cat "$work/bg.log")"
[ "$(tail -n 1 "$work/bg.log")" = "make demo stopped: $demo/appgrid as it was before" ] || fail "$row: said $(cat "$work/bg.log")"
diff -r --no-dereference "$work/expected" "$disk/demo" || fail "$row: the folders are not as they were"

# the demo's shell alone killed outright while its build runs: the build
# holds the lock (its descriptor), so that a second run is refused until
# the build has ended; then a run goes as over the user's files
row="the demo's shell alone killed while it builds"
start
background sh "$src/examples/run-demo.sh" "$case" true "$(held_stub "$work")"
alone_killed "the build" sh "$src/examples/run-demo.sh" "$case" true "echo built twice"

# make readers' shell alone killed outright while the demo it runs to make
# a missing folder is held in appgrid: that demo and its program hold the
# lock, so that a make demo is refused until they have ended; then a run
# goes as over the user's files (the killed one's scratch folder removed)
row="make readers' shell alone killed while its demo runs"
start
rm -rf "$disk/demo/convert"
rm "$case/bin/appgrid"
{ echo '#!/bin/sh'; held_stub "$work"; printf 'exec %s "$@"\n' "$(sq "$bin/appgrid")"; } | stub "$case/bin/appgrid"
background sh "$src/tools/readers/prepare.sh" "$case"
alone_killed "its demo" sh "$src/examples/run-demo.sh" "$case"

# make readers killed outright while the demo it runs to make a missing
# folder is held in appgrid: it leaves at most its scratch folder, which the
# next make demo, or make readers, removes
# next: make demo or make readers, run after the killed one
while read -r next; do
  row="make readers killed outright, then $next"
  start
  rm -rf "$disk/demo/convert"
  rm "$case/bin/appgrid"
  { echo '#!/bin/sh'; held_stub "$work"; } | stub "$case/bin/appgrid"
  background sh "$src/tools/readers/prepare.sh" "$case"
  ended KILL 137
  [ "$(ls -A "$disk/demo" | grep -c '^\.make-demo-scratch\.')" = 1 ] || fail "$row: no scratch folder left to remove"
  case $next in
    demo) run "$row"; expect 0; ended_well ;;
    readers)
      rm -rf "$case/bin"
      ln -s "$bin" "$case/bin"
      rc=0
      sh "$src/tools/readers/prepare.sh" "$case" > "$work/out.log" 2> "$work/err.log" || rc=$?
      expect 0
      [ "$(cat "$work/out.log")" = "$demo/convert: missing, made by the demo" ] || fail "$row: printed $(cat "$work/out.log")"
      diff -r --no-dereference "$work/expected" "$disk/demo" ||
        fail "$row: the folders differ from the first run's with the user's files" ;;
  esac
  [ -z "$(ls -A "$disk/demo" | grep '^\.make-demo-scratch\.')" ] || fail "$row: the scratch folder is left"
done <<'TABLE'
demo
readers
TABLE

# the Makefile's demo target, a cmake stub that waits in the build: a second
# make demo is refused before it builds (one build in the stub's log). The
# Makefile's recipes take BUILD as a word of the shell: it is named from the
# source folder, by a path that needs no quoting (the cmake stub on PATH).
row="make demo twice through the Makefile"
start
# (in a copy of the Makefile and its scripts, whose build folder b is the case)
rm -rf "$work/tree"
mkdir "$work/tree"
cp -R "$src/Makefile" "$src/tools" "$src/examples" "$work/tree/"
ln -s "$case" "$work/tree/b"
# (a second build, which the lock should prevent, ends at once)
printf '#!/bin/sh\necho "$*" >> %s\ncase $1 in --build) [ -f %s ] && exit; : > %s; while [ ! -f %s ]; do sleep 0.1; done ;; esac\n' \
  "$(sq "$work/cmake.log")" "$(sq "$work/started")" "$(sq "$work/started")" "$(sq "$work/go")" | stub "$work/stubs/cmake"
rm -f "$work/go" "$work/cmake.log"
: > "$case/CMakeCache.txt"
set -- env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$work/tree" demo BUILD=b CMAKE=cmake JOBS=1 SANITIZE=
background "$@"
rc=0
PATH="$work/stubs:$PATH" "$@" > "$work/out.log" 2> "$work/err.log" || rc=$?
# (its last line, then make's own naming the script's status, and make's status 2)
# shellcheck disable=SC2254   # the line of the Makefile any number
case $rc:$(cat "$work/err.log") in
  "2:make demo refused: another make demo or make readers, or a program one of them started, is running in b/demo
make: *** [Makefile:"[0-9]*": demo] Error 1") ;;
  *) fail "$row: the second, status $rc, said $(cat "$work/err.log")" ;;
esac
[ "$(grep -c -- --build "$work/cmake.log")" = 1 ] || fail "$row: built $(grep -c -- --build "$work/cmake.log") times"
let_go
rm "$case/CMakeCache.txt"

# killed outright at each point of its work: the lock just taken; while
# appgrid runs; while appgrid's files go into place (one of them moved); with
# all of them in place
# row: the stub that holds it
while read -r row; do
  start
  case $row in
    the-lock-taken)  # flock
      { printf '#!/bin/sh\n%s "$@" || exit\n' "$(sq "$real_flock")"; held_stub "$work"; } | stub "$work/stubs/flock" ;;
    while-appgrid-runs)  # appgrid
      rm "$case/bin/appgrid"
      { echo '#!/bin/sh'; held_stub "$work"; } | stub "$case/bin/appgrid" ;;
    files-going-into-place)  # mv
      mv_stub "$demo/appgrid/" "$(held_stub "$work")" | stub "$work/stubs/mv" ;;
    files-in-place)  # mv
      printf '#!/bin/sh\nfor a; do last=$a; done\n%s "$@" || exit\nif [ "$last" = %s ]; then\n%s\nfi\n' \
        "$(sq "$real_mv")" "$(sq "$demo/appgrid/")" "$(held_stub "$work")" | stub "$work/stubs/mv" ;;
  esac
  before=$(inode "$disk/demo/appgrid/mine.txt")
  background
  ended KILL 137
  [ "$(inode "$disk/demo/appgrid/mine.txt")" = "$before" ] || fail "$row: mine.txt is not the user's file where it was"
  [ "$(cat "$disk/demo/appgrid/mine.txt")" = "mine" ] || fail "$row: mine.txt changed"
  left=$(ls -A "$disk/demo" | grep -vx 'gridedit\|hydrosum\|appgrid\|intersect\|surfmesh\|convert\|design-loop' || :)
  case $left in "" | .make-demo-scratch.??????) ;; *) fail "$row: left besides the folders: $left" ;; esac
  if [ -n "$left" ]; then
    # (and its mark, and the names a demo's placing listed)
    (cd "$disk/demo/$left" && find . ! -type d ! -name .make-demo-own ! -name names ! -name '.stderr.??????') | while read -r f; do
      [ -f "$work/first/$f" ] || fail "$row: left in the scratch folder, not one of the demo's outputs: $f"
    done
  fi
  run "$row, then a run"
  expect 0
  ended_well
done <<'TABLE'
the-lock-taken
while-appgrid-runs
files-going-into-place
files-in-place
TABLE

echo "make demo one run at a time, killed outright at each point of its work: nothing lost, nothing left but its own"
