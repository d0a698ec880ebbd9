#!/bin/sh
# make demo (run-demo.sh) over a first run's folders, with a program of the
# demo that ends 0 without making what its step must make: at each run of
# each program in each demo, a stub that writes nothing, and one that writes
# one junk line into each file of its step; then the real programs with one
# of their files emptied or cut short afterwards. Each fails its demo with
# status 1 and the check's line naming the step, the file and its figure
# found and expected, just above the demo's two lines; the folder is as it
# was. Then a program stopped by a full disk (a tmpfs) shows its own
# reason above those lines; and a run again starts at most 130 processes.
# The last two skip, saying why, where unshare and mount, or strace, may not
# run; the test then ends with 77.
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

# the files of hydrosum's runs: its tables, and a zone file for ku, each r
# and k run (a00, r01 to r03 at heels 00, 10 and 20) and each polar (a heel's
# tr, and heel 00's t0)
made_by_hydrosum="ku.tab r.tab k.tab rtr.tab ktr.tab ku.plot r.plot k.plot rvpp.plot kvpp.plot ku.zon"
for class in r k; do
  for heel in 00 10 20; do
    for zone in a00 r01 r02 r03 tr; do made_by_hydrosum="$made_by_hydrosum $class$heel$zone.zon"; done
  done
  made_by_hydrosum="$made_by_hydrosum ${class}00t0.zon"
done

# Each program run of each demo by a stub that ends 0 in that demo's folder
# and at that step (told by its answers on standard input, and for
# hydrosum's second run by the first run's transcript), after writing
# nothing or one junk line into each file of the step. The check names the
# first file it reads: not there, or junk at its first line (a table: no
# column header). But the second hydrosum run's nothing: the first run's
# tables and zone files are there, its plot tables set aside as .old, so
# ku.plot is missing (matching no .old table).
# program  folder       answers           run     the first file read: its name, things, figure (_ a blank)  the step's files
while read -r program folder answers when file things figure files; do
  [ "$files" != hydrosum ] || files=$made_by_hydrosum
  things=$(printf '%s' "$things" | tr _ ' ')
  figure=$(printf '%s' "$figure" | tr _ ' ')
  step="$program < examples/$folder/$answers"
  for how in nothing junk; do
    start
    # the stub's step: in its folder, on its answers, at the first run or the second
    if [ "$when" = first ]; then at='[ ! -s transcript-1.txt ]'; else at='[ -s transcript-1.txt ]'; fi
    {
      printf '#!/bin/sh\ncase $PWD in */%s) if [ /dev/stdin -ef %s ] && %s; then\n' "$folder" "$(sq "$src/examples/$folder/$answers")" "$at"
      if [ "$how" = junk ]; then printf '  for f in %s; do echo "not what %s writes" > "$f"; done\n' "$files" "$program"; fi
      printf '  exit 0\nfi ;; esac\nexec %s "$@"\n' "$(sq "$bin/$program")"
    } | stub_bin "$program"
    run
    if [ "$how-$program-$when" = nothing-hydrosum-second ]; then
      said="ku.plot has 0 rows matching the .old table (no such file), not 5"
    elif [ "$how" = nothing ]; then
      said="$file has 0 $things (no such file), not $figure"
    elif [ "$things" = rows ]; then
      said="$file has 0 rows (no column header), not $figure"
    else
      said="$file has 0 $things (junk at line 1), not $figure"
    fi
    failed "$step, $when run, $how" "$folder" "$step: $said"
    real_bin
  done
