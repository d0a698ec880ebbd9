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
printf '%s\n' "hydrosum demo: transcripts and tables in $shown"
ls "$out" | grep -v "\.fm$\|\.net$\|\.zon$" | sed 's/^/  /'
echo "  and $(ls "$out" | grep -c '\.zon$') Tecplot zone files"
echo "second run against the first (r.plot: VEL HEEL YAW, ADIRAT ADTRAT):"
sed -n '10,14p' "$out/r.plot" | cut -c1-15,206-225 | sed 's/^/  /'
