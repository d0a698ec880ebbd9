#!/bin/sh
# What make readers runs before its checks: the demo's folders that the
# checks read, made by the demo where they are missing. A folder that is
# there is read as it stands (the design loop repeated by hand in
# design-loop/, its answers edited, say) and nothing in it is touched: the
# demo, which rewrites its own files in every folder (answers among them),
# runs in the run's scratch folder (demo-lock.sh's), and only the folders
# that were missing (or empty) are renamed in from there. It holds make
# demo's lock from the build to its end, so that neither builds nor writes
# under the other; a run killed outright leaves at most its scratch
# folder, which the next make readers or make demo removes. A run that
# fails or is stopped ends with a line of its own that begins
# "make readers".
# Usage: prepare.sh <build folder> [<configure command> <build command>]
#   (without the commands, the programs of its bin/ as they are)
set -eu
unset CDPATH   # cd prints the folder it finds through CDPATH, which $(cd ... && pwd) would take in
build=${1:-build}
case $0 in */*) here=${0%/*} ;; *) here=. ;; esac
here=$(cd "$here" && pwd)
top=$here/../..
who="make readers"
before="before the demo's missing folders were made"
. "$top/examples/demo-lock.sh"

phase=start   # then build, start again (the demo in the scratch folder too), place (demo-lock.sh has the phases)
missing=""    # the folders to make
made=""       # those renamed into place

# finish: a run that did not end well, after its start (demo-lock.sh's ending), says so last
# shellcheck disable=SC2317   # reached from the traps
finish() {
  case $phase in
    place)
      left=""
      for job in $missing; do
        # (a word of the list: " surfmesh convert " holds " convert ")
        case " $made " in *" $job "*) ;; *) left="$left, $demo_path/$job" ;; esac
      done
      say "make readers $how$why: while the missing folders went in; not made: ${left#, }" ;;
  esac
}
at_end
lock_demo
[ "$#" != 3 ] || build_programs "$2" "$3"
phase=start

for job in surfmesh convert design-loop hydrosum; do
  if [ ! -d "$demo/$job" ] || [ -z "$(ls -A "$demo/$job")" ]; then missing="$missing $job"; fi
done
[ -n "$missing" ] || exit 0

programs
new_scratch
ln -s "$bin" "$scratch/bin"
# the demo's own lock is on descriptor 9: this run's goes with it on 8, so that the demo and its
# programs hold it too, and a run killed outright keeps others out while they may still write
if ! sh "$top/examples/run-demo.sh" "$scratch" 8<&9 > "$scratch/demo.log" 2>&1; then
  cat "$scratch/demo.log"
  refuse "make readers failed: the demo, run to make$missing under $demo_path, failed (its lines above); the demo's folders in $demo_path are as they were"
fi
phase=place
for job in $missing; do
  # a rename, which takes the place of an empty folder and never goes into one
  if ! err=$(mv -T -- "$scratch/demo/$job" "$demo/$job" 2>&1); then
    say "$err"
    refuse "make readers failed: $demo_path/$job not made by the demo's rename"
  fi
  made="$made $job"
  echo "$demo_path/$job: missing, made by the demo"
done
