#!/bin/sh
# make demo (run-demo.sh) with something going wrong under it, over the
# folders of a first run that the user has added to (notes, a file named -n
# beside one named \c, a file in hydrosum/): a program of the demo that
# fails, with nothing on its output or with its reason there (shown, since
# its transcript goes with the scratch folder); a cp that fails; a mv that
# fails part way while a demo's files go into place; a folder that appears
# where the demo's goes in; a subfolder both the demo and the user write
# in, a folder of the user's where the demo writes a file and a file where
# it writes a folder; a demo folder that is a symbolic link or a file; a
# build folder whose demo/ is a link to nothing, a build that fails. In
# every run a mv first on PATH records what it is given: the user's files
# are never among it, and stay where they were (the same inode) as the user
# left them. Each fault is said, the run's last line begins "make demo", and
# its status says it. Last, the closing text's commands for work by hand,
# run twice over a build folder whose name needs quoting.
# Usage: demo_faults.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work/spy"
real_mv=$(command -v mv)
case=$work/case
demo=$case/demo
mine="gridedit/notes.txt gridedit/-n gridedit/\\c hydrosum/fort.21"   # the user's files
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >> %s\nexec %s "$@"\n' "$(sq "$work/mv.log")" "$(sq "$real_mv")" > "$work/spy/mv"
chmod +x "$work/spy/mv"

mkdir -p "$case"
ln -s "$bin" "$case/bin"
sh "$src/examples/run-demo.sh" "$case" > "$work/first.log"
mv "$demo" "$work/first"

start() {  # start: the first run's folders, the user's files added, a copy of them kept as before/
  rm -rf "$demo" "$work/before" "$work/stubs" "$work/mv.log"
  cp -R "$work/first" "$demo"
  echo "my notes" > "$demo/gridedit/notes.txt"
  echo "a dash" > "$demo/gridedit/-n"
  echo "a backslash" > "$demo/gridedit/\\c"
  echo "mine" > "$demo/hydrosum/fort.21"
  cp -R "$demo" "$work/before"
  for f in $mine; do ls -i "$demo/$f"; done > "$work/inodes"
  mkdir "$work/stubs"
}
run() {  # run [stubs [examples]]: run-demo.sh on the case, the mv spy (or the stubs given) first on PATH; rc, out.log, err.log
  rc=0
  PATH=${1:-$work/spy}:$PATH sh "${2:-$src/examples}/run-demo.sh" "$case" > "$work/out.log" 2> "$work/err.log" || rc=$?
}
expect() {  # expect <what> <status> <line>...: the run's status and its lines on stderr
  what=$1
  [ "$rc" = "$2" ] || fail "$what: status $rc, not $2: $(cat "$work/err.log")"
  shift 2
  if [ "$#" = 0 ]; then : > "$work/err.expected"; else printf '%s\n' "$@" > "$work/err.expected"; fi
  diff "$work/err.expected" "$work/err.log" || fail "$what: stderr differs (< expected, > printed)"
}
untouched() {  # untouched <what>: the user's files not given to mv, where they were, as they were; no scratch folder left
  if [ -f "$work/mv.log" ]; then
    for f in $mine; do grep -qxF "$demo/$f" "$work/mv.log" && fail "$1: $f given to mv"; done
  fi
  for f in $mine; do ls -i "$demo/$f"; done | diff "$work/inodes" - || fail "$1: the user's files are not those of before (inodes)"
  for f in $mine; do cmp -s "$work/before/$f" "$demo/$f" || fail "$1: $f changed"; done
  [ "$(ls -A "$case")" = "$(printf 'bin\ndemo')" ] || fail "$1: left in the build folder: $(ls -A "$case")"
  for f in "$demo"/.make-demo-scratch.*; do [ ! -e "$f" ] || fail "$1: its scratch folder is left"; done
}
same() {  # same <what>: the case's folders as before/
  untouched "$1"
  diff -r "$work/before" "$demo" || fail "$1: the folders differ from what they were"
}

