#!/bin/sh
# The converters: runplan on a test-point list, gridplot and meshdump on one
# network file holding the gridedit demo's keel, bulb and hull.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder

cp "$here/points.txt" "$out/"
cat "$here/../gridedit/keel.net" "$here/../gridedit/bulb.net" "$here/../gridedit/hull.net" > "$out/boat.net"
for prog in runplan gridplot meshdump; do
  run "$prog" "$prog.answers" "$prog.transcript"
done

cd "$out"   # the figures read its files by name: a failure names the file as the demo wrote it
echo "converters demo: transcripts and files in $shown"
listing
said=$(tail -n 1 runplan.transcript)
groups=$(count '^      ih=' setmat.f)
echo "runplan: $said; setmat.f has $groups heel groups"
zones=$(count '^ZONE' boat.plt)
echo "gridplot: $zones zones in boat.plt"
awk '/number of/ { print "meshdump: " $0 }' meshdump.transcript
