#!/bin/sh
# appgrid on a bulb of revolution with a keel on its top and a wing at its
# half breadth (all from formulas, see generate.py), with the intersection
# tables keelcut and foilcut would write for them.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder

cp "$here/bulb.net" "$here/keel.net" "$here/wing.net" "$here/keelcut.out" "$here/foilcut.out" "$out/"
run appgrid appgrid.answers appgrid.transcript

cd "$out"   # the figures read its files by name: a failure names the file as the demo wrote it
echo "appgrid demo: transcript and networks in $shown"
listing
for net in keel-trimmed.net wing-trimmed.net bulb-new.net; do
  counts=$(awk 'NR == 1 { print substr($0, 1, 10); exit }' "$net")
  echo "  $net: $counts points per row and rows"
done
echo "last sweep of each phase, upper and lower half:"
sweeps appgrid.transcript " "
