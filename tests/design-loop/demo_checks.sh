#!/bin/sh
# make demo (run-demo.sh) over a first run's folders, with a program of the
# demo that ends 0 without making what its step must make: one that writes
# nothing at hydrosum's second run and at the converters' runplan, one that
# writes a junk line into each file of the design loop's last step, and
# meshdump's real run with its Gridgen file cut short afterwards. Each
# fails its demo with status 1 and the check's line naming the step, the
# file and its figure found and expected, just above the demo's two lines;
# the folder is as it was. (The checker's rules are held by demo-figures,
# each step's checks and their stop by demo-steps, each demo alone.) Then a
# program stopped by a full disk (a tmpfs) shows its own reason above those
# lines; and a run again starts at most 130 processes. The last two skip,
# saying why, where unshare and mount, or strace, may not run; the test
# then ends with 77.
# Usage: demo_checks.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
case=$work/case
demo=$case/demo
skipped=""

mkdir -p "$case"
ln -s "$bin" "$case/bin"
sh "$src/examples/run-demo.sh" "$case" > "$work/first.log"
mv "$demo" "$work/first"

start() {  # start: the first run's folders, a copy of them kept as before/
  rm -rf "$demo" "$work/before"
  cp -R "$work/first" "$demo"
  cp -R "$demo" "$work/before"
}
# failed <what> <folder> <line>: the run's status 1 and its lines on standard
# error, the check's line and the demo's two; the folders as before
failed() {
  [ "$rc" = 1 ] || fail "$1: status $rc, not 1: $(cat "$work/err.log")"
  printf '%s\n' "$3" "the $2 demo failed (status 1)" "make demo failed: $demo/$2 as it was before" > "$work/err.expected"
  diff "$work/err.expected" "$work/err.log" || fail "$1: stderr differs (< expected, > printed)"
  for f in "$demo"/.make-demo-scratch.*; do [ ! -e "$f" ] || fail "$1: its scratch folder is left"; done
  diff -r "$work/before" "$demo" || fail "$1: the folders differ from what they were"
}
run() {  # run: run-demo.sh on the case; rc, out.log, err.log
  rc=0
  sh "$src/examples/run-demo.sh" "$case" > "$work/out.log" 2> "$work/err.log" || rc=$?
}

# A stub of a program that ends 0 in that demo's folder and at that step
# (told by its answers on standard input, and for hydrosum's second run by
# the first run's transcript), after writing nothing or a junk line into
# each file given. Writing nothing at hydrosum's second run: the first
# run's tables and zone files are there, its plot tables set aside as
# .old, so ku.plot is missing (matching no .old table).
# program  folder       answers          run     how      the step's files        what the check says it has, not its figure
while read -r program folder answers when how files said; do
  step="$program < examples/$folder/$answers"
  start
  if [ "$when" = first ]; then at='[ ! -s transcript-1.txt ]'; else at='[ -s transcript-1.txt ]'; fi
  {
    printf '#!/bin/sh\ncase $PWD in */%s) if [ /dev/stdin -ef %s ] && %s; then\n' "$folder" "$(sq "$src/examples/$folder/$answers")" "$at"
    if [ "$how" = junk ]; then printf '  for f in %s; do echo "not what %s writes" > "$f"; done\n' "$files" "$program"; fi
    printf '  exit 0\nfi ;; esac\nexec %s "$@"\n' "$(sq "$bin/$program")"
  } | stub_bin "$program"
  run
  failed "$step, $when run, $how" "$folder" "$step: $said"
  real_bin
done <<'TABLE'
hydrosum  hydrosum     deck.txt         second  nothing  -                       ku.plot has 0 rows matching the .old table (no such file), not 5
runplan   convert      runplan.answers  first   nothing  -                       setmat.f has 0 heel groups (no such file), not 3 (yaw groups 1, 2, 2)
runplan   design-loop  runplan.answers  first   junk     setmat.f                setmat.f has 0 heel groups (junk at line 1), not 3 (yaw groups 4, 4, 4)
TABLE

