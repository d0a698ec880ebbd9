# Sourced by run-demo.sh (make demo) and tools/readers/prepare.sh (make
# readers), which set build (the build folder as given), shown (its demo/
# as given) and who ("make demo" or "make readers").

say() { printf '%s\n' "$*" >&2; }

refuse() {  # refuse <line> [<status>]: the run ends at the line, its last, with the status (1)
  say "$1"
  phase=said
  exit "${2:-1}"
}

# guard [<configure> <build>]: makes BUILD/demo and takes its one lock
# (.make-demo-lock, on descriptor 9), or ends the run with a line that says
# why, naming who holds the lock; then, with the commands given, configures
# (where BUILD has no CMakeCache.txt) and builds the programs, each command
# printed first as make would, so that no other run builds in BUILD at the
# same time. Sets demo, the folder's absolute name. Descriptor 9 stays open
# in every process started from here on, the build's and the programs among
# them, on purpose: the kernel lets the lock go only once all of them have
# ended, so that after a run killed outright a next one is refused while
# they may still write (in BUILD, in the scratch folder it would remove).
guard() {
  if [ -L "$build/demo" ] && [ ! -e "$build/demo" ]; then
    refuse "$who failed: $shown is a symbolic link to a folder that does not exist ($(readlink "$build/demo"))"
  fi
  [ -d "$build/demo" ] || err=$(mkdir -p -- "$build/demo" 2>&1) || refuse "$who failed: cannot make $shown (${err##*: })"
  demo=$(cd "$build/demo" && pwd)
  # a redirection that fails ends the shell: tried in a subshell first
  err=$( (: >> "$demo/.make-demo-lock") 2>&1) || refuse "$who failed: cannot write in $shown (${err##*: })"
  exec 9>> "$demo/.make-demo-lock"
  flock -n 9 || {
    rc=$?
    [ "$rc" = 1 ] || refuse "$who failed: cannot lock $shown (flock ended with status $rc)"
    holder=$(cat "$demo/.make-demo-lock" 2>/dev/null) || :
    case $holder in
      "$who" | "") holder="another $who" ;;
      "make demo" | "make readers") ;;
      *) holder="another make demo" ;;
    esac
    refuse "$who refused: $holder is running in $shown"
  }
  printf '%s\n' "$who" > "$demo/.make-demo-lock"   # the holder, named to a run refused
  [ "$#" = 2 ] || return 0
  phase=build
  if [ ! -f "$build/CMakeCache.txt" ]; then
    printf '%s\n' "$1"
    sh -c "$1" || built "$?"
  fi
  printf '%s\n' "$2"
  sh -c "$2" || built "$?"
}

built() { refuse "$who failed: the programs did not build (status $1); nothing in $shown was touched" "$1"; }
