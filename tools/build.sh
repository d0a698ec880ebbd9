#!/bin/sh
# Every build of the Makefile's targets (make demo's and make readers' too),
# one at a time in a build folder: a flock of the folder itself, which the
# build's processes inherit, so that a second build (make -j3 demo test, or
# make test beside make demo) waits until the first, and all it started,
# have ended. Under the lock: the folder configured for Ninja where it has
# no CMakeCache.txt (Ninja's log records only the commands that finished,
# so that a build killed outright is taken up again where it was cut), one
# configured for another generator refused with what to do; then each
# command in turn, printed first as make prints a recipe's line (one that
# begins with @ run unprinted). Stopped by a signal, it ends only once
# every process of the build has, so that none of their lines follows the
# last line of whoever ran it.
# Usage: build.sh <build folder> <configure command> <command>...
set -eu
build=$1
configure=$2
shift 2
say() { printf '%s\n' "make: $*" >&2; }

for sig in INT TERM HUP QUIT; do
  # shellcheck disable=SC2064   # the signal's name put in now
  trap "trap - $sig; kill -s $sig \$\$" "$sig"
done

# run <command>: printed (but for a leading @) and run; the build's processes hold the pipe of
# the substitution on descriptor 6, which ends only once every one of them has
run() {
  case $1 in @*) set -- "${1#@}" ;; *) printf '%s\n' "$1" ;; esac
  # shellcheck disable=SC2034   # the substitution is waited for, its text unused
  { ended=$(eval "$1" 6>&1 >&3 2>&4); } 3>&1 4>&2
}

[ -d "$build" ] || err=$(mkdir -p -- "$build" 2>&1) || { say "cannot make $build (${err##*: })"; exit 1; }
exec 5< "$build"
if ! flock -n 5; then
  say "waiting for another build in $build to end"
  flock 5
fi

if [ -f "$build/CMakeCache.txt" ]; then
  generator=""
  while IFS= read -r line; do
    case $line in CMAKE_GENERATOR:INTERNAL=*) generator=${line#*=}; break ;; esac
  done < "$build/CMakeCache.txt"
  case $generator in
    Ninja | "") ;;
    *) say "$build was configured for $generator by an earlier version; the suite builds with Ninja now: remove $build/CMakeCache.txt and $build/CMakeFiles, then run make again"
       exit 1 ;;
  esac
else
  command -v ninja > /dev/null || { say "no ninja, which builds the suite (Debian package ninja-build)"; exit 1; }
  run "$configure"
fi
for command; do
  run "$command"
done