# The real meshdump, then boat.grd cut short by its last line: what is
# left is read as far as it holds (blocks of a line of sizes and x, y and z
# six to a line: 25, 79 and 49 lines).
start
printf '#!/bin/sh\n%s "$@" || exit\ncase $PWD in */convert) if [ /dev/stdin -ef %s ]; then sed -i "\\$d" boat.grd; fi ;; esac\n' \
  "$(sq "$bin/meshdump")" "$(sq "$src/examples/convert/meshdump.answers")" | stub_bin meshdump
run
failed "meshdump, boat.grd cut" convert \
  "meshdump < examples/convert/meshdump.answers: boat.grd has 2 blocks (9 x 5, 17 x 9; cut short after line 152), not 3 (9 x 5, 17 x 9, 7 x 13)"
real_bin

# A full disk at a program's output: the build folder a small tmpfs of its
# own (in a mount namespace of this test), its bin/ a link to the programs;
# gridplot's stub fills it and then runs gridplot, which cannot write
# boat.plt. Its own line, naming the reason, is the last of its standard
# error shown, just above the demo's two lines; the folder is as it was.
cat > "$work/full-disk.sh" <<'EOF'
set -eu
. "$1/common.sh"
bin=$2
src=$3
disk=$4
mount -t tmpfs -o size=8m tmpfs "$disk"
ln -s "$bin" "$disk/bin"
sh "$src/examples/run-demo.sh" "$disk" > "$disk/../first.log"
cp -R "$disk/demo" "$disk/../before"
rm "$disk/bin"
mkdir "$disk/bin"
for p in "$bin"/*; do ln -s "$p" "$disk/bin/"; done
rm "$disk/bin/gridplot"
printf '#!/bin/sh\ndd if=/dev/zero of=%s bs=64k 2> /dev/null || :\nexec %s "$@"\n' "$(sq "$disk/fill")" "$(sq "$bin/gridplot")" > "$disk/bin/gridplot"
chmod +x "$disk/bin/gridplot"
rc=0
sh "$src/examples/run-demo.sh" "$disk" > "$disk/../out.log" 2> "$disk/../err.log" || rc=$?
[ -s "$disk/fill" ] || fail "a full disk: the disk was not filled"
rm "$disk/fill"
[ "$rc" = 1 ] || fail "a full disk: status $rc, not 1: $(cat "$disk/../err.log")"
[ "$(sed -n '$=' "$disk/../err.log")" -gt 3 ] && sed '$d' "$disk/../err.log" | sed '$d' | sed -n '$p' | grep -q '^  gridplot: .*No space left on device' ||
  fail "a full disk: gridplot's own reason not just above the demo's lines: $(cat "$disk/../err.log")"
printf '%s\n' "the convert demo failed (status 1)" "make demo failed: $disk/demo/convert as it was before" > "$disk/../err.expected"
tail -n 2 "$disk/../err.log" | diff "$disk/../err.expected" - || fail "a full disk: the demo's lines differ (< expected, > printed)"
diff -r "$disk/../before" "$disk/demo" || fail "a full disk: the folders differ from what they were"
EOF
mkdir -p "$work/full/disk"
if ! unshare -m sh -c 'mount -t tmpfs -o size=1m tmpfs "$1"' sh "$work/full/disk" 2> "$work/unshare.log"; then
  skipped="$skipped; a full disk: no tmpfs of its own ($(cat "$work/unshare.log"))"
else
  unshare -m sh "$work/full-disk.sh" "${0%/*}" "$bin" "$src" "$work/full/disk"
fi

# The processes that a run again starts, the programs among them
real_bin
start
if ! strace -f -qq -o "$work/strace.log" true 2> "$work/strace.err"; then
  skipped="$skipped; the processes: strace cannot run ($(cat "$work/strace.err"))"
else
  # (LeakSanitizer, in a sanitized build, does not run under ptrace: the count needs no leak check)
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -z -e trace=execve -o "$work/strace.log" sh "$src/examples/run-demo.sh" "$case" > "$work/out.log" 2> "$work/err.log" ||
    fail "a run again under strace failed: $(cat "$work/err.log")"
  started=$(grep -c 'execve(' "$work/strace.log")
  [ "$started" -le 130 ] || fail "a run again started $started processes, more than 130"
  echo "a run again of make demo started $started processes"
fi

echo "make demo with programs that make nothing, junk or a file cut short: the step's check names it; a full disk's reason shown"
if [ -n "$skipped" ]; then
  echo "skipped${skipped#;}"
  exit 77
fi
