#!/bin/sh
# keelcut and foilcut on the example keel, wing and bulb: the intersection
# tables and strips that appgrid and a viewer read.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder
cp "$here/bulb.net" "$here/keel.net" "$here/wing.net" "$out/"
run keelcut keelcut.answers keelcut.transcript
run foilcut foilcut.answers foilcut.transcript
cd "$out"   # the figures read its files by name: a failure names the file as the demo wrote it
echo "intersect demo: tables, strips and transcripts in $shown"
listing
echo "keel root on the bulb (keelcut.out, first and last stations):"
awk 'NR <= 2 { print "  " $0 } { last = $0 } END { if (NR) print "  " last }' keelcut.out
echo "wing root on the bulb (foilcut.out, trailing edges and leading edge):"
awk 'NR <= 2 || NR == 10 { print "  " $0 } { last = $0 } END { if (NR) print "  " last }' foilcut.out
