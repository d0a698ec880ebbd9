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
# the two meshes, 17 x 9 and 9 x 5, in each file
made networks bulb.net "2 (17 x 9, 9 x 5)" zones bulb.dat "2 (17 x 9, 9 x 5)" grids bulb.xyz "2 (17 x 9 x 1, 9 x 5 x 1)"
meshes=$(headers "  " bulb.net)
run surfmesh cutbulb.answers cutbulb-transcript.txt
# the 27 entries of cutbulb.igs's directory; its two trimmed surfaces, 17 x 9,
# each with its aft boundary at 17 points, twice; its two surfaces, 9 x 5, as
# they stand, alone in cutbulb128.igs, and from it read back
made entries cutbulb.dir 27 zones cutbulb.dat "4 (17 x 9, 17 x 2, 17 x 9, 17 x 2)" \
  networks cutbulb.net "4 (17 x 9, 17 x 2, 17 x 9, 17 x 2)" networks surfaces.net "2 (9 x 5, 9 x 5)" \
  entities cutbulb128.igs "2 (types 128, 128)" networks cutbulb128.net "2 (9 x 5, 9 x 5)" \
  alike cutbulb128.net surfaces.net
trims=$(headers "  " cutbulb.net)
directory=$(sed -n 's/^/  /; 1,8p' "$out/cutbulb.dir")   # its first page's header and 5 entries, indented
echo "surfmesh demo: transcripts and mesh files in $shown"
listing
echo "network headers:"
printf '%s\n' "$meshes"
echo "trimmed surfaces and their boundaries:"
printf '%s\n' "$trims"
echo "directory of cutbulb.igs:"
printf '%s\n' "$directory"
echo "cutbulb128.igs, read back, meshes as the surfaces of cutbulb.igs do"
