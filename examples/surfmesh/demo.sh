#!/bin/sh
# surfmesh: a half bulb written by OpenCASCADE (bulb.igs) meshed twice,
# clustered with one refit pass and flipped, into a network, a Tecplot and
# a PLOT3D file; then a whole bulb cut at both ends (cutbulb.igs, two
# trimmed surfaces) listed, meshed with its trimming boundaries into a
# Tecplot and a network file, and reduced to its surfaces (cutbulb128.igs),
# which is read back and meshed as the original's surfaces are.
# Called by run-demo.sh as: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder
cp "$here/bulb.igs" "$here/cutbulb.igs" "$out/"
run surfmesh bulb.answers transcript.txt
run surfmesh cutbulb.answers cutbulb-transcript.txt
cd "$out"   # the figures read its files by name: a failure names the file as the demo wrote it
echo "surfmesh demo: transcripts and mesh files in $shown"
listing
echo "network headers:"
awk 'length($0) != 48 { print "  " $0 }' bulb.net
echo "trimmed surfaces and their boundaries:"
awk 'length($0) != 48 { print "  " $0 }' cutbulb.net
echo "directory of cutbulb.igs:"
awk 'NR <= 8 { print "  " $0 }' cutbulb.dir
same=0
cmp -s surfaces.net cutbulb128.net || same=$?
case $same in
  0) echo "cutbulb128.igs, read back, meshes as the surfaces of cutbulb.igs do" ;;
  1) echo "cutbulb128.igs meshes otherwise than cutbulb.igs" >&2
     exit 1 ;;
  *) cmp surfaces.net cutbulb128.net > /dev/null   # its reason, on standard error
     exit "$same" ;;
esac
