# Sourced by run-demo.sh (make demo) and tools/readers/prepare.sh and run.sh
# (make readers): the lock they share, their build, their scratch folder
# and the end of their run.
#
# Reads:  top       the repository's top folder
#         build     the build folder as given
#         who       "make demo" or "make readers": the first words of its lines
#         before    what the run had not yet done when stopped at its start
#         phase     where the run stands: build and start are said here, any
#                   other by the script's own finish (a function it defines)
# Sets:   demo_path BUILD/demo as given, for the lines it says
#         demo      BUILD/demo's absolute name (lock_demo)
#         bin       BUILD/bin's absolute name (programs)
#         scratch   the run's scratch folder (new_scratch), removed at its end
#         how, why, rc  at the end, for finish: how "stopped" after a signal,
#                   "failed" after a failure with why " (status N)", both
#                   empty after a good end; rc the run's status
#         err       the last failed command's message
# and holds the lock on descriptor 9.

demo_path=${build%/}/demo
scratch=""

say() { printf '%s\n' "$*" >&2; }

refuse() {  # refuse <line> [<status>]: the run ends at the line, its last, with the status (1)
  say "$1"
  phase=last-line-said
  exit "${2:-1}"
}

# at_end: ending runs once at the run's end, by its exit or by INT, TERM,
# HUP or QUIT (raised again after it, so that the run ends with the status
# that signal gives)
at_end() {
  trap ending EXIT
  for sig in INT TERM HUP QUIT; do
    trap "ending $sig; trap - EXIT $sig; kill -s $sig \$\$" "$sig"
  done
}

# shellcheck disable=SC2317   # reached from the traps
ending() {
  rc=$?
  set +e
  trap '' INT TERM HUP QUIT
  how=""
  why=""
  if [ -n "${1:-}" ]; then
    how=stopped
  elif [ "$rc" != 0 ]; then
    how=failed
    why=" (status $rc)"
  fi
  if [ -n "$how" ]; then
    case $phase in
      last-line-said) ;;
      build) say "$who $how$why: while the programs were built; the demo's folders in $demo_path are as they were" ;;
      start) say "$who $how$why: $before; the demo's folders in $demo_path are as they were" ;;
      *) finish ;;
    esac
  fi
  [ -z "$scratch" ] || rm -rf -- "$scratch"
}

# lock_demo: makes BUILD/demo and takes its one lock, or ends the run with a
# line that says why; then removes the scratch folders of runs killed
# outright. The lock is a flock of the folder itself, opened for reading:
# nothing is written to take it. Descriptor 9 stays open in every process
# started from here on, the build's and the programs among them, on
# purpose: the kernel lets the lock go only once all of them have ended, so
# that after a run killed outright a next one is refused while they may
# still write.
lock_demo() {
  if [ -L "$build/demo" ] && [ ! -e "$build/demo" ]; then
    refuse "$who failed: $demo_path is a symbolic link to a folder that does not exist ($(readlink "$build/demo"))"
  fi
  [ -d "$build/demo" ] || err=$(mkdir -p -- "$build/demo" 2>&1) || refuse "$who failed: cannot make $demo_path (${err##*: })"
  demo=$(cd "$build/demo" && pwd)
  # a redirection that fails ends the shell: tried in a subshell first
  err=$( (: 9< "$demo") 2>&1) || refuse "$who failed: cannot read $demo_path (${err##*: })"
  exec 9< "$demo"
  flock -n 9 || {
    rc=$?
    [ "$rc" = 1 ] || refuse "$who failed: cannot lock $demo_path (flock ended with status $rc)"
    refuse "$who refused: another make demo or make readers, or a program one of them started, is running in $demo_path"
  }
  # a killed run's scratch folder: its name and its mark, a link to itself,
  # which a copy or a folder renamed to such a name does not have
  for f in "$demo"/.make-demo-scratch.*; do
    if [ "$f/.make-demo-own" -ef "$f" ]; then rm -rf -- "$f"; fi
  done
}

# build_programs <configure command> <build command>: under the build
# folder's own lock (tools/build.sh), as make builds
build_programs() {
  phase=build
  sh "$top/tools/build.sh" "$build" "$1" "$2" || {
    rc=$?
    refuse "$who failed: the programs did not build (status $rc); the demo's folders in $demo_path are as they were" "$rc"
  }
}

# programs: bin, or the run ends saying there is none
programs() {
  bin=$(cd "$build/bin" 2>/dev/null && pwd) || refuse "$who failed: no ${build%/}/bin (make programs builds it)"
}

# new_scratch: the run's scratch folder, made new in BUILD/demo (renames from
# it stay on one file system) under a name no one can foresee, marked as
# the run's own
new_scratch() {
  err=$(mktemp -d "$demo/.make-demo-scratch.XXXXXX" 2>&1) || refuse "$who failed: cannot write in $demo_path (${err##*: })"
  scratch=$err
  ln -s "$scratch" "$scratch/.make-demo-own"
}
