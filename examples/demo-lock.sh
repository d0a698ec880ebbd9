# Sourced by run-demo.sh (make demo) and tools/readers/prepare.sh and run.sh
# (make readers): the lock they share, their build, their scratch folders
# and the end of their run.
#
# Reads:  top       the repository's top folder
#         build     the build folder as given
#         who       "make demo" or "make readers": the first words of its lines
#         before    what the run had not yet done when stopped at its start
#         phase     where the run stands (the list below)
# Sets:   demo_path BUILD/demo as given, for the lines it says
#         demo      BUILD/demo's absolute name (lock_demo)
#         bin       BUILD/bin's absolute name (programs)
#         scratch   the run's scratch folder (new_scratch), removed at its end
#         readers_tmp  make readers' TMPDIR (new_tmp), removed at its end
#         how, why, rc  at the end, for finish: how "stopped" after a signal,
#                   "failed" after a failure with why " (status N)", both
#                   empty after a good end; rc the run's status
#         err       the last failed command's message
#
# The descriptors the runs hold open on purpose, which every process they
# start inherits, so that a lock lasts until the last of them has ended:
#   9  BUILD/demo opened for reading: its flock is the demo's lock (lock_demo)
#   8  prepare.sh's 9, given to the demo it runs (8<&9), which takes a lock
#      of its own on 9, that of the demo/ of prepare.sh's scratch folder
#   5  the build folder: its flock is the build's lock (tools/build.sh)
#   6  the pipe that tools/build.sh reads until every process of the build
#      has closed it
#
# The phases (phase), where a run stands, for the last line said at its end
# (ending); a script sets those it passes through:
#   build           the programs being built: said here
#   start           before the run's own work: said here, with before
#   run             run-demo.sh: a demo running in the scratch folder
#   place           run-demo.sh: a demo's files going in; prepare.sh: the
#                   missing folders going in
#   between         run-demo.sh: between two demos, and after the last
#   check           run.sh: the checks running
#   last-line-said  the run's last line said (refuse, or its good end)
# Those but build, start and last-line-said are said by the script's own
# finish, a function it defines.

demo_path=${build%/}/demo
scratch=""
readers_tmp=""

say() { printf '%s\n' "$*" >&2; }

refuse() {  # refuse <line> [<status>]: the run ends at the line, its last, with the status (1)
  say "$1"
  phase=last-line-said
  exit "${2:-1}"
}

# at_end: ending runs once at the run's end, by its exit or by INT, TERM,
# HUP or QUIT, raised again after it, so that the run ends with the status
# that signal gives; for INT the trap is
#   ending INT; trap - EXIT INT; kill -s INT $$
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
  [ -z "$readers_tmp" ] || rm -rf -- "$readers_tmp"
  [ -z "$scratch" ] || rm -rf -- "$scratch"
}

# own <folder>: a folder that a run made, which it tells by its mark, a link
# inside it to itself; a copy of one, a folder renamed to such a name, or a
# link to one (build/demo/.make-demo-scratch.000 -> .make-demo-scratch.AbC123,
# whose mark is seen through it) is not
own() { [ ! -L "$1" ] && [ "$1/.make-demo-own" -ef "$1" ]; }

# lock_demo: makes BUILD/demo and takes its one lock, or ends the run with a
# line that says why; then removes the scratch folders of runs killed
# outright, and the TMPDIR of a killed make readers that one names. The lock
# is a flock of the folder itself, opened for reading: nothing is written to
# take it. Descriptor 9 stays open in every process started from here on,
# the build's and the programs among them, on purpose: the kernel lets the
# lock go only once all of them have ended, so that after a run killed
# outright a next one is refused while they may still write.
lock_demo() {
  if [ -L "$build/demo" ] && [ ! -e "$build/demo" ]; then
    refuse "$who failed: $demo_path is a symbolic link to a folder that does not exist ($(readlink "$build/demo"))"
  fi
  # ${err##*: }: the reason alone ("mkdir: cannot create directory 'b/demo': Permission denied": Permission denied)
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
  for f in "$demo"/.make-demo-scratch.*; do
    own "$f" || continue
    if [ -L "$f/tmp" ]; then
      t=$(readlink -- "$f/tmp")
      if own "$t"; then rm -rf -- "$t"; fi
    fi
    rm -rf -- "$f"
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
  made=$(mktemp -d "$demo/.make-demo-scratch.XXXXXX" 2>&1) || refuse "$who failed: cannot write in $demo_path (${made##*: })"
  scratch=$made
  ln -s "$scratch" "$scratch/.make-demo-own"
}

# new_tmp: make readers' TMPDIR, made new in the system's temporary folder
# (TMPDIR, or /tmp where that is not an absolute name that needs no
# quoting), marked as the run's own and named by the link tmp in the
# scratch folder, for the run that removes a killed one's scratch folder.
# Its name needs no quoting: xvfb-run makes its auth file in TMPDIR and
# hands it to Xvfb unquoted (-auth /tmp/make-readers.AbC123/xvfb-run.XyZ789/Xauthority).
new_tmp() {
  base=${TMPDIR:-/tmp}
  case $base in [!/]* | *[!A-Za-z0-9_./-]*) base=/tmp ;; esac
  made=$(mktemp -d "$base/make-readers.XXXXXX" 2>&1) || refuse "$who failed: cannot write in $base (${made##*: })"
  readers_tmp=$made
  ln -s "$readers_tmp" "$readers_tmp/.make-demo-own"
  ln -s "$readers_tmp" "$scratch/tmp"
}
