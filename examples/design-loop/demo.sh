#!/bin/sh
# The design loop through the geometry tools, in one working folder, each
# step reading what the one before wrote: surfmesh meshes the IGES file of
# a bulb (bulb.igs, see generate.py), gridedit puts its two quarters into
# the layout appgrid expects, keelcut and foilcut cut the keel and the wing
# with it, appgrid trims them and regenerates the bulb, gridplot and
# meshdump turn the result into Tecplot and Gridgen files, and runplan
# writes the routine that sets up the test matrix. Each step prints its
# program, answers and files, and a check that the chain holds.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder
# the inputs and the files of answers, so that the commands of docs/design-loop.md run in $out as written
cp "$here/bulb.igs" "$here/keel.net" "$here/wing.net" "$here/testpoints.txt" "$here/"*.answers "$out/"
cd "$out"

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
    failed="$failed${said#"${said%%[! ]*}"}
"
  }
  [ -z "$said" ] || printf '%s\n' "$said"
}
size() {  # size <network file>: "ni x nj" of its first network
  awk 'NR == 1 { printf "%d x %d", substr($0, 1, 5), substr($0, 6, 5); exit }' "$1"
}
deck() {  # deck <n>: the values of line n of appgrid's deck
  awk -v n="$1" 'index($0, "deck " n ":") == 1 { getline; print; exit }' "$here/appgrid.answers"
}

echo "design loop in $shown (one working folder):"

run surfmesh surfmesh.answers surfmesh.transcript
upper=$(size bulb-upper.net)
lower=$(size bulb-lower.net)
zones=$(count '^ZONE' bulb.dat)
grids=$(awk 'NR == 1 { gsub(/ /, ""); print; exit }' bulb.xyz)
echo "1. surfmesh < surfmesh.answers: bulb.igs meshed, y and z swapped, u and v exchanged: bulb-upper.net ($upper),"
echo "   bulb-lower.net ($lower), bulb.dat (Tecplot, $zones zones), bulb.xyz (PLOT3D, $grids grids);"
echo "   every surface as it stands into bulb-surfaces.net; reduced to its surfaces in bulb128.igs, read back into bulb128.net"
check quarters
check reduced

run gridedit gridedit.answers gridedit.transcript
bulb=$(size bulb.net)
echo "2. gridedit < gridedit.answers: bulb.net ($bulb), the quarters read into rows 1-5 and 5-9"
check layout

run keelcut keelcut.answers keelcut.transcript
run foilcut foilcut.answers foilcut.transcript
keel_stations=$(awk 'END { print NR - 1 }' keelcut.out)
keel_strip=$(size keelcut.net)
wing_stations=$(awk 'END { print NR - 1 }' foilcut.out)
wing_strip=$(size foilcut.net)
echo "3. keelcut < keelcut.answers: keelcut.out ($keel_stations stations), keelcut.net ($keel_strip);"
echo "   foilcut < foilcut.answers: foilcut.out ($wing_stations stations), foilcut.net ($wing_strip)"
check tables

run appgrid appgrid.answers appgrid.transcript
keel_edges=$(deck 7)
wing_edges=$(deck 8)
set -- $keel_edges $wing_edges
keel=$(size keel-trimmed.net)
wing=$(size wing-trimmed.net)
bulb=$(size bulb-new.net)
echo "4. appgrid < appgrid.answers: keel-trimmed.net ($keel), wing-trimmed.net ($wing), bulb-new.net ($bulb);"
echo "   last sweep of each phase, upper and lower half:"
sweeps appgrid.transcript "  "
check keelroot ikle="$1" ikte="$2"
check wingroot iwle="$3" iwte="$4"

cat bulb-new.net keel-trimmed.net wing-trimmed.net > design.net
run gridplot gridplot.answers gridplot.transcript
run meshdump meshdump.answers meshdump.transcript
zones=$(count '^ZONE' design.plt)
# meshdump's count lines joined, as paste -s -d ',' | sed 's/,/, /' joins them
counts=$(awk '/number of/ { s = s (n++ ? "," : "") $0 }
  END { i = index(s, ","); if (i) s = substr(s, 1, i - 1) ", " substr(s, i + 1); print s }' meshdump.transcript)
echo "5. gridplot < gridplot.answers: design.plt ($zones zones) of design.net (bulb-new.net, keel-trimmed.net, wing-trimmed.net);"
echo "   meshdump < meshdump.answers: design.grd; meshdump: $counts"
networks=$(awk -F= '/number of networks/ { print $2 + 0 }' meshdump.transcript)
panels=$(awk -F= '/number of panels/ { print $2 + 0 }' meshdump.transcript)
check panels found_networks="$networks" found_panels="$panels"

run runplan runplan.answers runplan.transcript
groups=$(count '^      ih=' setmat.f)
said=$(tail -n 1 runplan.transcript)
echo "6. runplan < runplan.answers: setmat.f from testpoints.txt, $groups heel groups; runplan: $said"
echo "   hydrosum: the force-moment files of this test matrix are post-processed by the hydrosum demo (build/demo/hydrosum)"
# a check that failed, named again where a log's reader looks first: just above the demo's last line
[ -z "$failed" ] || printf '%s' "$failed" >&2
exit $status
