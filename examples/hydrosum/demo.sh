#!/bin/sh
# hydrosum: a small test matrix of force-moment files to every table, run
# twice: the second run compares its plot tables with the first run's (.old).
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder

cp "$here/"*.fm "$here/"*.net "$here/vpp.data" "$out/"
# The tables of the test matrix, r and k each at heels 00, 10 and 20: a00's 5
# speeds and r01-r03's 4 (51 rows), ku's 5; the polars, r01-r03's 4 speeds a
# heel and heel 00's twice (16); a zone file for ku, each r and k run and
# each polar. Then the plot tables, and the velocity prediction at r03's
# speeds but its first, a heel (9).
set -- rows ku.tab 5 rows r.tab 51 rows k.tab 51 rows rtr.tab 16 rows ktr.tab 16 zones ku.zon "1 (5)"
for class in r k; do
  for heel in 00 10 20; do
    set -- "$@" zones "$class${heel}a00.zon" "1 (5)" zones "$class${heel}r01.zon" "1 (4)" \
      zones "$class${heel}r02.zon" "1 (4)" zones "$class${heel}r03.zon" "1 (4)" zones "$class${heel}tr.zon" "1 (4)"
  done
  set -- "$@" zones "${class}00t0.zon" "1 (4)"
done
run hydrosum deck.txt transcript-1.txt
made "$@" rows ku.plot 5 rows r.plot 51 rows k.plot 51 rows rvpp.plot 9 rows kvpp.plot 9
# moved, not copied: a second run that wrote no plot table leaves none
for t in ku.plot r.plot k.plot rvpp.plot kvpp.plot; do mv "$out/$t" "$out/$t.old"; done
run hydrosum deck.txt transcript-2.txt
made "$@" same-rows ku.plot 5 same-rows r.plot 51 same-rows k.plot 51 same-rows rvpp.plot 9 same-rows kvpp.plot 9
# r.plot's first 5 rows, under its column header and units: speed, heel and
# yaw (columns 1-15) and the two ratios (its last 20), "   0.00  0.0  0.0   1.00000   1.00000"
ratios=$(awk '/(^| )VEL( |$)/ { getline; table = 1; next }
  table && NF && shown++ < 5 { print "  " substr($0, 1, 15) substr($0, length($0) - 19) }' "$out/r.plot")
printf '%s\n' "hydrosum demo: transcripts and tables in $shown"
names=$(ls "$out")
zones=0
while IFS= read -r name; do
  case $name in
    *.zon) zones=$((zones + 1)) ;;
    *.fm | *.net) ;;
    *) printf '  %s\n' "$name" ;;
  esac
done <<NAMES
$names
NAMES
echo "  and $zones Tecplot zone files"
echo "second run against the first (r.plot: VEL HEEL YAW, ADIRAT ADTRAT):"
printf '%s\n' "$ratios"
