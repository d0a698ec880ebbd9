#!/bin/sh
# The demo's checker (examples/demo-figures.awk) as demo-program.sh's made
# calls it, on the demo's own outputs (figures/, copied from a make demo)
# each given one edit: every rule it holds a file to refuses the file with
# its one line, the figure found against the one expected; the files as
# the demo writes them, and what its rules allow, pass.
# Usage: demo_figures.sh <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
src=$1
work=$2
figures=${0%/*}/figures
rm -rf "$work"
mkdir -p "$work/out" "$work/none"
cp "$figures/surfaces.net" "$work/none/"   # the file alike reads against, in a folder that lacks the file read
step="the step < its answers"

# made, as demo-program.sh defines it: the checker run in $out on the files
# given, as the step $step, the checker found beside $here; here its status
# into rc and its standard error into $work/err
eval "$(sed -n '/^made() {$/,/^}$/p' "$src/examples/demo-program.sh")"
here=$src/examples/gridedit
checked() {
  rc=0
  made "$@" 2> "$work/err" > "$work/said" || rc=$?
  [ ! -s "$work/said" ] || fail "$*: printed on standard output"
}

# Each row: the kind, the file of figures/ (alike: a copy of surfaces.net as
# cutbulb128.net, which the demo writes alike), the figure the demo
# expects, the edit (a sed script; - none, rm the file removed), and what
# the line says the file has (- none: it passes), worked out by hand.
# (The table is read into tab-separated fields by one awk first.)
tab=$(printf '\t')
rows=0
while IFS=$tab read -r kind file figure edit has; do
  from=$file
  [ "$kind" != alike ] || from=$figure
  out=$work/out
  case $edit in
    -) cp "$figures/$from" "$out/$file" ;;
    rm) out=$work/none ;;
    *)
      sed -e "$edit" "$figures/$from" > "$out/$file"
      ! cmp -s "$figures/$from" "$out/$file" || fail "$kind $file, $edit: the edit missed" ;;
  esac
  [ "$kind" != alike ] || cp "$figures/$figure" "$work/out/"
  checked "$kind" "$file" "$figure"
  what="$kind $file ($edit)"
  said=""
  { IFS= read -r said || :; ! IFS= read -r more || fail "$what: more than one line: $(cat "$work/err")"; } < "$work/err"
  if [ "$has" = - ]; then
    [ "$rc" = 0 ] && [ -z "$said" ] || fail "$what: refused (status $rc): $said"
  else
    [ "$rc" = 1 ] || fail "$what: status $rc, not 1: $said"
    [ "$said" = "$step: $file has $has" ] || fail "$what: its line differs:
$step: $file has $has (expected)
$said (said)"
  fi
  rows=$((rows + 1))
done <<TABLE
$(awk -F '|' '/^#/ || NF == 0 { next }
  {
    for (i = 1; i <= NF; i++) gsub(/^ +| +$/, "", $i)
    split($1, w, " ")
    figure = $1
    sub(/^[^ ]+ +[^ ]+ +/, "", figure)
    print w[1] "\t" w[2] "\t" figure "\t" $2 "\t" $3
  }' <<'ROWS'

# Network files: a header, its two counts in columns 1-5 and 6-10 as
# "(2i5)" writes them and a type code (or nothing) in 11-15; then as many
# point lines as they announce, three numbers each; then the next header.
networks  keel-block.net  1 (5 x 3)          | -                                | -
networks  keel-block.net  1 (5 x 4)          | -                                | 1 network (5 x 3), not 1 (5 x 4)
networks  keel-block.net  1 (5 x 3)          | 1s/^    5    3/    5   3x/      | 0 networks (junk at line 1), not 1 (5 x 3)
networks  keel-block.net  1 (5 x 3)          | 1s/^    5/  5.0/                 | 0 networks (junk at line 1), not 1 (5 x 3)
networks  keel-block.net  1 (5 x 3)          | 1s/^\(.\{10\}\)   12/\1  x12/    | 0 networks (junk at line 1), not 1 (5 x 3)
networks  keel-block.net  1 (5 x 3)          | 2c abc 4.86E-02 -3.75E-01        | 0 networks (junk at line 2), not 1 (5 x 3)
networks  keel-block.net  1 (5 x 3)          | 3s/ -3.75000000E-01$//           | 0 networks (junk at line 3), not 1 (5 x 3)
networks  keel-block.net  1 (5 x 3)          | $d                               | 0 networks (cut short after line 15), not 1 (5 x 3)
networks  keel-block.net  1 (5 x 3)          | $a junk                          | 1 network (5 x 3; junk at line 17), not 1 (5 x 3)
networks  keel-block.net  1 (5 x 3)          | d                                | 0 networks (empty), not 1 (5 x 3)
networks  keel-block.net  1 (5 x 3)          | rm                               | 0 networks (no such file), not 1 (5 x 3)
networks  surfaces.net    2 (9 x 5, 9 x 5)   | -                                | -
networks  surfaces.net    2 (9 x 5, 9 x 5)   | $d                               | 1 network (9 x 5; cut short after line 91), not 2 (9 x 5, 9 x 5)
# Tecplot files: TITLE and VARIABLES lines, then each zone: its ZONE
# record, its sizes (I=, and J= for a surface) there or on the line after
# it, and its points, one a line, a number for each variable; gridplot
# closes with its title, a TEXT line and a T= line.
zones     boat.plt        3 (9 x 5, 17 x 9, 7 x 13) | -                                 | -
zones     ku.zon          1 (5)                     | -                                 | -
zones     boat.plt        3 (9 x 5, 17 x 9, 7 x 13) | 5s/^  0.00000000E+00/  junk/      | 0 zones (junk at line 5), not 3 (9 x 5, 17 x 9, 7 x 13)
zones     boat.plt        3 (9 x 5, 17 x 9, 7 x 13) | 6s/ *[^ ]*$//                     | 0 zones (junk at line 6), not 3 (9 x 5, 17 x 9, 7 x 13)
zones     ku.zon          1 (5)                     | 4s/$/ 1.0/                        | 0 zones (junk at line 4), not 1 (5)
zones     ku.zon          1 (5)                     | 1i junk                           | 0 zones (junk at line 1), not 1 (5)
zones     boat.plt        3 (9 x 5, 17 x 9, 7 x 13) | 2d                                | 0 zones (junk at line 2), not 3 (9 x 5, 17 x 9, 7 x 13)
zones     boat.plt        3 (9 x 5, 17 x 9, 7 x 13) | 4d                                | 0 zones (junk at line 4), not 3 (9 x 5, 17 x 9, 7 x 13)
zones     boat.plt        3 (9 x 5, 17 x 9, 7 x 13) | 299s/^T=/X=/                      | 3 zones (9 x 5, 17 x 9, 7 x 13; junk at line 299), not 3 (9 x 5, 17 x 9, 7 x 13)
zones     boat.plt        3 (9 x 5, 17 x 9, 7 x 13) | $d                                | 3 zones (9 x 5, 17 x 9, 7 x 13; cut short after line 298), not 3 (9 x 5, 17 x 9, 7 x 13)
zones     boat.plt        3 (9 x 5, 17 x 9, 7 x 13) | 100,$d                            | 1 zone (9 x 5; cut short after line 99), not 3 (9 x 5, 17 x 9, 7 x 13)
zones     ku.zon          1 (5)                     | $a junk                           | 1 zone (5; junk at line 9), not 1 (5)
zones     ku.zon          1 (5)                     | 3,$d                              | 0 zones, not 1 (5)
zones     ku.zon          1 (5)                     | d                                 | 0 zones (empty), not 1 (5)
zones     ku.zon          1 (5)                     | rm                                | 0 zones (no such file), not 1 (5)
# PLOT3D files of multiple grids, read as one stream of values: the count
# of grids, three sizes each (all whole numbers), then each grid's x, y and
# z values, and nothing after the last.
grids     bulb.xyz        2 (17 x 5 x 1, 17 x 5 x 1) | -                                | -
grids     bulb.xyz        2 (17 x 5 x 1, 17 x 5 x 1) | 2s/^          17 /        17.0 / | 0 grids (junk at line 2), not 2 (17 x 5 x 1, 17 x 5 x 1)
grids     bulb.xyz        2 (17 x 5 x 1, 17 x 5 x 1) | 1s/2/2.0/                        | 0 grids (junk at line 1), not 2 (17 x 5 x 1, 17 x 5 x 1)
grids     bulb.xyz        2 (17 x 5 x 1, 17 x 5 x 1) | 3s/0.168384105/word/             | 0 grids (junk at line 3), not 2 (17 x 5 x 1, 17 x 5 x 1)
grids     bulb.xyz        2 (17 x 5 x 1, 17 x 5 x 1) | $a 0.0                           | 2 grids (17 x 5 x 1, 17 x 5 x 1; junk at line 131), not 2 (17 x 5 x 1, 17 x 5 x 1)
grids     bulb.xyz        2 (17 x 5 x 1, 17 x 5 x 1) | $d                               | 1 grid (17 x 5 x 1; cut short after line 129), not 2 (17 x 5 x 1, 17 x 5 x 1)
grids     bulb.xyz        2 (17 x 5 x 1, 17 x 5 x 1) | 2,$d                             | 0 grids (cut short after line 1), not 2 (17 x 5 x 1, 17 x 5 x 1)
grids     bulb.xyz        2 (17 x 5 x 1, 17 x 5 x 1) | d                                | 0 grids (empty), not 2 (17 x 5 x 1, 17 x 5 x 1)
# Gridgen files: each block's two sizes (whole numbers), then all its x,
# all its y and all its z values, each from a new line, six to a line.
blocks    boat.grd        3 (9 x 5, 17 x 9, 7 x 13) | -                                 | -
blocks    boat.grd        3 (9 x 5, 17 x 9, 7 x 13) | 2s/8.29610E-01$/word/             | 0 blocks (junk at line 2), not 3 (9 x 5, 17 x 9, 7 x 13)
blocks    boat.grd        3 (9 x 5, 17 x 9, 7 x 13) | 1s/9/9.0/                         | 0 blocks (junk at line 1), not 3 (9 x 5, 17 x 9, 7 x 13)
blocks    boat.grd        3 (9 x 5, 17 x 9, 7 x 13) | 3s/ *[^ ]*$//                     | 0 blocks (junk at line 3), not 3 (9 x 5, 17 x 9, 7 x 13)
blocks    boat.grd        3 (9 x 5, 17 x 9, 7 x 13) | 9s/$/  1.00000E+00/               | 0 blocks (junk at line 9), not 3 (9 x 5, 17 x 9, 7 x 13)
blocks    boat.grd        3 (9 x 5, 17 x 9, 7 x 13) | $d                                | 2 blocks (9 x 5, 17 x 9; cut short after line 152), not 3 (9 x 5, 17 x 9, 7 x 13)
blocks    boat.grd        3 (9 x 5, 17 x 9, 7 x 13) | $a junk                           | 3 blocks (9 x 5, 17 x 9, 7 x 13; junk at line 154), not 3 (9 x 5, 17 x 9, 7 x 13)
blocks    boat.grd        3 (9 x 5, 17 x 9, 7 x 13) | d                                 | 0 blocks (empty), not 3 (9 x 5, 17 x 9, 7 x 13)
# IGES files: lines of 80 columns, their sections S, G, D, P in that order
# (a letter in column 73), closed by one T line that counts each; an entity
# a pair of D lines, its type in columns 1-8.
entities  cutbulb128.igs  2 (types 128, 128) | -                                      | -
entities  cutbulb128.igs  2 (types 128, 128) | $s/^S      1/S      2/                 | 2 entities (types 128, 128; junk at line 51), not 2 (types 128, 128)
entities  cutbulb128.igs  2 (types 128, 128) | $s/D      4/D      6/                  | 2 entities (types 128, 128; junk at line 51), not 2 (types 128, 128)
entities  cutbulb128.igs  2 (types 128, 128) | $s/P     41/P     40/                  | 2 entities (types 128, 128; junk at line 51), not 2 (types 128, 128)
entities  cutbulb128.igs  2 (types 128, 128) | 6s/^     128/     126/                 | 2 entities (types 126, 128), not 2 (types 128, 128)
entities  cutbulb128.igs  2 (types 128, 128) | 4s/^.//                                | 0 entities (junk at line 4), not 2 (types 128, 128)
entities  cutbulb128.igs  2 (types 128, 128) | 7s/^\(.\{72\}\)D/\1G/                  | 1 entity (types 128; junk at line 7), not 2 (types 128, 128)
entities  cutbulb128.igs  2 (types 128, 128) | 3s/^\(.\{72\}\)G/\1X/                  | 0 entities (junk at line 3), not 2 (types 128, 128)
entities  cutbulb128.igs  2 (types 128, 128) | $a junk                                | 2 entities (types 128, 128; junk at line 52), not 2 (types 128, 128)
entities  cutbulb128.igs  2 (types 128, 128) | $d                                     | 2 entities (types 128, 128; cut short after line 50), not 2 (types 128, 128)
entities  cutbulb128.igs  2 (types 128, 128) | d                                      | 0 entities (empty), not 2 (types 128, 128)
# surfmesh's directory listings: entries of nine numbers, a label maybe,
# and four numbers, ten to a page, each page under its header (blank
# lines anywhere).
entries   cutbulb.dir     27                 | -                                      | -
entries   cutbulb.dir     27                 | 6s/              0/     bulb     0/    | -
entries   cutbulb.dir     27                 | 15d                                    | 10 directory entries (junk at line 16), not 27
entries   cutbulb.dir     27                 | 4s/^  402//                            | 0 directory entries (junk at line 4), not 27
entries   cutbulb.dir     27                 | 5s/^  144/  abc/                       | 1 directory entry (junk at line 5), not 27
entries   cutbulb.dir     27                 | 5s/    0$/    x/                       | 1 directory entry (junk at line 5), not 27
entries   cutbulb.dir     27                 | 20a junk                               | 14 directory entries (junk at line 21), not 27
entries   cutbulb.dir     27                 | $d                                     | 26 directory entries, not 27
entries   cutbulb.dir     27                 | d                                      | 0 directory entries (empty), not 27
entries   cutbulb.dir     27                 | rm                                     | 0 directory entries (no such file), not 27
# Intersection tables: a header of the eight columns from iint, then a
# record of eight numbers a station.
stations  keelcut.out     9                  | -                                      | -
stations  keelcut.out     9                  | 1s/iint/xxxx/                          | 0 stations (junk at line 1), not 9
stations  keelcut.out     9                  | 1s/ *etat$//                           | 0 stations (junk at line 1), not 9
stations  keelcut.out     9                  | 5s/ *[^ ]*$//                          | 3 stations (junk at line 5), not 9
stations  keelcut.out     9                  | 5s/4.00000/word/                       | 3 stations (junk at line 5), not 9
stations  keelcut.out     9                  | $d                                     | 8 stations, not 9
stations  keelcut.out     9                  | d                                      | 0 stations (empty), not 9
stations  keelcut.out     9                  | rm                                     | 0 stations (no such file), not 9
# hydrosum's tables: the column header (the line that names VEL) and its
# units line, then the rows, a number for each column (blank lines
# between them skipped).
rows      ku.tab          5                  | -                                      | -
rows      ku.tab          5                  | 11G                                    | -
rows      ku.tab          5                  | 7d                                     | 0 rows (no column header), not 5
rows      ku.tab          5                  | 11s/6.15/word/                         | 1 row (junk at line 11), not 5
rows      ku.tab          5                  | 12s/ *[^ ]*$//                         | 2 rows (junk at line 12), not 5
rows      ku.tab          5                  | $d                                     | 4 rows, not 5
rows      ku.tab          5                  | 8,$d                                   | 0 rows (cut short after line 7), not 5
rows      ku.tab          5                  | d                                      | 0 rows (empty), not 5
rows      ku.tab          5                  | rm                                     | 0 rows (no such file), not 5
# The same, counting only the rows of a plot table that match the .old
# table's: both ratios (its last two columns) 1, but for the five
# decimals of the .old table's drag areas (columns 6 and 7): 1e-5 over
# the area and 1e-5, from 1 (row 11: 0.03560, 2.91e-4).
same-rows ku.plot         5                  | -                                      | -
same-rows ku.plot         5                  | 12s/1.00000$/1.00100/                  | 4 rows matching the .old table, not 5
same-rows ku.plot         5                  | 12s/1.00000   1.00000$/1.00100   1.00000/ | 4 rows matching the .old table, not 5
same-rows ku.plot         5                  | 11s/1.00000   1.00000$/1.00029   1.00000/ | -
same-rows ku.plot         5                  | 11s/1.00000   1.00000$/1.00030   1.00000/ | 4 rows matching the .old table, not 5
same-rows ku.plot         5                  | 10s/0.00560/0.00000/                   | 4 rows matching the .old table, not 5
same-rows ku.plot         5                  | 13s/0.0/word/                          | 3 rows matching the .old table (junk at line 13), not 5
same-rows ku.plot         5                  | rm                                     | 0 rows matching the .old table (no such file), not 5
# runplan's setmat.f: its first line, then each heel group whole after
# its "ih=" line: heel, iyaw (the yaw groups), and for each yaw group iy,
# ivhy (its points), and a vhy, yaw, tab and rud line for each point;
# comments (c) anywhere; after the routine's end nothing but blank lines.
heels     setmat.f        3 (yaw groups 1, 2, 2) | -                                  | -
heels     setmat.f        3 (yaw groups 1, 2, 2) | $G                                 | -
heels     setmat.f        3 (yaw groups 1, 2, 2) | 1s/setmat/setmax/                  | 0 heel groups (junk at line 1), not 3 (yaw groups 1, 2, 2)
heels     setmat.f        3 (yaw groups 1, 2, 2) | 44s/0.00$/zero/                    | 0 heel groups (junk at line 44), not 3 (yaw groups 1, 2, 2)
heels     setmat.f        3 (yaw groups 1, 2, 2) | 43s/yaw( 1/tab( 1/                 | 0 heel groups (junk at line 43), not 3 (yaw groups 1, 2, 2)
heels     setmat.f        3 (yaw groups 1, 2, 2) | 54d                                | 0 heel groups (junk at line 59), not 3 (yaw groups 1, 2, 2)
heels     setmat.f        3 (yaw groups 1, 2, 2) | 38s/4/5/                           | 0 heel groups (junk at line 43), not 3 (yaw groups 1, 2, 2)
heels     setmat.f        3 (yaw groups 1, 2, 2) | 100,$d                             | 1 heel group (yaw groups 1; cut short after line 99), not 3 (yaw groups 1, 2, 2)
heels     setmat.f        3 (yaw groups 1, 2, 2) | $d                                 | 3 heel groups (yaw groups 1, 2, 2; cut short after line 159), not 3 (yaw groups 1, 2, 2)
heels     setmat.f        3 (yaw groups 1, 2, 2) | $a junk                            | 3 heel groups (yaw groups 1, 2, 2; junk at line 161), not 3 (yaw groups 1, 2, 2)
heels     setmat.f        3 (yaw groups 1, 2, 2) | d                                  | 0 heel groups (empty), not 3 (yaw groups 1, 2, 2)
# runplan's transcript: its last line, the count of points it read.
read      runplan.transcript 13              | -                                      | -
read      runplan.transcript 13              | $s/13/12/                              | 12 points read, not 13
read      runplan.transcript 13              | $d                                     | 0 points read (no count line), not 13
read      runplan.transcript 13              | d                                      | 0 points read (empty), not 13
# meshdump's transcript: its counts of networks and of panels.
counted   meshdump.transcript 3 (232 panels) | -                                      | -
counted   meshdump.transcript 3 (232 panels) | $s/232/231/                            | 3 networks counted (231 panels), not 3 (232 panels)
counted   meshdump.transcript 3 (232 panels) | $d                                     | 3 networks counted (no count of panels), not 3 (232 panels)
counted   meshdump.transcript 3 (232 panels) | d                                      | 0 networks counted (empty), not 3 (232 panels)
# appgrid's transcript: a phase ends where it prints its last sweep twice.
phases    appgrid.transcript 4 (ending at sweeps 30, 60, 30, 60) | -                  | -
phases    appgrid.transcript 4 (ending at sweeps 30, 60, 30, 60) | 242d               | 3 phases (ending at sweeps 30, 30, 60), not 4 (ending at sweeps 30, 60, 30, 60)
phases    appgrid.transcript 4 (ending at sweeps 30, 60, 30, 60) | d                  | 0 phases (empty), not 4 (ending at sweeps 30, 60, 30, 60)
# A file line by line against another (the figure): no line unlike it.
alike     cutbulb128.net  surfaces.net       | -                                      | -
alike     cutbulb128.net  surfaces.net       | 2y/0123456789/1234567890/              | 1 line unlike surfaces.net, not 0
alike     cutbulb128.net  surfaces.net       | $a junk                                | 1 line unlike surfaces.net, not 0
alike     cutbulb128.net  surfaces.net       | $d                                     | 1 line unlike surfaces.net, not 0
alike     cutbulb128.net  surfaces.net       | rm                                     | 92 lines unlike surfaces.net (no such file), not 0
ROWS
)
TABLE

# Several files in one call: read in turn, the first refused ends the
# call with its line alone.
cp "$figures/keel-block.net" "$work/out/"
sed 1d "$figures/keelcut.out" > "$work/out/keelcut.out"
out=$work/out
checked networks keel-block.net "1 (5 x 3)" stations keelcut.out 9 stations keelcut.out 8 networks none.net 1
printf '%s\n' "$step: keelcut.out has 0 stations (junk at line 1), not 9" > "$work/expected"
[ "$rc" = 1 ] && diff "$work/expected" "$work/err" || fail "several files: status $rc, or its line differs (< expected, > said)"

# a call it cannot read: status 2 and its reason
checked networks keel-block.net
[ "$rc" = 2 ] && [ "$(cat "$work/err")" = "usage: awk -v step=STEP -f demo-figures.awk KIND FILE FIGURE ..." ] ||
  fail "a kind without its figure: status $rc: $(cat "$work/err")"
checked network keel-block.net "1 (5 x 3)"
[ "$rc" = 2 ] && [ "$(cat "$work/err")" = "demo-figures.awk: no kind network" ] || fail "no such kind: status $rc: $(cat "$work/err")"

echo "the demo's checker: $rows rows, each file refused with its line or passed"
