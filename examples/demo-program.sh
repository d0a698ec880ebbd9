# Sourced by the examples' demo.sh, run as
#   sh <folder>/demo.sh <bin folder> <output folder> [<folder it names>]
# (run-demo.sh: the output folder is a scratch one, the folder its files go
# into named). Sets bin, out, shown and here (the example's folder).
bin=$1
out=$2
shown=${3:-$2}
here=$(cd "${0%demo.sh}." && pwd)

# run <program> <answers> <transcript> runs the program in the output folder
# on a file of answers of the example's folder, its standard output into the
# transcript. A status other than 0 stops the demo, named with it and with
# the end of that output (where appgrid and surfmesh say why they stopped):
# make demo removes the transcript with its scratch folder.
tail_lines=5   # of the transcript, under the line of a program that failed

run() {
  (cd "$out" && "$bin/$1" < "$here/$2" > "$3") || {
    rc=$?
    ran="$1 < examples/${here##*/}/$2 ended with status $rc"
    if [ -s "$out/$3" ]; then
      printf '%s\n' "$ran; the end of its output:" >&2
      tail -n "$tail_lines" "$out/$3" | awk '{ print "  " $0 }' >&2
    else
      printf '%s\n' "$ran, nothing on its output" >&2
    fi
    exit "$rc"
  }
}
