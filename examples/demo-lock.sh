# Sourced by run-demo.sh (make demo) and tools/readers/prepare.sh (make
# readers), which set build (the build folder as given), shown (its demo/
# as given) and who ("make demo" or "make readers").

say() { printf '%s\n' "$*" >&2; }

refuse() {  # refuse <line> [<status>]: the run ends at the line, its last, with the status (1)
  say "$1"
  phase=said
  exit "${2:-1}"
}

# at_end: the script's finish runs once at the run's end, by its exit or by
# INT, TERM or HUP (raised again after it, so that the run ends with the
# status that signal gives), with rc the run's status, how "stopped" after a
# signal, "failed" after a failure, empty where the run ended well, and why
# " (status N)" after a failure
at_end() {
  trap ending EXIT
  for sig in INT TERM HUP; do
    trap "ending $sig; trap - EXIT $sig; kill -s $sig \$\$" "$sig"
  done
}

# shellcheck disable=SC2317   # reached from the traps
ending() {
  rc=$?
  set +e
  trap '' INT TERM HUP
  how=""
  why=""
  if [ -n "${1:-}" ]; then
    how=stopped
  elif [ "$rc" != 0 ]; then
    how=failed
    why=" (status $rc)"
  fi
  finish
}

# programs: bin, the absolute name of BUILD/bin, or the run ends saying there is none
programs() {
  bin=$(cd "$build/bin" 2>/dev/null && pwd) || refuse "$who failed: no ${build%/}/bin (make programs builds it)"
}

# guard [<configure> <build>]: makes BUILD/demo and takes its one lock, or
# ends the run with a line that says why, naming who holds the lock; then
# removes what a run killed outright left, and with the commands given
# configures (where BUILD has no CMakeCache.txt) and builds the programs,
# each command printed first as make would, so that no other run builds in
# BUILD at the same time. Sets demo, the folder's absolute name.
#
# The lock is a flock of BUILD/demo itself, opened for reading on
# descriptor 9: nothing is written to take it, so a link planted in the
# folder has nothing to write through. The holder's name goes into
# .make-demo-lock by a rename of a file made new (never opened where it
# was), which replaces a link rather than its target; a .make-demo-lock
# that is not a plain file is refused before anything is written.
# Descriptor 9 stays open in every process started from here on, the
# build's and the programs among them, on purpose: the kernel lets the
# lock go only once all of them have ended, so that after a run killed
# outright a next one is refused while they may still write (in BUILD, in
# the scratch folder it would remove).
guard() {
  if [ -L "$build/demo" ] && [ ! -e "$build/demo" ]; then
    refuse "$who failed: $shown is a symbolic link to a folder that does not exist ($(readlink "$build/demo"))"
  fi
  [ -d "$build/demo" ] || err=$(mkdir -p -- "$build/demo" 2>&1) || refuse "$who failed: cannot make $shown (${err##*: })"
  demo=$(cd "$build/demo" && pwd)
  lock=$demo/.make-demo-lock
  if [ -L "$lock" ]; then
    refuse "$who failed: $shown/.make-demo-lock is a symbolic link (to $(readlink "$lock")), not the demo's lock file; left as it is"
  elif [ -d "$lock" ]; then
    refuse "$who failed: $shown/.make-demo-lock is a folder, not the demo's lock file; left as it is"
  elif [ -e "$lock" ] && [ ! -f "$lock" ]; then
    refuse "$who failed: $shown/.make-demo-lock is a special file, not the demo's lock file; left as it is"
  fi
  # a redirection that fails ends the shell: tried in a subshell first
  err=$( (: 9< "$demo") 2>&1) || refuse "$who failed: cannot read $shown (${err##*: })"
  exec 9< "$demo"
  flock -n 9 || {
    rc=$?
    [ "$rc" = 1 ] || refuse "$who failed: cannot lock $shown (flock ended with status $rc)"
    holder=""
    if [ -f "$lock" ] && [ ! -L "$lock" ]; then holder=$(head -c 64 "$lock" 2>/dev/null) || :; fi
    case $holder in
      "$who" | "") holder="another $who" ;;
      "make demo" | "make readers") ;;
      *) holder="another make demo" ;;
    esac
    refuse "$who refused: $holder is running in $shown"
  }
  # the holder, named to a run refused: a file made new under a name no one
  # can foresee (noclobber: made or refused, never opened where it is)
  err=$( (set -C && named=$(mktemp -u "$lock.XXXXXX") && printf '%s\n' "$who" > "$named" &&
    mv -f -T -- "$named" "$lock") 2>&1) || refuse "$who failed: cannot write in $shown (${err##*: })"
  tidy
  [ "$#" = 2 ] || return 0
  phase=build
  if [ ! -f "$build/CMakeCache.txt" ]; then
    printf '%s\n' "$1"
    sh -c "$1" || built "$?"
  fi
  printf '%s\n' "$2"
  sh -c "$2" || built "$?"
}

built() { refuse "$who failed: the programs did not build (status $1); the demo's folders in $shown are as they were" "$1"; }

# tidy: what a run killed outright left, removed under the lock: the scratch folders, a holder's
# file not yet renamed, the lock of a version that stored a pid, and make readers' scratch folder
# of a version that kept it in BUILD
tidy() {
  set --
  for f in "$demo/.make-demo-scratch" "$demo/.make-readers-scratch" "$lock".?????? "$build"/demo-scratch.??????; do
    if [ -e "$f" ] || [ -L "$f" ]; then set -- "$@" "$f"; fi
  done
  for f in "$demo/.make-demo-running" "$demo"/.make-demo-running.*; do
    if [ -L "$f" ]; then set -- "$@" "$f"; fi
  done
  [ "$#" = 0 ] || rm -rf -- "$@"
}
