#!/bin/sh
# make readers as a whole, in a copy of the scripts (the Makefile, tools/,
# examples/) whose checks are stubs and whose packages count as installed
# (a dpkg stub), over a build folder of the demo's outputs with the user's
# work in its design loop; the copy's folder's name needs quoting. Through
# the Makefile: the programs built first (a cmake stub records it), the
# demo not run for the folders that are there, the design loop left as the
# user left it, every check run under make demo's lock, given the run's
# scratch folder, with a TMPDIR of its own whose name needs no quoting,
# made in the TMPDIR given (/tmp where that name needs quoting); a check
# that fails, a shell or a Python one, fails make readers, the others run
# all the same. Stopped by INT, TERM, HUP or QUIT during its checks: its
# own last line, the status of the signal, nothing left in the folders or
# in TMPDIR. Killed outright during its checks: what it leaves is its
# scratch folder and its TMPDIR, which the next make demo removes without
# a word, as it ends a run over the user's files.
# Usage: readers_run.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work/tree" "$work/stubs" "$work/tmp"
plain=$(mktemp -d /tmp/readers-run.XXXXXX)   # a TMPDIR whose name needs no quoting
pid=""      # the run in the background
trap 'rm -rf "$plain"; if [ -n "$pid" ]; then kill -s KILL -- "-$pid" 2>/dev/null || :; fi' EXIT
cp -R "$src/Makefile" "$src/tools" "$src/examples" "$work/tree/"
rm "$work/tree/tools/readers"/check_*
printf '#!/bin/sh\nexit 0\n' > "$work/stubs/dpkg"
printf '#!/bin/sh\nprintf "%%s\\n" "cmake $*" >> %s\n' "$(sq "$work/events")" > "$work/stubs/cmake"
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
  [ -z "$(ls -A "$work/tmp")" ] && [ -z "$(ls -A "$plain")" ] || fail "$1: left in TMPDIR: $(ls -A "$work/tmp" "$plain")"
}

# through the Makefile: two checks, a shell one that says what it was given (its scratch
# folder relative to the demo's), whether the lock was held and its TMPDIR, and a Python one;
# the one FAILING names fails
cat > "$work/tree/tools/readers/check_a.sh" <<'STUB'
#!/bin/sh
flock -n "$1" true && lock=free || lock=held
[ -d "$3" ] && [ -d "$TMPDIR" ] && [ -w "$TMPDIR" ] && made=made || made="not made"
printf '%s\n' "check_a.sh $1 $2 ${3#"$1"/}, the lock $lock, folders $made, TMPDIR $TMPDIR" >> "$EVENTS"
[ "$FAILING" != sh ]
STUB
cat > "$work/tree/tools/readers/check_b.py" <<'STUB'
import os, sys
with open(os.environ["EVENTS"], "a") as f:
    f.write("check_b.py\n")
sys.exit(os.environ["FAILING"] == "py")
STUB
# TMPDIR given  failing  make's status  the checks' TMPDIR
cat > "$work/table" <<TABLE
$work/tmp       -        0              /tmp/make-readers.??????
$plain          sh       2              $plain/make-readers.??????
$plain          py       2              $plain/make-readers.??????
TABLE
failed="make readers failed (status 1): while the demo's files were checked (the lines above); nothing in build/demo was written but design-loop/junction.png, put in whole or not at all"
# (the fields apart by two blanks or more: a folder's name holds one)
sed 's/   */|/g' "$work/table" > "$work/table.split"
while IFS='|' read -r given failing status tmpdir; do
  row="make readers, TMPDIR $given, failing: $failing"
  : > "$work/events"
  rc=0
  (cd "$work/tree" && env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$work/stubs:$PATH" TMPDIR="$given" EVENTS="$work/events" \
    FAILING="$failing" make -s readers BUILD=build CMAKE=cmake JOBS=1 > "$work/make.log" 2>&1) || rc=$?
  [ "$rc" = "$status" ] || fail "$row: status $rc, not $status: $(cat "$work/make.log")"
  [ "$status" = 0 ] || grep -qxF "$failed" "$work/make.log" || fail "$row: its last line not said: $(cat "$work/make.log")"
  # shellcheck disable=SC2254   # the expected TMPDIR a pattern
  { read -r built && read -r checked && read -r python && ! read -r more; } < "$work/events" &&
    case $built in "cmake --build build "*programs*) ;; *) false ;; esac &&
    case $checked in "check_a.sh $demo build .make-demo-scratch."??????", the lock held, folders made, TMPDIR "$tmpdir) ;; *) false ;; esac &&
    [ "$python" = check_b.py ] || fail "$row: not built, then checked in the lock with folders of its own: $(cat "$work/events")"
  [ ! -e "${checked##* }" ] || fail "$row: its TMPDIR is left: ${checked##* }"
  diff -r "$work/before" "$demo" || fail "$row: the demo's folders changed"
  ! grep -q 'design loop in' "$work/make.log" || fail "$row: the demo ran: $(cat "$work/make.log")"
  no_scratch "$row"
done < "$work/table.split"
rm "$work/tree/tools/readers/check_a.sh" "$work/tree/tools/readers/check_b.py"

# stopped in its checks: a check held in a stub
{ echo '#!/bin/sh'; printf 'printf "%%s\\n" "$TMPDIR" > %s\n' "$(sq "$work/tmpdir")"; held_stub "$work"; } > "$work/tree/tools/readers/check_stub.sh"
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
  tmpdir=$(cat "$work/tmpdir")
  if [ "$signal" = KILL ]; then
    # its scratch folder and its TMPDIR alone, which the next make demo removes without a word
    [ "$(ls -A "$demo" | grep -c '^\.make-demo-scratch\.')" = 1 ] || fail "KILL in its checks: left $(ls -A "$demo")"
    [ -d "$tmpdir" ] || fail "KILL in its checks: its TMPDIR $tmpdir is not left for the next run to remove"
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
  [ ! -e "$tmpdir" ] || fail "$signal in its checks: its TMPDIR $tmpdir is left"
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
