#!/bin/sh
# gridedit: a keel resplined, deepened and written whole and in part; a bulb
# truncated and split; a hull cut at a transom x and given an overhung transom.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder

cp "$here/keel.net" "$here/bulb.net" "$here/hull.net" "$out/"
run gridedit keel.answers keel.transcript
# the keel's 9 x 5 resplined to 17 stations and extended by 2 rows; its block 3-7 x 2-4
made networks keel-edited.net "1 (17 x 7)" networks keel-block.net "1 (5 x 3)"
run gridedit bulb.answers bulb.transcript
# truncate and splitbulb move the bulb's points, not their counts
made networks bulb-truncated.net "1 (17 x 9)" networks bulb-split.net "1 (17 x 9)"
run gridedit hull.answers hull.transcript
# as do tranatx and transom the hull's
made networks hull-cut.net "1 (7 x 13)" networks hull-transom.net "1 (7 x 13)"
printf '%s\n' "gridedit demo: transcripts and networks in $shown"
listing
