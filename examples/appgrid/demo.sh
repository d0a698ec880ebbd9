#!/bin/sh
# appgrid on a bulb of revolution with a keel on its top and a wing at its
# half breadth (all from formulas, see generate.py), with the intersection
# tables keelcut and foilcut would write for them.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder

cp "$here/bulb.net" "$here/keel.net" "$here/wing.net" "$here/keelcut.out" "$here/foilcut.out" "$out/"
run appgrid appgrid.answers appgrid.transcript
# the keel's rows above the bulb (7 of 9, keelcut.out's etas) and its cut row;
# the wing's outside it (7 of 9, foilcut.out's) and its cut row; the new bulb of
# imo x jmo = 30 x 9 (deck 1), its middle row twice; for each half two phases
# of 30 sweeps (decks 2 and 3)
made networks keel-trimmed.net "1 (9 x 8)" networks wing-trimmed.net "1 (17 x 8)" \
  networks bulb-new.net "1 (30 x 10)" phases appgrid.transcript "4 (ending at sweeps 30, 60, 30, 60)"
# their headers' counts, "  keel-trimmed.net:     9    8 points per row and rows"
counts=$(cd "$out" && awk 'FNR == 1 { printf "  %s: %5d%5d points per row and rows\n", FILENAME, substr($0, 1, 5), substr($0, 6, 5) }' \
  keel-trimmed.net wing-trimmed.net bulb-new.net)
swept=$(sweeps " " appgrid.transcript)
echo "appgrid demo: transcript and networks in $shown"
listing
printf '%s\n' "$counts"
echo "last sweep of each phase, upper and lower half:"
printf '%s\n' "$swept"
