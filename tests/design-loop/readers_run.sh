#!/bin/sh
# make readers as a whole, in a copy of the scripts (the Makefile, tools/,
# examples/) whose checks are stubs and whose packages count as installed
# (a dpkg stub), over a build folder of the demo's outputs with the user's
# work in its design loop. Through the Makefile: the demo not run for the
# folders that are there, the design loop left as the user left it, the
# checks run under make demo's lock with TMPDIR in the run's scratch
# folder, which goes at the end. Stopped by INT, TERM, HUP or QUIT during
# its checks: its own last line, the status of the signal, nothing left in
# the folders or in TMPDIR. Killed outright during its checks: what it
# leaves is its scratch folder alone, which the next make demo removes
# without a word, as it ends a run over the user's files.
# Usage: readers_run.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work/tree" "$work/stubs" "$work/tmp"
pid=""      # the run in the background
trap 'if [ -n "$pid" ]; then kill -s KILL -- "-$pid" 2>/dev/null || :; fi' EXIT
cp -R "$src/Makefile" "$src/tools" "$src/examples" "$work/tree/"
rm "$work/tree/tools/readers"/check_*
printf '#!/bin/sh\nexit 0\n' > "$work/stubs/dpkg"
printf '#!/bin/sh\n[ "$1" = --build ]\n' > "$work/stubs/cmake"
chmod +x "$work/stubs/dpkg" "$work/stubs/cmake"
build=$work/tree/build
demo=$build/demo
mkdir -p "$build"
ln -s "$bin" "$build/bin"
: > "$build/CMakeCache.txt"
sh "$src/examples/run-demo.sh" "$build" > "$work/first.log"
loop=$demo/design-loop
echo "my notes" > "$loop/notes.txt"
echo "edited" >> "$loop/gridplot.answers"
cp -R "$demo" "$work/before"
# a run's leftovers, outside the demo's folders: none
no_scratch() {
  [ -z "$(ls -A "$demo" | grep '^\.make-demo-scratch\.')" ] || fail "$1: its scratch folder is left: $(ls -A "$demo")"
  [ -z "$(ls -A "$work/tmp")" ] || fail "$1: left in TMPDIR: $(ls -A "$work/tmp")"
}

# through the Makefile: a check that says where it ran, whether the lock was
# held, and where its TMPDIR was
printf '#!/bin/sh\nflock -n "$1" true && lock=free || lock=held\nprintf "%%s\\n" "checked $1 $2, the lock $lock, TMPDIR ${TMPDIR#"$1"/}" > %s\n' \
  "$(sq "$work/checked")" > "$work/tree/tools/readers/check_stub.sh"
rc=0
(cd "$work/tree" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$work/stubs:$PATH" TMPDIR="$work/tmp" \
  make -s readers BUILD=build CMAKE=cmake JOBS=1 > "$work/make.log" 2>&1) || rc=$?
[ "$rc" = 0 ] || fail "make readers: status $rc: $(cat "$work/make.log")"
case $(cat "$work/checked") in
  "checked $demo build, the lock held, TMPDIR .make-demo-scratch."??????) ;;
  *) fail "make readers: its check $(cat "$work/checked")" ;;
esac
diff -r "$work/before" "$demo" || fail "make readers changed the demo's folders"
! grep -q 'design loop in' "$work/make.log" || fail "make readers ran the demo: $(cat "$work/make.log")"
no_scratch "make readers"

# stopped in its checks: a check held in a stub
{ echo '#!/bin/sh'; held_stub "$work"; } > "$work/tree/tools/readers/check_stub.sh"
last="make readers stopped: while the demo's files were checked (the lines above); nothing in build/demo was written but design-loop/junction.png, put in whole or not at all"
# signal  status
while read -r signal status; do
  rm -f "$work/started" "$work/go"
  (cd "$work/tree" && setsid env --default-signal=INT,TERM,HUP,QUIT PATH="$work/stubs:$PATH" TMPDIR="$work/tmp" \
    sh tools/readers/run.sh build > "$work/run.log" 2>&1) &
  pid=$!
  await "$work/started" || fail "$signal: the check never started: $(cat "$work/run.log")"
  if [ "$signal" = KILL ]; then
    kill -s KILL -- "-$pid"
  else
    kill -s "$signal" -- "-$pid"
  fi
  rc=0
  wait "$pid" || rc=$?
  pid=""
  [ "$rc" = "$status" ] || fail "$signal in its checks: status $rc, not $status: $(cat "$work/run.log")"
  if [ "$signal" = KILL ]; then
    # its scratch folder alone, which the next make demo removes without a word
    [ "$(ls -A "$demo" | grep -c '^\.make-demo-scratch\.')" = 1 ] || fail "KILL in its checks: left $(ls -A "$demo")"
    sh "$src/examples/run-demo.sh" "$build" > "$work/out.log" 2> "$work/err.log" || fail "make demo after make readers killed: $(cat "$work/err.log")"
    [ ! -s "$work/err.log" ] || fail "make demo after make readers killed: said $(cat "$work/err.log")"
    [ "$(grep '^kept' "$work/out.log")" = "kept in $loop, not written by the demo: notes.txt" ] ||
      fail "make demo after make readers killed: $(cat "$work/out.log")"
    cp "$work/before/design-loop/gridplot.answers" "$loop/"   # the user's edit, which the demo rewrote
  else
    [ "$(tail -n 1 "$work/run.log")" = "$last" ] || fail "$signal in its checks: its last line: $(cat "$work/run.log")"
  fi
  diff -r "$work/before" "$demo" || fail "$signal in its checks: the demo's folders changed"
  no_scratch "$signal in its checks"
done <<'TABLE'
INT   130
TERM  143
HUP   129
QUIT  131
KILL  137
TABLE
# the OpenCASCADE reader of check_iges.sh, built (a g++ stub that records
# where) in a folder made new in TMPDIR for each run, removed after it
mkdir -p "$work/tmp2"
printf '#!/bin/sh\nprev=""; for a; do [ "$prev" != -o ] || out=$a; prev=$a; done\necho "$out" >> %s\nprintf "#!/bin/sh\\n" > "$out"\nchmod +x "$out"\n' \
  "$(sq "$work/built")" > "$work/stubs/g++"
chmod +x "$work/stubs/g++"
for run in first second; do
  PATH="$work/stubs:$PATH" TMPDIR="$work/tmp2" sh "$src/tools/readers/check_iges.sh" "$demo" "$build" > "$work/iges.log" 2>&1 ||
    fail "check_iges.sh ($run run): $(cat "$work/iges.log")"
  [ -z "$(ls -A "$work/tmp2")" ] || fail "check_iges.sh ($run run): left in TMPDIR: $(ls -A "$work/tmp2")"
done
[ "$(awk 'END { print NR }' "$work/built")" = 2 ] || fail "check_iges.sh: its reader built $(cat "$work/built")"
while read -r built; do
  case $built in "$work/tmp2/tmp."*/iges_reader) ;; *) fail "check_iges.sh: its reader built at $built" ;; esac
done < "$work/built"
[ "$(sort -u "$work/built" | awk 'END { print NR }')" = 2 ] || fail "check_iges.sh: both runs built in one folder: $(cat "$work/built")"

echo "make readers: the checks under the lock, the user's design loop kept; stopped or killed in its checks, nothing left behind"
