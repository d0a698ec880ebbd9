#!/bin/sh
# The design loop through the geometry tools, in one working folder, each
# step reading what the one before wrote: surfmesh meshes the IGES file of
# a bulb (bulb.igs, see generate.py), gridedit puts its two quarters into
# the layout appgrid expects, keelcut and foilcut cut the keel and the wing
# with it, appgrid trims them and regenerates the bulb, gridplot and
# meshdump turn the result into Tecplot and Gridgen files, and runplan
# writes the routine that sets up the test matrix. Each step's files are
# checked as they are made (made), then the step prints its program,
# answers and files, and a check that the chain holds.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder
# the inputs and the files of answers, so that the commands of docs/design-loop.md run in $out as written
cp "$here/bulb.igs" "$here/keel.net" "$here/wing.net" "$here/testpoints.txt" "$here/"*.answers "$out/"
cd "$out"

nl='
'
status=0
failed=""   # the lines of the checks that failed, said again on standard error at the end
check() {  # check <name> [var=value ...]: one of checks.awk's checks
  name=$1
  shift
  vars=""
  for v in "$@"; do vars="$vars -v $v"; done
  # shellcheck disable=SC2086
  said=$(awk -v check="$name" $vars -f "$here/checks.awk") || {
    status=1
    # its line without the blanks before it: "check: ... (FAILED)"
    failed="$failed${said#"${said%%[! ]*}"}
"
  }
  [ -z "$said" ] || printf '%s\n' "$said"
}
deck() {  # deck <n>: the values of line n of appgrid's deck, the line after "deck n: ..." (deck 7: "10 18")
  awk -v n="$1" 'index($0, "deck " n ":") == 1 { getline; print; exit }' "$here/appgrid.answers"
}

echo "design loop in $shown (one working folder):"

run surfmesh surfmesh.answers surfmesh.transcript
# each quarter 17 x 5 (its inum and jnum), alone and both in bulb.dat and
# bulb.xyz; bulb.igs's two surfaces 9 x 9 as they stand, alone in
# bulb128.igs, and from it read back
quarter="17 x 5"
made networks bulb-upper.net "1 ($quarter)" networks bulb-lower.net "1 ($quarter)" \
  zones bulb.dat "2 ($quarter, $quarter)" grids bulb.xyz "2 ($quarter x 1, $quarter x 1)" \
  networks bulb-surfaces.net "2 (9 x 9, 9 x 9)" entities bulb128.igs "2 (types 128, 128)" \
  networks bulb128.net "2 (9 x 9, 9 x 9)"
echo "1. surfmesh < surfmesh.answers: bulb.igs meshed, y and z swapped, u and v exchanged: bulb-upper.net ($quarter),"
echo "   bulb-lower.net ($quarter), bulb.dat (Tecplot, 2 zones), bulb.xyz (PLOT3D, 2 grids);"
echo "   every surface as it stands into bulb-surfaces.net; reduced to its surfaces in bulb128.igs, read back into bulb128.net"
check quarters
check reduced

run gridedit gridedit.answers gridedit.transcript
bulb="17 x 9"   # ijmax
made networks bulb.net "1 ($bulb)"
echo "2. gridedit < gridedit.answers: bulb.net ($bulb), the quarters read into rows 1-5 and 5-9"
check layout

# a station for each point of a row of the keel (9 x 9) and of the wing (17 x
# 9), and the strip of the cut row twice
run keelcut keelcut.answers keelcut.transcript
made stations keelcut.out 9 networks keelcut.net "1 (9 x 2)"
run foilcut foilcut.answers foilcut.transcript
made stations foilcut.out 17 networks foilcut.net "1 (17 x 2)"
echo "3. keelcut < keelcut.answers: keelcut.out (9 stations), keelcut.net (9 x 2);"
echo "   foilcut < foilcut.answers: foilcut.out (17 stations), foilcut.net (17 x 2)"
check tables

run appgrid appgrid.answers appgrid.transcript
# the keel's rows above the bulb (7 of 9) and its cut row, the wing's outside
# it (7 of 9) and its cut row; the new bulb of imo x jmo = 30 x 9 (deck 1), its
# middle row twice; for each half two phases of 30 sweeps (decks 2 and 3)
keel="9 x 8"
wing="17 x 8"
bulb="30 x 10"
made networks keel-trimmed.net "1 ($keel)" networks wing-trimmed.net "1 ($wing)" \
  networks bulb-new.net "1 ($bulb)" phases appgrid.transcript "4 (ending at sweeps 30, 60, 30, 60)"
swept=$(sweeps "  " appgrid.transcript)
keel_edges=$(deck 7)
wing_edges=$(deck 8)
set -- $keel_edges $wing_edges   # ikle, ikte, iwle, iwte: 10 18 18 26
echo "4. appgrid < appgrid.answers: keel-trimmed.net ($keel), wing-trimmed.net ($wing), bulb-new.net ($bulb);"
echo "   last sweep of each phase, upper and lower half:"
printf '%s\n' "$swept"
check keelroot ikle="$1" ikte="$2"
check wingroot iwle="$3" iwte="$4"

cat bulb-new.net keel-trimmed.net wing-trimmed.net > design.net
run gridplot gridplot.answers gridplot.transcript
made zones design.plt "3 ($bulb, $keel, $wing)"
run meshdump meshdump.answers meshdump.transcript
panels=429   # 29 x 9 + 8 x 7 + 16 x 7
made blocks design.grd "3 ($bulb, $keel, $wing)" counted meshdump.transcript "3 ($panels panels)"
counts=$(grep '^number of \(networks\|panels\)= *[0-9][0-9]*$' meshdump.transcript)
counts="${counts%%"$nl"*}, ${counts#*"$nl"}"   # its two count lines, joined: "number of networks=    3, number of panels=    429"
echo "5. gridplot < gridplot.answers: design.plt (3 zones) of design.net (bulb-new.net, keel-trimmed.net, wing-trimmed.net);"
echo "   meshdump < meshdump.answers: design.grd; meshdump: $counts"
check panels found_networks=3 found_panels="$panels"

run runplan runplan.answers runplan.transcript
# testpoints.txt's 48 points: heels 0, 10 and 20, each at four yaws
groups=3
made heels setmat.f "$groups (yaw groups 4, 4, 4)" read runplan.transcript 48
said=$(tail -n 1 runplan.transcript)   # eof reached after reading    48 points
echo "6. runplan < runplan.answers: setmat.f from testpoints.txt, $groups heel groups; runplan: $said"
echo "   hydrosum: the force-moment files of this test matrix are post-processed by the hydrosum demo (build/demo/hydrosum)"
# a check that failed, named again where a log's reader looks first: just above the demo's last line
[ -z "$failed" ] || printf '%s' "$failed" >&2
exit $status
