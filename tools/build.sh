#!/bin/sh
# Every build of the Makefile's targets (make demo's and make readers' too),
# one at a time in a build folder: a flock of the folder itself, which the
# build's processes inherit, so that a second build (make -j3 demo build, or
# make test beside make demo) waits until the first, and all it started,
# have ended. Under the lock: the folder configured for Unix Makefiles
# where it has no CMakeCache.txt (make reads the compilers' dependency files
# in its own quoting, whatever the folder's name); one that an earlier
# version configured for Ninja taken over, its CMake files being the
# build's own; one of another generator refused with what to do. Then each
# command in turn, printed first as make prints a recipe's line (one that
# begins with @ run unprinted). Stopped by a signal, it ends only once every
# process of the build has, so that none of their lines follows the last
# line of whoever ran it.
#
# make deletes the target of a command that failed or that a signal
# stopped (CMake's makefiles say .DELETE_ON_ERROR), but a make killed
# outright (SIGKILL, as the out-of-memory killer kills) deletes nothing: an
# object or a program that its compiler or linker had begun, cut short,
# would be newer than its sources, and kept. So the folder holds a mark,
# .build-under-way, while a build is under way; a build that finds the
# mark of one killed outright configures the folder again and starts with
# CMake's clean target, saying so in one line.
# Usage: build.sh <build folder> <configure command> <command>...
set -eu
unset CDPATH   # cd prints the folder it finds through CDPATH, which $(cd ... && pwd) would take in
build=$1
configure=$2
shift 2
mark=$build/.build-under-way
marked=""   # the mark is this build's own: removed at its end
say() { printf '%s\n' "make: $*" >&2; }

# The build's make runs apart from the make of the Makefile, with its own -j:
# a recipe that is not a sub-make's is not given that make's jobserver, and
# its flags and variables are not the build's.
unset MAKEFLAGS MFLAGS MAKELEVEL

for sig in INT TERM HUP QUIT; do
  # (by then the build's processes have ended, their outputs whole or deleted by make)
  # shellcheck disable=SC2064   # the signal's name put in now
  trap "trap - $sig; [ -z \"\$marked\" ] || rm -f -- \"\$mark\"; kill -s $sig \$\$" "$sig"
done

# run <command>: printed (but for a leading @) and run, its output and errors on this script's
# (descriptors 3 and 4 copy them); its descriptor 6, which every process of the build inherits,
# is the write end of the substitution's pipe, so that the substitution ends only once all of
# them have ended: run 'setsid sleep 3 &' returns after 3 s, not at once
run() {
  case $1 in @*) set -- "${1#@}" ;; *) printf '%s\n' "$1" ;; esac
  # shellcheck disable=SC2034   # the substitution is waited for, its text unused
  { ended=$(eval "$1" 6>&1 >&3 2>&4); } 3>&1 4>&2
}

# cached <name>: the value of a CMakeCache.txt entry
cached() {
  [ -f "$build/CMakeCache.txt" ] || return 0
  while IFS= read -r line; do
    case $line in "$1":*=*) printf '%s\n' "${line#*=}"; return ;; esac
  done < "$build/CMakeCache.txt"
}

[ -d "$build" ] || err=$(mkdir -p -- "$build" 2>&1) || { say "cannot make $build (${err##*: })"; exit 1; }
exec 5< "$build"
if ! flock -n 5; then
  say "waiting for another build in $build to end"
  flock 5
fi

generator=""
fresh=""   # configured again and cleaned first: after a build killed outright, and in Ninja's folder
if [ -f "$build/CMakeCache.txt" ]; then
  generator=$(cached CMAKE_GENERATOR)
  case $generator in
    "Unix Makefiles" | "") ;;
    Ninja)
      say "$build was configured for Ninja by an earlier version: configured again for Unix Makefiles and cleaned, everything built anew"
      fresh=yes ;;
    *) say "$build was configured for $generator, which the Makefile does not build with: remove $build/CMakeCache.txt and $build/CMakeFiles, then run make again"
       exit 1 ;;
  esac
fi
if [ -z "$fresh" ] && [ -e "$mark" ]; then
  say "the last build in $build was killed before its end: configured again and cleaned first (CMake's clean target), so that nothing it cut short is kept"
  fresh=yes
fi
# the mark, made before anything in the folder is written; this build's own (removed at its
# end, whatever its end but a kill) once what a killed build left is cleaned
trap '[ -z "$marked" ] || rm -f -- "$mark"' EXIT
err=$( (: > "$mark") 2>&1) || { say "cannot write in $build (${err##*: })"; exit 1; }
[ -n "$fresh" ] || marked=yes
if [ "$generator" = Ninja ]; then
  rm -rf -- "$build/CMakeCache.txt" "$build/CMakeFiles" "$build/build.ninja" "$build/.ninja_log" "$build/.ninja_deps"
fi
if [ -n "$fresh" ] || [ ! -f "$build/CMakeCache.txt" ]; then
  # CMake 3.25 cannot configure there (its own files break): said before its many lines
  for dir in "$(pwd -P)" "$(cd -P -- "$build" && pwd -P)"; do
    case $dir in *'"'* | *';'*)
      say "CMake cannot build in $dir: a double quote or a semicolon in a folder's name breaks its files; move the checkout to a folder without them"
      exit 1 ;;
    esac
  done
  run "$configure"
fi
if [ -n "$fresh" ]; then
  cmake=$(cached CMAKE_COMMAND)   # the cmake that configured it
  "${cmake:-cmake}" --build "$build" --target clean
  marked=yes
fi
for command; do
  run "$command"
done
