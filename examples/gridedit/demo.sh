#!/bin/sh
# gridedit: a keel resplined, deepened and written whole and in part; a bulb
# truncated and split; a hull cut at a transom x and given an overhung transom.
# Usage: sh demo.sh <bin folder> <output folder> [<folder it names>]
set -e
. "${0%demo.sh}../demo-program.sh"   # $0 without its name: the example's folder

for job in keel bulb hull; do
  cp "$here/$job.net" "$out/"
  run gridedit "$job.answers" "$job.transcript"
done
printf '%s\n' "gridedit demo: transcripts and networks in $shown"
listing
