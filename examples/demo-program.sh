# Sourced by the examples' demo.sh, run as
#   sh <folder>/demo.sh <bin folder> <output folder> [<folder it names>]
# (run-demo.sh: the output folder is a scratch one, the folder its files go
# into named). Sets bin, out, shown and here (the example's folder).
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
# transcript. A status other than 0 stops the demo, named with it, with the
# end of that output (where appgrid and surfmesh say why they stopped) and
# with the first and the last line of its standard error (where the text
# layer names a file it could not open, and the line it stopped at): make
# demo removes the transcript with its scratch folder. A run that ends well
# passes its standard error on whole.
tail_lines=5   # of the transcript, under the line of a program that failed

run() {
  errs=$(mktemp "$out/.stderr.XXXXXX")   # made new: never a file of that name, nor through a link
  rc=0
  (cd "$out" && "$bin/$1" < "$here/$2" > "$3" 2> "$errs") || rc=$?
  if [ "$rc" = 0 ]; then
    if [ -s "$errs" ]; then cat "$errs" >&2; fi
    rm -f "$errs"
    return 0
  fi
  ran="$1 < examples/${here##*/}/$2 ended with status $rc"
  if [ -s "$out/$3" ]; then
    printf '%s\n' "$ran; the end of its output:" >&2
    tail -n "$tail_lines" "$out/$3" | awk '{ print "  " $0 }' >&2
  else
    printf '%s\n' "$ran, nothing on its output" >&2
  fi
  awk '{ last = $0 } NR == 1 { first = $0 }
    END {
      if (NR == 1) print "its standard error:\n  " first
      else if (NR == 2) print "its standard error:\n  " first "\n  " last
      else if (NR > 2) print "the first and the last of the " NR " lines on its standard error:\n  " first "\n  " last
    }' "$errs" >&2
  rm -f "$errs"
  exit "$rc"
}

# listing: the output folder's names, indented, as ls sorts them
listing() {
  names=$(ls "$out")
  [ -z "$names" ] || printf '%s\n' "$names" | sed 's/^/  /'
}

# count <pattern> <file>: how many lines of the file the pattern (an awk
# regular expression) matches; a file that cannot be read stops the demo
count() {
  awk -v re="$1" '$0 ~ re { n++ } END { print n + 0 }' "$2"
}

# sweeps <transcript> <indent>: appgrid's last sweep of each phase, the
# residual line it repeats when it has converged (uniq -d's lines)
sweeps() {
  awk -v p="$2" '/iter,resrms,resmax=/ { if ($0 == prev) { if (!shown) print p $0; shown = 1 } else shown = 0; prev = $0 }' "$1"
}
