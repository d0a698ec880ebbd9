#!/bin/sh
# keelcut and foilcut on the example keel, wing and bulb: the intersection
# tables and strips that appgrid and a viewer read.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder
cp "$here/bulb.net" "$here/keel.net" "$here/wing.net" "$out/"
run keelcut keelcut.answers keelcut.transcript
# a station for each of the keel's 9 points a row (+m), and the cut row twice
made stations keelcut.out 9 networks keelcut.net "1 (9 x 2)"
keel=$(sed -n 's/^/  /; 1p; 2p; $p' "$out/keelcut.out")   # its header, its first and last stations, indented
run foilcut foilcut.answers foilcut.transcript
# the same for the wing's 17
made stations foilcut.out 17 networks foilcut.net "1 (17 x 2)"
wing=$(sed -n 's/^/  /; 1p; 2p; 10p; $p' "$out/foilcut.out")   # and its leading edge, station 9
echo "intersect demo: tables, strips and transcripts in $shown"
listing
echo "keel root on the bulb (keelcut.out, first and last stations):"
printf '%s\n' "$keel"
echo "wing root on the bulb (foilcut.out, trailing edges and leading edge):"
printf '%s\n' "$wing"
