#!/bin/sh
# make demo (run-demo.sh) and make readers' preparation (prepare.sh)
# stopped by a signal, as a terminal stops them: the signal sent to the
# run's whole process group while one program of the demo is held in a
# stub that waits, so that the signal always comes in the middle of the run
# (for make demo also while appgrid's files go into place: a mv first on
# PATH that moves one of them and waits, the folder's copies of them
# edited; and in the build, a build command that waits, and one that has
# also left a process of its own that prints a line a second later, which
# the last line must follow). Each row: the
# script, the program held, the signal and the status a run killed by it
# has. Afterwards no scratch folder is left; a folder whose demo was
# running is as it was, with the user's file in it (on a first run, not
# made), one whose files were going into place has them all (the run said
# which), and the folders the demo had finished are the demo's, the user's
# file kept; make demo's last line says which. Last, make demo through the
# Makefile: make's own line, and its status.
# Usage: interrupted.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
real_mv=$(command -v mv)
pid=""      # the run in the background, ended with the test
trap 'if [ -n "$pid" ]; then kill -s KILL -- "-$pid" 2>/dev/null || :; fi' EXIT

# a first demo, the user's notes in two folders
mkdir -p "$work/first"
ln -s "$bin" "$work/first/bin"
sh "$src/examples/run-demo.sh" "$work/first" > /dev/null
echo "my notes" > "$work/first/demo/gridedit/notes.txt"
echo "my notes" > "$work/first/demo/appgrid/notes.txt"

# script       held     signal  status
while read -r script held signal status; do
  case=$work/$script-$held-$signal
  mkdir -p "$case/bin" "$case/stubs"
  for p in "$bin"/*; do ln -s "$p" "$case/bin/"; done
  set --
  case $held in
    build)  # the build command
      set -- true "$(held_stub "$case")" ;;
    late-build)  # the build command, and a process of its build outside the group that ends later
      printf '#!/bin/sh\nsleep 1\necho "the build'"'"'s late line"\n' > "$case/stubs/late"
      chmod +x "$case/stubs/late"
      set -- true "setsid $(sq "$case/stubs/late") &
$(held_stub "$case")" ;;
    mv)  # the first time appgrid's files go into place: one moved, then it waits
      mv_stub "$case/demo/appgrid/" "$(held_stub "$case")" "$case/started" > "$case/stubs/mv"
      chmod +x "$case/stubs/mv" ;;
    mv-twice)  # as mv; and the finish's mv, which puts the rest in, waits too (for again/go)
      mkdir "$case/again"
      printf '#!/bin/sh\nfor a; do last=$a; done\nif [ "$last" = %s ] && [ ! -f %s ]; then\n  %s -f -- "$3" "$last"\n%s\nelif [ "$last" = %s ]; then\n%s\nfi\nexec %s "$@"\n' \
        "$(sq "$case/demo/appgrid/")" "$(sq "$case/started")" "$(sq "$real_mv")" "$(held_stub "$case")" \
        "$(sq "$case/demo/appgrid/")" "$(held_stub "$case/again")" "$(sq "$real_mv")" > "$case/stubs/mv"
      chmod +x "$case/stubs/mv" ;;
    rename)  # the third missing folder's rename into place waits
      printf '#!/bin/sh\n[ "$1 $4" != %s ] || {\n%s\n}\nexec %s "$@"\n' \
        "$(sq "-T $case/demo/design-loop")" "$(held_stub "$case")" "$(sq "$real_mv")" > "$case/stubs/mv"
      chmod +x "$case/stubs/mv" ;;
    *)
      rm "$case/bin/$held"
      { echo '#!/bin/sh'; held_stub "$case"; } > "$case/bin/$held"
      chmod +x "$case/bin/$held" ;;
  esac
  case $script in
    run-demo.sh-first)  # no demo folders yet
      run="$src/examples/run-demo.sh" ;;
    run-demo.sh)
      cp -R "$work/first/demo" "$case/demo"
      run="$src/examples/run-demo.sh"
      case $held in mv*)  # appgrid's own files edited: each must be the demo's again
        for f in "$case/demo/appgrid"/*; do [ "${f##*/}" = notes.txt ] || echo "edited" >> "$f"; done
      esac ;;
    prepare.sh) run="$src/tools/readers/prepare.sh" ;;
  esac

  # a background job of a script starts with INT ignored: env gives it back
  setsid env --default-signal=INT,TERM,HUP,QUIT PATH="$case/stubs:$PATH" sh "$run" "$case" "$@" > "$case/log" 2>&1 &
  pid=$!
  await "$case/started" || fail "$script: $held never started: $(cat "$case/log")"
  # (looked at once the stub has started, so after setsid: before it, the run may still be in ours)
  [ "$(ps -o pgid= -p "$pid" | tr -d ' ')" = "$pid" ] || fail "$script: not in a process group of its own"
  kill -s "$signal" -- "-$pid" || :
  if [ "$held" = mv-twice ]; then
    # a second signal while the finish puts the files in: ignored, the files all go in
    await "$case/again/started" || fail "$script: the finish's mv never started: $(cat "$case/log")"
    kill -s "$signal" -- "-$pid" || :
    sleep 0.2
    : > "$case/again/go"
  fi
  rc=0
  wait "$pid" 2>/dev/null || rc=$?
  pid=""
  [ "$rc" = "$status" ] || fail "$script, $signal while $held ran: status $rc, not $status: $(cat "$case/log")"
  left=$(ls "$case" | grep '^demo-' || true)
  [ -z "$left" ] || fail "$script, $signal: left in the build folder: $left"
  [ -z "$(ls -A "$case/demo" | grep '^\.make-demo-scratch\.')" ] || fail "$script, $signal: its scratch folder is left"

  case $script in
    prepare.sh)
      # nothing, or with its renames held the folders that went in before, said in its last line
      case $held in
        rename) made=$(printf 'convert\nsurfmesh') ;;
        *) made="" ;;
      esac
      [ "$(ls -A "$case/demo")" = "$made" ] || fail "prepare.sh, $signal: made $(ls -A "$case/demo")"
      case $held in
        build) line="make readers stopped: while the programs were built; the demo's folders in $case/demo are as they were" ;;
        rename) line="make readers stopped: while the missing folders went in; not made: $case/demo/design-loop, $case/demo/hydrosum" ;;
        *) line="make readers stopped: before the demo's missing folders were made; the demo's folders in $case/demo are as they were" ;;
      esac
      [ "$(tail -n 1 "$case/log")" = "$line" ] || fail "prepare.sh, $signal while $held ran: its last line not \"$line\": $(cat "$case/log")" ;;
    run-demo.sh)
      # gridedit and hydrosum were finished before appgrid was held; appgrid is as it was, or has
      # the demo's files all in place (the same as the first run's)
      diff -r "$work/first/demo" "$case/demo" || fail "run-demo.sh, $signal: the demo's folders changed"
      [ "$(grep -c '^make demo' "$case/log")" = 1 ] || fail "run-demo.sh, $signal while $held ran: not one last line: $(cat "$case/log")"
      case $held in
        build) line="make demo stopped: while the programs were built; the demo's folders in $case/demo are as they were" ;;
        late-build)
          line="make demo stopped: while the programs were built; the demo's folders in $case/demo are as they were"
          # (printed after the last line, the last would be it)
          grep -qx "the build's late line" "$case/log" ||
            fail "run-demo.sh, $signal while $held ran: no line of the build's late process: $(cat "$case/log")" ;;
        mv*) line="make demo stopped: the appgrid demo ended, its files put in $case/demo/appgrid" ;;
        *) line="make demo stopped: $case/demo/appgrid as it was before" ;;
      esac
      [ "$(tail -n 1 "$case/log")" = "$line" ] || fail "run-demo.sh, $signal while $held ran: its last line not \"$line\": $(cat "$case/log")" ;;
    run-demo.sh-first)
      [ "$(ls -A "$case/demo")" = "$(printf 'gridedit\nhydrosum')" ] || fail "$script, $signal: made $(ls -A "$case/demo")"
      diff -r -x notes.txt "$work/first/demo/gridedit" "$case/demo/gridedit" || fail "$script, $signal: gridedit/ is not the demo's"
      [ "$(tail -n 1 "$case/log")" = "make demo stopped: $case/demo/appgrid not made" ] ||
        fail "$script, $signal while $held ran: its last line not on appgrid's folder: $(cat "$case/log")" ;;
  esac