done <<'TABLE'
gridedit  gridedit     keel.answers      first   keel-edited.net     networks           1_(17_x_7)                  keel-edited.net keel-block.net
gridedit  gridedit     bulb.answers      first   bulb-truncated.net  networks           1_(17_x_9)                  bulb-truncated.net bulb-split.net
gridedit  gridedit     hull.answers      first   hull-cut.net        networks           1_(7_x_13)                  hull-cut.net hull-transom.net
hydrosum  hydrosum     deck.txt          first   ku.tab              rows               5                           hydrosum
hydrosum  hydrosum     deck.txt          second  ku.tab              rows               5                           hydrosum
appgrid   appgrid      appgrid.answers   first   keel-trimmed.net    networks           1_(9_x_8)                   keel-trimmed.net wing-trimmed.net bulb-new.net
keelcut   intersect    keelcut.answers   first   keelcut.out         stations           9                           keelcut.out keelcut.net
foilcut   intersect    foilcut.answers   first   foilcut.out         stations           17                          foilcut.out foilcut.net
surfmesh  surfmesh     bulb.answers      first   bulb.net            networks           2_(17_x_9,_9_x_5)           bulb.net bulb.dat bulb.xyz
surfmesh  surfmesh     cutbulb.answers   first   cutbulb.dir         directory_entries  27                          cutbulb.dir cutbulb.dat cutbulb.net surfaces.net cutbulb128.igs cutbulb128.net
runplan   convert      runplan.answers   first   setmat.f            heel_groups        3_(yaw_groups_1,_2,_2)      setmat.f
gridplot  convert      gridplot.answers  first   boat.plt            zones              3_(9_x_5,_17_x_9,_7_x_13)   boat.plt
meshdump  convert      meshdump.answers  first   boat.grd            blocks             3_(9_x_5,_17_x_9,_7_x_13)   boat.grd
surfmesh  design-loop  surfmesh.answers  first   bulb-upper.net      networks           1_(17_x_5)                  bulb-upper.net bulb-lower.net bulb.dat bulb.xyz bulb-surfaces.net bulb128.igs bulb128.net
gridedit  design-loop  gridedit.answers  first   bulb.net            networks           1_(17_x_9)                  bulb.net
keelcut   design-loop  keelcut.answers   first   keelcut.out         stations           9                           keelcut.out keelcut.net
foilcut   design-loop  foilcut.answers   first   foilcut.out         stations           17                          foilcut.out foilcut.net
appgrid   design-loop  appgrid.answers   first   keel-trimmed.net    networks           1_(9_x_8)                   keel-trimmed.net wing-trimmed.net bulb-new.net
gridplot  design-loop  gridplot.answers  first   design.plt          zones              3_(30_x_10,_9_x_8,_17_x_8)  design.plt
meshdump  design-loop  meshdump.answers  first   design.grd          blocks             3_(30_x_10,_9_x_8,_17_x_8)  design.grd
runplan   design-loop  runplan.answers   first   setmat.f            heel_groups        3_(yaw_groups_4,_4,_4)      setmat.f
TABLE

# The real program, then one of its files emptied, or cut short by its last
# line: what is left is read as far as it holds. A network file of 1 + 5 x 3
# lines; gridplot's Tecplot file of its title and variables, each zone's two
# lines and its points, and the text of the title (2 lines): 2 + 47 + 155 +
# 93 + 2; meshdump's blocks of a line of sizes and x, y and z six to a line:
# 25, 79 and 49 lines; an intersection table of a header and a line a
# station; r.tab, whose last line is a row. Later files of a step are read
# too: bulb.xyz after the design loop's quarters and bulb.dat.
# program  folder       answers           file             how      what the check says it has (_ a blank), not its figure
while read -r program folder answers file how said figure; do
  said=$(printf '%s' "$said" | tr _ ' ')
  figure=$(printf '%s' "$figure" | tr _ ' ')
  step="$program < examples/$folder/$answers"
  start
  if [ "$how" = empty ]; then edit=': > "$1"'; else edit='sed -i "\$d" "$1"'; fi
  printf '#!/bin/sh\n%s "$@" || exit\ncase $PWD in */%s) if [ /dev/stdin -ef %s ]; then set -- %s; %s; fi ;; esac\n' \
    "$(sq "$bin/$program")" "$folder" "$(sq "$src/examples/$folder/$answers")" "$file" "$edit" | stub_bin "$program"
  run
  failed "$step, $file $how" "$folder" "$step: $file has $said, not $figure"
  real_bin
done <<'TABLE'
gridedit  gridedit     keel.answers      keel-edited.net  empty  0_networks_(empty)                                          1_(17_x_7)
gridedit  gridedit     keel.answers      keel-block.net   cut    0_networks_(cut_short_after_line_15)                        1_(5_x_3)
hydrosum  hydrosum     deck.txt          r.tab            cut    50_rows                                                     51
keelcut   intersect    keelcut.answers   keelcut.out      cut    8_stations                                                  9
surfmesh  surfmesh     cutbulb.answers   cutbulb.dir      empty  0_directory_entries_(empty)                                 27
runplan   convert      runplan.answers   setmat.f         empty  0_heel_groups_(empty)                                       3_(yaw_groups_1,_2,_2)
gridplot  convert      gridplot.answers  boat.plt         cut    3_zones_(9_x_5,_17_x_9,_7_x_13;_cut_short_after_line_298)  3_(9_x_5,_17_x_9,_7_x_13)
meshdump  convert      meshdump.answers  boat.grd         cut    2_blocks_(9_x_5,_17_x_9;_cut_short_after_line_152)          3_(9_x_5,_17_x_9,_7_x_13)
surfmesh  design-loop  surfmesh.answers  bulb.xyz         empty  0_grids_(empty)                                             2_(17_x_5_x_1,_17_x_5_x_1)
surfmesh  design-loop  surfmesh.answers  bulb128.igs      empty  0_entities_(empty)                                          2_(types_128,_128)
TABLE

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

echo "make demo with programs that make nothing, junk or files cut short: each step's check names it; a full disk's reason shown"
if [ -n "$skipped" ]; then
  echo "skipped${skipped#;}"
  exit 77
fi
