#!/bin/sh
# Each demo's demo.sh on its own, its programs each run through a wrapper
# that notes what the program wrote by name in the folder it ran in (its
# standard output, the transcript, apart), and an awk first on PATH that
# notes what each call of the checker (demo-figures.awk) reads:
# - every file a step writes is read by a check after it, before the next
#   step, and under that step's name; a check reads nothing the step did
#   not write but its transcript;
# - a program's warning on a good run (two lines on its standard error
#   from each wrapper) is passed on whole, the demo ending well;
# - at each run of each program, a program that ends 0 but writes nothing,
#   or one junk line into each file the step writes: the demo stops at
#   that step's check with status 1 and the check's line alone, naming the
#   first file it reads.
# Usage: demo_steps.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work/bin" "$work/path"
log=$work/log
folders="gridedit hydrosum appgrid intersect surfmesh convert design-loop"

# The wrapper of each program. Its step, as run names it, is told by the
# file of answers on its standard input; the run of that step is counted in
# $work/runs. With FAKE set to a step and its run ("hydrosum < examples/
# hydrosum/deck.txt#2"), that run writes nothing (HOW=nothing) or a junk
# line into each file the step wrote in the first pass (HOW=junk), ends 0
# and notes nothing.
cat > "$work/wrapper" <<EOF
#!/bin/sh
work=$(sq "$work")
bin=$(sq "$bin")
EOF
cat >> "$work/wrapper" <<'EOF'
program=${0##*/}
answers=$(readlink /proc/$$/fd/0)
folder=${answers%/*}
step="$program < examples/${folder##*/}/${answers##*/}"
printf '%s\n' "$step" >> "$work/runs"
run="$step#$(grep -cxF "$step" "$work/runs")"
if [ "$run" = "${FAKE:-}" ]; then
  if [ "$HOW" = junk ]; then
    awk -F '\t' -v run="$run" '$1 == "wrote" && $2 == run { print $3 }' "$work/first.log" |
      while IFS= read -r f; do echo "not what $program writes" > "$f"; done
  fi
  exit 0
fi
# every file here made older than any the program writes; its transcript apart
find . -type f -exec touch -d @1 {} +
transcript=$(stat -L -c %i /proc/$$/fd/1)
rc=0
"$bin/$program" "$@" || rc=$?
[ "$rc" = 0 ] || exit "$rc"
{
  printf 'run\t%s\n' "$run"
  find . -type f -inum "$transcript" -printf "transcript\t$run\t%P\n"
  find . -type f ! -inum "$transcript" -newermt @1 -printf "wrote\t$run\t%P\n" | sort
} >> "$work/log"
printf '%s\n' "$program: warning: a first line" "$program: warning: and its last" >&2
EOF
for p in "$bin"/*; do
  cp "$work/wrapper" "$work/bin/${p##*/}"
  chmod +x "$work/bin/${p##*/}"
done

# awk, noting each call of the checker: its step and each file it reads
cat > "$work/path/awk" <<EOF
#!/bin/sh
log=$(sq "$work/log")
real=$(sq "$(command -v awk)")
EOF
cat >> "$work/path/awk" <<'EOF'
(
  step=""
  checker=""
  while [ "$#" -gt 0 ]; do
    case $1 in
      -v) case $2 in step=*) step=${2#step=} ;; esac; shift 2 ;;
      -f) case $2 in */demo-figures.awk) checker=1 ;; esac; shift 2 ;;
      *) break ;;
    esac
  done
  while [ -n "$checker" ] && [ "$#" -ge 3 ]; do
    printf 'checked\t%s\t%s\n' "$step" "$2"
    shift 3
  done
) >> "$log"
exec "$real" "$@"
EOF
chmod +x "$work/path/awk"

# demo <folder>: its demo.sh run in $work/out, through the wrappers; rc, out.log, err.log
demo() {
  rm -rf "$work/out" "$work/runs"
  mkdir "$work/out"
  rc=0
  PATH=$work/path:$PATH sh "$src/examples/$1/demo.sh" "$work/bin" "$work/out" > "$work/out.log" 2> "$work/err.log" || rc=$?
}