# A program of the demo that fails: the demo stops at it with one line naming
# it and its status, and its folder is as it was (the folders done before it
# are the demo's again, the user's files in them kept).
# program  its folder   its run  lines (|) before the folder's own
while read -r program folder when lines; do
  start
  # the stub fails in its folder's demo, on its first run there or (second) once transcript-1.txt is written
  printf '#!/bin/sh\ncase $PWD in */%s) if [ %s = first ] || [ -s transcript-1.txt ]; then exit 3; fi ;; esac\nexec %s "$@"\n' \
    "$folder" "$when" "$(sq "$bin/$program")" | stub_bin "$program"
  run
  set -f
  IFS='|'
  # shellcheck disable=SC2086
  set -- $lines
  unset IFS
  set +f
  expect "$program failing in $folder" 3 "$@" "the $folder demo failed (status 3)" "make demo failed: $demo/$folder as it was before"
  same "$program failing in $folder"
  real_bin
done <<'TABLE'
gridedit  gridedit     first    gridedit < examples/gridedit/keel.answers ended with status 3, nothing on its output
hydrosum  hydrosum     second   hydrosum < examples/hydrosum/deck.txt ended with status 3, nothing on its output
keelcut   intersect    first    keelcut < examples/intersect/keelcut.answers ended with status 3, nothing on its output
meshdump  convert      first    meshdump < examples/convert/meshdump.answers ended with status 3, nothing on its output
runplan   design-loop  first    runplan < examples/design-loop/runplan.answers ended with status 3, nothing on its output
TABLE

# A demo that fails for real, in a copy of the examples whose file a row
# edits (a line made the text given, _ standing for a blank, or the file cut
# to its first 2000 bytes), and the lines above the demo's two, after the
# run's status:
# - a program that fails (program rows): appgrid given a keel network name
#   mistyped, surfmesh an IGES file cut short (each says why on its standard
#   output), surfmesh given the IGES file's name mistyped (the text layer
#   says why on standard error, then takes every later answer as a name
#   asked again, one line each, up to the end of the answers). Its line
#   comes with the last lines of its output (the reason given, its last) and
#   the first and the last line of its standard error; no line names a
#   transcript (the design loop's folder holds the first run's).
# - a step that fails (step rows): an output renamed in a file of answers,
#   so that the check of what the step made finds no file (appgrid's
#   keel-trimmed.net, gridplot's boat.plt); a check of the design loop that
#   fails (surfmesh's lower quarter scaled by 1.001 in x, so that the
#   quarters no longer meet): the reason (a pattern) alone.
# The folder is as it was.
# kind     folder       file              edit               status  the reason
while read -r kind folder file edit status reason; do
  start
  rm -rf "$work/examples"
  cp -R "$src/examples" "$work/examples"
  edited=$work/examples/$folder/$file
  case $edit in
    cut) head -c 2000 "$src/examples/$folder/$file" > "$edited" ;;
    *) awk -v n="${edit%%=*}" -v t="${edit#*=}" 'NR == n { $0 = t; gsub(/_/, " ") } { print }' "$src/examples/$folder/$file" > "$edited" ;;
  esac
  what="$folder: $file made $edit"
  ! cmp -s "$src/examples/$folder/$file" "$edited" || fail "$what: the test's edit missed"
  run "$work/spy" "$work/examples"
  [ "$rc" = "$status" ] || fail "$what: status $rc, not $status: $(cat "$work/err.log")"
  case $kind in
    program)
      program=${file%.*}
      [ "$program" != bulb ] || program=surfmesh
      # the line, the last 5 lines of the program's output, its standard error, the demo's lines
      printf '%s\n' "$program < examples/$folder/$program.answers ended with status 1; the end of its output:" > "$work/err.expected"
      [ "$reason" = - ] || printf '%s\n' "   $reason" >> "$work/err.expected"
      if [ "$file" = surfmesh.answers ]; then
        # line 2 names no file: it and every answer after it (each a name asked again), then the end
        lines=$(awk 'END { print NR }' "$edited")
        printf '%s\n' "the first and the last of the $lines lines on its standard error:" \
          "  surfmesh: cannot open (No such file or directory), file 'bulb2.igs' (answers line 2)" \
          "  surfmesh: end of file, file 'standard input' (unit 5, record $((lines + 1)))" >> "$work/err.expected"
      fi
      printf '%s\n' "the $folder demo failed (status 1)" "make demo failed: $demo/$folder as it was before" >> "$work/err.expected"
      if [ "$reason" = - ]; then sed -n '1p;7,$p' "$work/err.log"; else sed -n '1p;6,$p' "$work/err.log"; fi |
        diff "$work/err.expected" - || fail "$what: stderr otherwise (< expected, > printed): $(cat "$work/err.log")"
      [ "$(sed -n '2,6p' "$work/err.log" | grep -c '^  ')" = 5 ] || fail "$what: not the last lines of its output: $(cat "$work/err.log")"
      ! grep -q transcript "$work/err.log" || fail "$what: a transcript named: $(cat "$work/err.log")" ;;
    step)
      # shellcheck disable=SC2254
      case $(sed -n 1p "$work/err.log") in $reason) ;; *) fail "$what: the reason not said first: $(cat "$work/err.log")" ;; esac
      printf '%s\n' "the $folder demo failed (status $status)" "make demo failed: $demo/$folder as it was before" > "$work/err.expected"
      sed 1d "$work/err.log" | diff "$work/err.expected" - || fail "$what: stderr otherwise (< expected, > printed)" ;;
  esac
  same "$what"
