#!/bin/sh
# hydrosum: a small test matrix of force-moment files to every table, run
# twice: the second run compares its plot tables with the first run's (.old).
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder

cp "$here/"*.fm "$here/"*.net "$here/vpp.data" "$out/"
run hydrosum deck.txt transcript-1.txt
for t in ku.plot r.plot k.plot rvpp.plot kvpp.plot; do cp "$out/$t" "$out/$t.old"; done
run hydrosum deck.txt transcript-2.txt
cd "$out"   # the figures read its files by name: a failure names the file as the demo wrote it
printf '%s\n' "hydrosum demo: transcripts and tables in $shown"
names=$(ls "$out")
printf '%s\n' "$names" | awk '!/\.fm$|\.net$|\.zon$/ { print "  " $0 }'
zones=$(printf '%s\n' "$names" | awk '/\.zon$/ { n++ } END { print n + 0 }')
echo "  and $zones Tecplot zone files"
echo "second run against the first (r.plot: VEL HEEL YAW, ADIRAT ADTRAT):"
awk 'NR >= 10 && NR <= 14 { print "  " substr($0, 1, 15) substr($0, 206, 20) }' r.plot