done <<'TABLE'
prepare.sh     gridedit  INT   130
prepare.sh     hydrosum  TERM  143
prepare.sh     surfmesh  HUP   129
prepare.sh     build     TERM  143
prepare.sh     rename    INT   130
run-demo.sh    appgrid   INT   130
run-demo.sh    appgrid   TERM  143
run-demo.sh    appgrid   HUP   129
run-demo.sh    mv        INT   130
run-demo.sh    mv-twice  INT   130
run-demo.sh    build     INT   130
run-demo.sh    appgrid   QUIT  131
run-demo.sh    late-build  TERM  143
run-demo.sh    late-build  HUP   129
run-demo.sh-first  appgrid  INT  130
TABLE

# make demo through the Makefile (a copy of it and of the scripts, whose
# build folder b is a case's, its build a cmake stub on PATH) stopped while
# appgrid is held: the script's last line, then make's own, which names the
# signal, and make's status: that of the signal, but for QUIT, after which
# GNU make ends with status 1
mkdir -p "$work/tree" "$work/make-stubs"
cp -R "$src/Makefile" "$src/tools" "$src/examples" "$work/tree/"
printf '#!/bin/sh\nexit 0\n' > "$work/make-stubs/cmake"
chmod +x "$work/make-stubs/cmake"
# signal  make's line ends  status
while read -r signal word status; do
  case=$work/make-$signal
  mkdir -p "$case"
  { echo '#!/bin/sh'; held_stub "$case"; } | stub_bin appgrid
  cp -R "$work/first/demo" "$case/demo"
  : > "$case/CMakeCache.txt"
  rm -f "$work/tree/b"
  ln -s "$case" "$work/tree/b"
  setsid env --default-signal=INT,TERM,HUP,QUIT -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$work/make-stubs:$PATH" \
    make -s -C "$work/tree" demo BUILD=b CMAKE=cmake JOBS=1 SANITIZE= > "$case/log" 2>&1 &
  pid=$!
  await "$case/started" || fail "make demo: appgrid never started: $(cat "$case/log")"
  kill -s "$signal" -- "-$pid"
  rc=0
  wait "$pid" 2>/dev/null || rc=$?
  pid=""
  [ "$rc" = "$status" ] || fail "make demo, $signal: make's status $rc, not $status: $(cat "$case/log")"
  # shellcheck disable=SC2254   # the line of the Makefile any number
  case $(tail -n 2 "$case/log") in
    "make demo stopped: b/demo/appgrid as it was before
make: *** [Makefile:"[0-9]*": demo] $word") ;;
    *) fail "make demo, $signal: not its last line, then make's ending \"$word\": $(cat "$case/log")" ;;
  esac
  diff -r "$work/first/demo" "$case/demo" || fail "make demo, $signal: the demo's folders changed"
done <<'TABLE'
INT   Interrupt   130
TERM  Terminated  143
HUP   Hangup      129
QUIT  Quit        1
TABLE
echo "make demo and make readers' preparation stopped by INT, TERM, HUP and QUIT: no scratch folder left, nothing lost"