done <<'TABLE'
program  design-loop  appgrid.answers   2=keell.net        1  error ... file "keell.net" does not exist
program  design-loop  bulb.igs          cut                1  error reading file
program  design-loop  surfmesh.answers  2=bulb2.igs        1  -
step     appgrid      appgrid.answers   8=keel-trim2.net   1  appgrid < examples/appgrid/appgrid.answers: keel-trimmed.net has 0 networks (no such file), not 1 (9 x 8)
step     convert      gridplot.answers  2=boat2.plt        1  gridplot < examples/convert/gridplot.answers: boat.plt has 0 zones (no such file), not 3 (9 x 5, 17 x 9, 7 x 13)
step     design-loop  surfmesh.answers  19=1.001_1_1       1  check:*the*quarters*meet*(FAILED)
TABLE

# a cp that fails (a full disk) while the appgrid demo copies its inputs: that
# demo stops, its folder as it was
start
printf '#!/bin/sh\nfor a; do case $a in */appgrid/keelcut.out) echo "cp: error writing: No space left on device" >&2; exit 1 ;; esac; done\nexec %s "$@"\n' \
  "$(sq "$(command -v cp)")" > "$work/stubs/cp"
chmod +x "$work/stubs/cp"
cp "$work/spy/mv" "$work/stubs/mv"
run "$work/stubs"
expect "a cp that fails" 1 "cp: error writing: No space left on device" "the appgrid demo failed (status 1)" \
  "make demo failed: $demo/appgrid as it was before"
same "a cp that fails"

# a folder that appears where the appgrid demo's folder, missing, goes in,
# between the look and the rename: merged into it (the rename never puts
# the demo's folder inside it), its file kept and named
start
rm -rf "$demo/appgrid" "$work/before/appgrid"
printf '#!/bin/sh\nif [ "$1" = -T ] && [ "$4" = %s ]; then mkdir "$4" && echo mine > "$4/mine.txt"; fi\nexec %s "$@"\n' \
  "$(sq "$demo/appgrid")" "$(sq "$real_mv")" > "$work/stubs/mv"
chmod +x "$work/stubs/mv"
run "$work/stubs"
what="a folder that appears where the demo's goes in"
expect "$what" 0
grep -qxF "kept in $demo/appgrid, not written by the demo: mine.txt" "$work/out.log" || fail "$what: the user's file not named"
[ "$(cat "$demo/appgrid/mine.txt")" = mine ] || fail "$what: the user's file lost"
rm "$demo/appgrid/mine.txt"
diff -r "$work/first/appgrid" "$demo/appgrid" || fail "$what: not the demo's files alone, besides the user's"
untouched "$what"

# names of the user's shaped like the run's own, in the build folder and in
# its demo/ (those of its lock and scratch folders, and of older versions'):
# a link to a file of the user's elsewhere, one to nothing, a FIFO, files
# and folders, a copy of a scratch folder that a killed run left, its mark
# the link to where it was, and a link to that killed run's scratch folder,
# whose mark is seen through it. The run ends well, the killed run's folder
# removed, and every one of the user's is as it was: nothing removed,
# replaced or written through.
echo "precious" > "$work/precious.txt"
start
mkdir -p "$work/mine.before/demo" "$work/mine.before/build" "$demo/.make-demo-scratch.killed"
echo "the demo's" > "$demo/.make-demo-scratch.killed/keel-trimmed.net"
ln -s "$demo/.make-demo-scratch.killed" "$work/mine.before/demo/.make-demo-scratch.000"
ln -s "$work/precious.txt" "$work/mine.before/demo/.make-demo-lock"
ln -s "$work/nothing.txt" "$work/mine.before/demo/.make-demo-lock.XXXXXX"
echo mine > "$work/mine.before/demo/.make-demo-lock.backup"
mkfifo "$work/mine.before/demo/.make-demo-running"
for d in .make-demo-scratch.backup .make-readers-scratch .make-demo-held.Xy12Ab; do
  mkdir "$work/mine.before/demo/$d"
  echo mine > "$work/mine.before/demo/$d/notes.txt"
