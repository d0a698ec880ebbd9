# Sourced by the examples' demo.sh, run as
#   sh <folder>/demo.sh <bin folder> <output folder> [<folder it names>]
# (run-demo.sh: the output folder is a scratch one, the folder its files go
# into named). Sets bin, out, shown and here (the example's folder); run sets
# step, which made names.
# Every step of a demo.sh stands on its own line, so that set -e stops the
# demo at any that fails: a figure of its summary is read into a variable
# first (an assignment takes the status of its $( )), never inside an echo,
# and by one command, never by a pipeline whose first commands may fail
# unseen.
unset CDPATH   # cd prints the folder it finds through CDPATH
bin=$1
out=$(cd "$2" && pwd)   # absolute: the demo may cd into it
shown=${3:-$2}
here=$(cd "${0%demo.sh}." && pwd)

# run <program> <answers> <transcript> runs the program in the output folder
# on a file of answers of the example's folder, its standard output into the
# transcript, and names the step for made. A status other than 0 stops the
# demo, named with it, with the end of that output (where appgrid and
# surfmesh say why they stopped) and with the first and the last line of its
# standard error (where the text layer names a file it could not open, and
# the line it stopped at): make demo removes the transcript with its scratch
# folder. A run that ends well passes its standard error on whole. That is
# kept in memory, not in a file beside the outputs: on a full disk the
# program's own line (No space left on device) would go with it.
tail_lines=5   # of the transcript, under the line of a program that failed

run() {
  step="$1 < examples/${here##*/}/$2"
  rc=0
  errs=$(cd "$out" && exec "$bin/$1" < "$here/$2" 2>&1 > "$3") || rc=$?
  if [ "$rc" = 0 ]; then
    if [ -n "$errs" ]; then printf '%s\n' "$errs" >&2; fi
    return 0
  fi
  if [ -s "$out/$3" ]; then
    printf '%s\n' "$step ended with status $rc; the end of its output:" >&2
    tail -n "$tail_lines" "$out/$3" | awk '{ print "  " $0 }' >&2
  else
    printf '%s\n' "$step ended with status $rc, nothing on its output" >&2
  fi
  if [ -n "$errs" ]; then
    printf '%s\n' "$errs" | awk '{ last = $0 } NR == 1 { first = $0 }
      END {
        if (NR == 1) print "its standard error:\n  " first
        else if (NR == 2) print "its standard error:\n  " first "\n  " last
        else print "the first and the last of the " NR " lines on its standard error:\n  " first "\n  " last
      }' >&2
  fi
  exit "$rc"
}

# made <kind> <file> <figure> ...: what the step run last made, each file
# of the output folder read by demo-figures.awk into its figure (how many
# networks, zones, rows... it holds, and their sizes) against the one its
# example must give; a figure that differs, or a file that is not there,
# empty, cut short or of junk, stops the demo with one line naming the
# step, the file and both figures. It prints nothing else: a demo reads
# what it shows of the files itself, once they are checked.
made() {
  (cd "$out" && awk -v step="$step" -f "$here/../demo-figures.awk" "$@")
}

# sweeps <indent> <transcript>: appgrid's last sweep of each phase, the
# line it prints twice ("iter,resrms,resmax=   30  0.23338E-03  0.96182E-02")
sweeps() {
  awk -v indent="$1" '/iter,resrms,resmax=/ {
      if ($0 == previous && !twice) print indent $0
      twice = ($0 == previous)
      previous = $0
    }' "$out/$2"
}

# headers <indent> <file>: a network file's header lines ("   17    9    0 bulb"),
# each after its ni x nj points
headers() {
  awk -v indent="$1" -v at=1 'FNR == at { print indent $0; at += 1 + substr($0, 1, 5) * substr($0, 6, 5) }' "$out/$2"
}

# listing: the output folder's names, indented, as ls sorts them
listing() {
  names=$(ls "$out")
  [ -n "$names" ] || return 0
  while IFS= read -r name; do
    printf '  %s\n' "$name"
  done <<NAMES
$names
NAMES
}
