#!/bin/sh
# The converters: runplan on a test-point list, gridplot and meshdump on one
# network file holding the gridedit demo's keel, bulb and hull.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder

cp "$here/points.txt" "$out/"
cat "$here/../gridedit/keel.net" "$here/../gridedit/bulb.net" "$here/../gridedit/hull.net" > "$out/boat.net"
run runplan runplan.answers runplan.transcript
# points.txt's 13 points: heel 0 at one yaw, heels 10 and 20 at two each
groups=3
made heels setmat.f "$groups (yaw groups 1, 2, 2)" read runplan.transcript 13
said=$(tail -n 1 "$out/runplan.transcript")   # eof reached after reading    13 points
run gridplot gridplot.answers gridplot.transcript
# boat.net's keel, bulb and hull
zones=3
made zones boat.plt "$zones (9 x 5, 17 x 9, 7 x 13)"
run meshdump meshdump.answers meshdump.transcript
# their panels: 8 x 4 + 16 x 8 + 6 x 12
made blocks boat.grd "3 (9 x 5, 17 x 9, 7 x 13)" counted meshdump.transcript "3 (232 panels)"
# its count lines, "meshdump: number of panels=    232"
counts=$(sed -n 's/^number of \(networks\|panels\)= *[0-9][0-9]*$/meshdump: &/p' "$out/meshdump.transcript")
echo "converters demo: transcripts and files in $shown"
listing
echo "runplan: $said; setmat.f has $groups heel groups"
echo "gridplot: $zones zones in boat.plt"
printf '%s\n' "$counts"