done
ln -s "$demo/.make-demo-scratch.killed" "$demo/.make-demo-scratch.killed/.make-demo-own"
cp -R "$demo/.make-demo-scratch.killed" "$work/mine.before/demo/.make-demo-scratch.copied"
for d in demo-scratch.backup demo-held.Ab12Cd; do
  mkdir "$work/mine.before/build/$d"
  echo mine > "$work/mine.before/build/$d/notes.txt"
done
cp -R "$work/mine.before/demo/." "$demo/"
cp -R "$work/mine.before/build/." "$case/"
run
what="the user's names shaped like the run's own"
expect "$what" 0
[ "$(cat "$work/precious.txt")" = precious ] || fail "$what: written through a link: $(cat "$work/precious.txt")"
[ ! -e "$work/nothing.txt" ] && [ ! -L "$work/nothing.txt" ] || fail "$what: made the file a link names"
[ ! -e "$demo/.make-demo-scratch.killed" ] || fail "$what: the killed run's scratch folder is left"
for f in "$work/mine.before/demo"/.??* "$work/mine.before/build"/*; do
  case $f in */demo/*) in=$demo ;; *) in=$case ;; esac
  if [ -p "$f" ]; then
    [ -p "$in/${f##*/}" ] || fail "$what: ${f##*/}, a FIFO, not kept"
  else
    diff -r --no-dereference "$f" "$in/${f##*/}" || fail "$what: ${f##*/} not as the user left it"
  fi
  rm -rf -- "$in/${f##*/}"
done
rm -rf "$work/mine.before"
same "$what"

# CDPATH exported, the scripts and the build folder named by relative paths
# from a folder where CDPATH finds them (as make demo names them): the same
# lines, status and files as without it
start
ln -s "$src" "$work/repo"
for cdpath in unset .; do
  rc=0
  (cd "$work" && if [ "$cdpath" = unset ]; then unset CDPATH; else export CDPATH="$cdpath"; fi &&
    sh repo/examples/run-demo.sh case > "$work/out.$cdpath" 2> "$work/err.$cdpath") || rc=$?
  echo "$rc" >> "$work/out.$cdpath"
  rm -rf "$work/demo.$cdpath"
  cp -R "$demo" "$work/demo.$cdpath"
done
cmp "$work/out.unset" "$work/out.." && cmp "$work/err.unset" "$work/err.." || fail "CDPATH=.: printed otherwise: $(cat "$work/err..")"
[ "$(tail -n 1 "$work/out..")" = 0 ] || fail "CDPATH=.: status $(tail -n 1 "$work/out..")"
diff -r "$work/demo.unset" "$work/demo.." || fail "CDPATH=.: the folders differ from those of a run without it"
rm "$work/repo"
untouched "CDPATH=."

# make demo's own folder a link to nothing, and a build that fails: said in
# a last line, nothing touched
start
ln -s "$work/nowhere" "$case/demo.link"
mv "$demo" "$work/demo.aside"
mv "$case/demo.link" "$demo"
run
expect "a demo folder that is a link to nothing" 1 \
  "make demo failed: $demo is a symbolic link to a folder that does not exist ($work/nowhere)"
[ "$(readlink "$demo")" = "$work/nowhere" ] || fail "the link to nothing changed"
rm "$demo"
mv "$work/demo.aside" "$demo"
rc=0
PATH=$work/spy:$PATH sh "$src/examples/run-demo.sh" "$case" 'echo configured' 'echo built; exit 4' > "$work/out.log" 2> "$work/err.log" || rc=$?
expect "a build that fails" 4 "make demo failed: the programs did not build (status 4); the demo's folders in $demo are as they were"
[ "$(cat "$work/out.log")" = "echo configured
configured
echo built; exit 4
built" ] || fail "a build that fails: printed $(cat "$work/out.log")"
same "a build that fails"

# a mv that fails part way while hydrosum's files go into place (one file
# moved, then an error): the run stops there, said in one line; nothing
# else in the folder is touched
start
mv_stub "$demo/hydrosum/" '  echo "mv: cannot move: Input/output error" >&2
  exit 1' > "$work/stubs/mv"
chmod +x "$work/stubs/mv"
run "$work/stubs"
expect "hydrosum's files put in place part way" 1 "mv: cannot move: Input/output error" \
  "make demo failed: the hydrosum demo's files could not all be put in $demo/hydrosum; nothing else in it was touched"
same "hydrosum's files put in place part way"
grep -q '^hydrosum demo:' "$work/out.log" && ! grep -q '^appgrid demo:' "$work/out.log" ||
  fail "hydrosum's files put in place part way: the run did not stop after hydrosum"

# in convert/, a subfolder that both the demo and the user write in: merged
# name by name, the user's file in it kept, the demo's written again; a
# folder of the user's where the demo writes a file (boat.plt), a file of the
# user's where it writes a folder (extra): left as they are, named in one
# line, status 1; the user's files elsewhere named in the kept lines
start
echo "mine" > "$work/mine.txt"
mkdir -p "$demo/convert/plots"
cp "$work/mine.txt" "$demo/convert/plots/mine.txt"
echo "edited by the user" > "$demo/convert/plots/demo.txt"
rm "$demo/convert/boat.plt"
mkdir "$demo/convert/boat.plt"
cp "$work/mine.txt" "$demo/convert/boat.plt/mine.txt"
cp "$work/mine.txt" "$demo/convert/extra"
printf '#!/bin/sh\nmkdir -p plots extra && echo "written by the demo" > plots/demo.txt && echo "the demo'"'"'s" > extra/x.txt\nexec %s "$@"\n' \
  "$(sq "$bin/gridplot")" | stub_bin gridplot
run
what="a subfolder both write in, a folder against a file"
expect "$what" 1 \
  "make demo: left as they are in $demo/convert, a folder where the demo wrote a file or a file where it wrote a folder: boat.plt, extra" \
  "make demo ended with status 1: see the lines above on $demo/convert"
untouched "$what"
cmp -s "$work/mine.txt" "$demo/convert/plots/mine.txt" || fail "$what: the user's file in the subfolder lost"
[ "$(cat "$demo/convert/plots/demo.txt")" = "written by the demo" ] || fail "$what: the demo's file in the subfolder not written again"
[ "$(ls -A "$demo/convert/boat.plt")" = mine.txt ] && cmp -s "$work/mine.txt" "$demo/convert/boat.plt/mine.txt" ||
  fail "$what: the user's folder boat.plt changed"
cmp -s "$work/mine.txt" "$demo/convert/extra" || fail "$what: the user's file extra changed"
cmp -s "$work/first/convert/boat.net" "$demo/convert/boat.net" || fail "$what: the demo's boat.net not put in place"
printf '%s\n' "kept in $demo/gridedit, not written by the demo: -n, \\c, notes.txt" \
  "kept in $demo/hydrosum, not written by the demo: fort.21" \
  "kept in $demo/convert, not written by the demo: plots/mine.txt" > "$work/kept.expected"
grep '^kept' "$work/out.log" | diff "$work/kept.expected" - || fail "$what: the kept lines differ (< expected, > printed)"
grep -q '^design loop in ' "$work/out.log" || fail "$what: the demos after convert did not run"
real_bin

# a demo folder that is a symbolic link, and one that is a file: each left as
# it is, said in one line, its demo not run; the others run
start
rm -rf "$demo/convert" "$demo/intersect" "$work/before/convert" "$work/before/intersect"
mkdir "$work/mine"
echo "my own convert work" > "$work/mine/boat.plt"
ln -s "$work/mine" "$demo/convert"
echo "my intersect notes" > "$demo/intersect"
cp -R "$work/mine" "$work/mine.before"
run
expect "a link and a file for demo folders" 1 \
  "make demo: $demo/intersect is not a folder, left as it is; its demo is not run" \
  "make demo: $demo/convert is a symbolic link, left as it is; its demo is not run" \
  "make demo ended with status 1: see the lines above on $demo/intersect, $demo/convert"
[ "$(readlink "$demo/convert")" = "$work/mine" ] || fail "the link for convert/ is not kept"
diff -r "$work/mine.before" "$work/mine" || fail "the link's folder changed"
[ "$(cat "$demo/intersect")" = "my intersect notes" ] || fail "the file for intersect/ changed"
grep -q '^intersect demo:\|^converters demo:' "$work/out.log" && fail "a demo ran in a folder left out"
grep -q '^design loop in ' "$work/out.log" || fail "the demos after the folders left out did not run"
rm "$demo/convert" "$demo/intersect"
same "a link and a file for demo folders"

# surfmesh's read-back of its reduced IGES file meshing otherwise (a stub
# that changes the digits of one point of cutbulb128.net, the file's shape
# kept): the surfmesh demo fails, saying so
start
printf '#!/bin/sh\n%s "$@" || exit\ncase $PWD in */surfmesh) [ ! -f cutbulb128.net ] || sed -i "2y/0123456789/1234567890/" cutbulb128.net ;; esac\n' \
  "$(sq "$bin/surfmesh")" | stub_bin surfmesh
run
expect "the read-back meshing otherwise" 1 \
  "surfmesh < examples/surfmesh/cutbulb.answers: cutbulb128.net has 1 line unlike surfaces.net, not 0" "the surfmesh demo failed (status 1)" \
  "make demo failed: $demo/surfmesh as it was before"
same "the read-back meshing otherwise"
real_bin

# the run's output read through a pipe that its reader closes after the
# design loop's last line (a mv first on PATH puts the design loop's files
# in once the reader has gone): the closing text meets the closed pipe, and
# the run still ends with its own last line on standard error
start
printf '#!/bin/sh\nfor a; do last=$a; done\nif [ "$last" = %s ]; then\n  i=0; while [ ! -f %s ] && [ "$i" -lt 600 ]; do sleep 0.1; i=$((i + 1)); done\nfi\nexec %s "$@"\n' \
  "$(sq "$demo/design-loop/")" "$(sq "$work/reader-gone")" "$(sq "$real_mv")" > "$work/stubs/mv"
chmod +x "$work/stubs/mv"
rm -f "$work/reader-gone"
{ rc=0; PATH="$work/stubs:$PATH" sh "$src/examples/run-demo.sh" "$case" 2> "$work/err.log" || rc=$?; echo "$rc" > "$work/rc"; } |
  { while IFS= read -r line; do case $line in "   hydrosum: the force-moment files"*) break ;; esac; done; : > "$work/reader-gone"; }
rc=$(cat "$work/rc")
expect "a closed pipe after the last demo" 141 "make demo failed (status 141): the design-loop demo ended, its files put in $demo/design-loop"
same "a closed pipe after the last demo"

# every figure of a demo's summary read on a line of its own, never inside an echo or a printf
! grep -n '^[^#]*\(echo\|printf\)[^#]*\$(' "$src"/examples/*/demo.sh "$src"/examples/demo-program.sh ||
  fail "a figure read inside an echo or a printf (above), where a failure to read it goes unseen"

# the closing text's commands for hand work, for a build folder whose name
# needs quoting, run twice: the same copy of the design loop each time (not
# one inside the other), the programs first on PATH
odd=$work/"it's \"my\" \$build"
mkdir -p "$odd" "$work/home"
ln -s "$bin" "$odd/bin"
sh "$src/examples/run-demo.sh" "$odd" > "$work/odd.log"
[ "$(ls -A "$odd")" = "$(printf 'bin\ndemo')" ] && [ -z "$(ls -A "$odd/demo" | grep '^\.')" ] ||
  fail "a build folder whose name needs quoting: left $(ls -A "$odd" "$odd/demo")"
printf '%s\n' "                 mkdir -p ~/design-loop && cp -R $(sq "$odd/demo/design-loop")/. ~/design-loop/" \
  "                 cd ~/design-loop && export PATH=$(sq "$odd/bin"):\"\$PATH\"" > "$work/commands.expected"
sed -n '/^  by hand:/{n;p;n;p;}' "$work/odd.log" | diff "$work/commands.expected" - ||
  fail "the commands for hand work differ (< expected, > printed)"
for time in first second; do
  found=$(HOME=$work/home sh -c "$(cat "$work/commands.expected"); command -v surfmesh") ||
    fail "the commands for hand work, run a $time time, failed"
  [ "$found" = "$odd/bin/surfmesh" ] || fail "the commands for hand work, run a $time time: surfmesh is $found"
  diff -r "$odd/demo/design-loop" "$work/home/design-loop" || fail "the copy for hand work, made a $time time, differs"
done
echo "make demo with its programs, its moves and its folders failing: the user's files never moved, each fault said in one line"