# The first pass: each demo as it runs. What each run wrote against what
# the checks after it read, and its warnings against the demo's standard
# error.
for folder in $folders; do
  : > "$log"
  demo "$folder"
  [ "$rc" = 0 ] || fail "$folder: status $rc: $(cat "$work/err.log")"
  awk -F '\t' '$1 == "run" { split($2, w, " "); print w[1] ": warning: a first line"; print w[1] ": warning: and its last" }' \
    "$log" > "$work/err.expected"
  diff "$work/err.expected" "$work/err.log" || fail "$folder: the programs' warnings not passed on whole (< expected, > printed)"
  awk -F '\t' -v folder="$folder" '
    function ended() {  # the run before: each file it wrote read by a check
      for (f in wrote) if (!(f in read)) say(run " wrote " f ", which no check after it reads")
      delete wrote
      delete read
      transcript = ""
    }
    function say(text) { print folder ": " text; bad = 1 }
    $1 == "run" { if (runs++) ended(); run = $2; step = run; sub(/#[0-9]+$/, "", step) }
    $1 == "transcript" { transcript = $3 }
    $1 == "wrote" { wrote[$3] = 1 }
    $1 == "checked" {
      if (!runs) say("a check of " $3 " before any program ran")
      else if ($2 != step) say($3 " read by a check named " $2 ", after " run)
      else if (!($3 in wrote) && $3 != transcript) say($3 " read by a check after " run ", which did not write it")
      read[$3] = 1
    }
    END {
      if (runs) ended()
      else say("no program ran")
      exit bad
    }' "$log" || fail "$folder: the steps and their checks differ (above)"
  cat "$log" >> "$work/first.log"
done
[ "$(grep -c '^run' "$work/first.log")" = 21 ] || fail "not the 21 runs of the demos' programs: $(grep '^run' "$work/first.log")"

# The second pass: at each run of each program, one that writes nothing or
# junk. The check names the first file it reads: not there, or junk at its
# first line (a table: no column header). But at hydrosum's second run,
# writing nothing: the first run's tables and zone files are there, its
# plot tables moved aside as .old, so ku.plot is missing (matching no .old
# table).
# program  folder       answers           run  the first file read  things             figure
while read -r program folder answers n file things figure; do
  things=$(printf '%s' "$things" | tr _ ' ')
  step="$program < examples/$folder/$answers"
  for how in nothing junk; do
    rm -f "$log"
    FAKE="$step#$n" HOW=$how demo "$folder"
    if [ "$how-$program-$n" = nothing-hydrosum-2 ]; then
      said="ku.plot has 0 rows matching the .old table (no such file), not 5"
    elif [ "$how" = nothing ]; then
      said="$file has 0 $things (no such file), not $figure"
    elif [ "$things" = rows ]; then
      said="$file has 0 rows (no column header), not $figure"
    else
      said="$file has 0 $things (junk at line 1), not $figure"
    fi
    what="$step, run $n, $how"
    [ "$rc" = 1 ] || fail "$what: status $rc, not 1: $(cat "$work/err.log")"
    printf '%s\n' "$step: $said" > "$work/err.expected"
    grep -v ': warning: ' "$work/err.log" | diff "$work/err.expected" - || fail "$what: stderr differs (< expected, > printed)"
    [ "$(tail -n 1 "$work/runs")" = "$step" ] || fail "$what: the demo went on to $(tail -n 1 "$work/runs")"
  done
done <<'TABLE'
gridedit  gridedit     keel.answers      1  keel-edited.net     networks           1 (17 x 7)
gridedit  gridedit     bulb.answers      1  bulb-truncated.net  networks           1 (17 x 9)
gridedit  gridedit     hull.answers      1  hull-cut.net        networks           1 (7 x 13)
hydrosum  hydrosum     deck.txt          1  ku.tab              rows               5
hydrosum  hydrosum     deck.txt          2  ku.tab              rows               5
appgrid   appgrid      appgrid.answers   1  keel-trimmed.net    networks           1 (9 x 8)
keelcut   intersect    keelcut.answers   1  keelcut.out         stations           9
foilcut   intersect    foilcut.answers   1  foilcut.out         stations           17
surfmesh  surfmesh     bulb.answers      1  bulb.net            networks           2 (17 x 9, 9 x 5)
surfmesh  surfmesh     cutbulb.answers   1  cutbulb.dir         directory_entries  27
runplan   convert      runplan.answers   1  setmat.f            heel_groups        3 (yaw groups 1, 2, 2)
gridplot  convert      gridplot.answers  1  boat.plt            zones              3 (9 x 5, 17 x 9, 7 x 13)
meshdump  convert      meshdump.answers  1  boat.grd            blocks             3 (9 x 5, 17 x 9, 7 x 13)
surfmesh  design-loop  surfmesh.answers  1  bulb-upper.net      networks           1 (17 x 5)
gridedit  design-loop  gridedit.answers  1  bulb.net            networks           1 (17 x 9)
keelcut   design-loop  keelcut.answers   1  keelcut.out         stations           9
foilcut   design-loop  foilcut.answers   1  foilcut.out         stations           17
appgrid   design-loop  appgrid.answers   1  keel-trimmed.net    networks           1 (9 x 8)
gridplot  design-loop  gridplot.answers  1  design.plt          zones              3 (30 x 10, 9 x 8, 17 x 8)
meshdump  design-loop  meshdump.answers  1  design.grd          blocks             3 (30 x 10, 9 x 8, 17 x 8)
runplan   design-loop  runplan.answers   1  setmat.f            heel_groups        3 (yaw groups 4, 4, 4)
TABLE
echo "the demos' steps: every file each writes checked after it under its name, warnings passed on, each check stopping its demo"
