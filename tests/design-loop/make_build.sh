#!/bin/sh
# The Makefile's builds: one at a time in a build folder, redoing only what
# changed, never left half made. make -j3 demo build (a cmake stub whose
# builds last a second and record any that overlap): the two builds run one
# after the other, the second saying once that it waits, and the demo runs.
# A small project of its own built by the Makefile and tools/build.sh from a
# folder whose name holds an apostrophe and an ampersand, each compile and
# link logged by a launcher: built twice, the second compiles and links
# nothing; a touched source compiles its own object alone and links the
# program. Killed outright (SIGKILL) while the launcher holds a compile or
# a link, its output left empty as a compiler or a linker cut short leaves
# it: the whole process group while compiling and while linking, and the
# linker alone with the program removed first; the next make ends 0 with
# the program running, and the one after it builds nothing. A build folder
# an earlier version configured for Ninja is taken over; one of another
# generator is refused with what to do, and nothing is built.
# Usage: make_build.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work/stubs"
command -v make > /dev/null || fail "no make to run the Makefile"
pid=""
trap 'if [ -n "$pid" ]; then kill -s KILL -- "-$pid" 2>/dev/null || :; fi' EXIT
mk() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$work/stubs:$PATH" make "$@"; }


# make -j3 demo build: a cmake stub that marks a build running until the other build has said
# that it waits (30 s at most), so that the two meet however slowly either starts
cat > "$work/stubs/cmake" <<EOF
#!/bin/sh
building=$(sq "$work/building")
log=$(sq "$work/builds.log")
said=$(sq "$work/jobs.log")
EOF
cat >> "$work/stubs/cmake" <<'EOF'
[ "$1" = --build ] || exit 0
[ ! -e "$building" ] || echo overlap >> "$log"
mkdir -- "$building"
echo "$*" >> "$log"
i=0
until grep -q '^make: waiting for another build' "$said" || [ "$i" -ge 300 ]; do
  sleep 0.1
  i=$((i + 1))
done
rmdir -- "$building"
EOF
chmod +x "$work/stubs/cmake"
# (in a copy of the Makefile and its scripts: the recipes take BUILD as a word of the shell)
jobs=$work/jobs
mkdir -p "$jobs/b"
cp -R "$src/Makefile" "$src/tools" "$src/examples" "$jobs/"
ln -s "$bin" "$jobs/b/bin"
: > "$jobs/b/CMakeCache.txt"
rc=0
mk -s -j3 -C "$jobs" demo build BUILD=b CMAKE=cmake JOBS=1 > "$work/jobs.log" 2>&1 || rc=$?
[ "$rc" = 0 ] || fail "make -j3 demo build: status $rc: $(cat "$work/jobs.log")"
[ "$(grep -c overlap "$work/builds.log")" = 0 ] || fail "make -j3 demo build: two builds at once: $(cat "$work/builds.log")"
[ "$(grep -c -- --build "$work/builds.log")" = 2 ] || fail "make -j3 demo build: built $(grep -c -- --build "$work/builds.log") times, not twice"
[ "$(grep -c "^make: waiting for another build in b to end$" "$work/jobs.log")" = 1 ] ||
  fail "make -j3 demo build: the second did not say once that it waits: $(cat "$work/jobs.log")"
grep -q '^design loop in ' "$work/jobs.log" || fail "make -j3 demo build: the demo did not run: $(cat "$work/jobs.log")"
rm "$work/stubs/cmake"


# a small project, the Makefile and tools/build.sh its own, in a folder whose
# name holds a blank, an apostrophe and an ampersand; launch, the compiler's
# and the linker's launcher on PATH, logs each output it makes, and where
# $work/hold names its step (compile or link) makes that output empty (as a
# compiler or a linker cut short leaves it), marks its start (its pid in
# $work/pid) and waits to be killed
tree="$work/Sam's yard & co"
mkdir -p "$tree/tools"
cp "$src/Makefile" "$tree/"
cp "$src/tools/build.sh" "$tree/tools/"
cat > "$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.21)
project(tiny CXX)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_executable(hello hello.cpp words.cpp)
add_custom_target(programs DEPENDS hello)
EOF
printf 'const char* words();\n' > "$tree/words.hpp"
printf '#include "words.hpp"\n#include <cstdio>\nint main() { std::puts(words()); }\n' > "$tree/hello.cpp"
printf '#include "words.hpp"\nconst char* words() { return "hello"; }\n' > "$tree/words.cpp"
{
  printf '#!/bin/sh\nstep=link\nprev=""\n'
  printf 'for a; do [ "$prev" != -o ] || out=$a; [ "$a" != -c ] || step=compile; prev=$a; done\n'
  printf 'echo "$step ${out##*/}" >> %s\n' "$(sq "$work/launched")"
  printf 'if [ "$(cat %s 2> /dev/null)" = "$step" ]; then\n' "$(sq "$work/hold")"
  printf '  : > "$out"\n  echo "$$" > %s\n  : > %s\n' "$(sq "$work/pid")" "$(sq "$work/started")"
  printf '  while [ -f %s ]; do sleep 0.1; done\n  exit 1\nfi\nexec "$@"\n' "$(sq "$work/hold")"
} > "$work/stubs/launch"
chmod +x "$work/stubs/launch"
flags="-DCMAKE_CXX_COMPILER_LAUNCHER=launch -DCMAKE_CXX_LINKER_LAUNCHER=launch"

# build <log> <make's arguments>...: make run in the tree on b/, its output in $work/<log>.log,
# its status in rc, what it compiled and linked in $work/launched
build() {
  log=$work/$1.log
  shift
  : > "$work/launched"
  rc=0
  (cd "$tree" && mk "$@" BUILD=b JOBS=2 CMAKE_FLAGS="$flags" > "$log" 2>&1) || rc=$?
}
# built <what> <log> <steps>: the make ended 0 having made the steps (sorted, | between two),
# and the program runs
built() {
  [ "$rc" = 0 ] || fail "$1: status $rc: $(cat "$work/$2.log")"
  [ "$(sort "$work/launched" | tr '\n' '|')" = "$3" ] ||
    fail "$1: made $(sort "$work/launched" | tr '\n' '|'), not $3: $(cat "$work/$2.log")"
  [ "$("$tree/b/bin/hello")" = hello ] || fail "$1: the program does not run"
}

# built twice, two builds under one make -j3 (its jobserver not the build's), then a source touched
everything="compile hello.cpp.o|compile words.cpp.o|link hello|"
build first -j3 programs build
built "make -j3 programs build" first "$everything"
! grep -i 'jobserver\|warning' "$work/first.log" || fail "make -j3 programs build: said a warning: $(cat "$work/first.log")"
build again -j3 programs build
built "make -j3 programs build again" again ""
sleep 1   # later than the objects on a file system that keeps whole seconds
touch "$tree/words.cpp"
build touched programs
built "make programs after a source was touched" touched "compile words.cpp.o|link hello|"

# killed outright: the whole group while the launcher holds a compile or a link (a source touched
# first), or the linker alone (the program removed first, the launcher's pid); then a make
# (which cleans first after a kill of its own build.sh, or only links again), and a make that
# builds nothing
killed="make: the last build in b was killed before its end: configured again and cleaned first (CMake's clean target), so that nothing it cut short is kept"
# step     killed  the next make
while read -r step what next; do
  row="the $what killed at its $step"
  if [ "$what" = linker ]; then rm "$tree/b/bin/hello"; else sleep 1; touch "$tree/hello.cpp"; fi
  echo "$step" > "$work/hold"
  rm -f "$work/started"
  (cd "$tree" && exec setsid env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$work/stubs:$PATH" make programs BUILD=b JOBS=1 \
    CMAKE_FLAGS="$flags" > "$work/killed.log" 2>&1) &
  pid=$!
  await "$work/started" || fail "$row: the $step never started: $(cat "$work/killed.log")"
  case $what in
    group) kill -s KILL -- "-$pid" ;;
    linker) kill -s KILL "$(cat "$work/pid")" ;;
  esac
  rc=0
  wait "$pid" 2>/dev/null || rc=$?
  pid=""
  rm "$work/hold"
  [ "$rc" != 0 ] || fail "$row: its make ended 0"
  build next programs
  case $next in
    cleaned)
      built "$row, then make" next "$everything"
      [ "$(head -n 1 "$work/next.log")" = "$killed" ] || fail "$row, then make: its first line not the kill's: $(cat "$work/next.log")" ;;
    linked)
      built "$row, then make" next "link hello|" ;;
  esac
  build again programs
  built "$row, then make twice" again ""
done <<'TABLE'
compile  group   cleaned
link     group   cleaned
link     linker  linked
TABLE

# a build folder that an earlier version configured for Ninja, the program it left cut short
# (empty): taken over; one of another generator refused, nothing run
mkdir -p "$tree/old/bin" "$tree/old/CMakeFiles"
echo "CMAKE_GENERATOR:INTERNAL=Ninja" > "$tree/old/CMakeCache.txt"
: > "$tree/old/build.ninja"
: > "$tree/old/bin/hello"
rc=0
(cd "$tree" && mk -s programs BUILD=old JOBS=2 > "$work/old.log" 2>&1) || rc=$?
[ "$rc" = 0 ] || fail "a Ninja build folder: status $rc: $(cat "$work/old.log")"
[ "$(head -n 1 "$work/old.log")" = "make: old was configured for Ninja by an earlier version: configured again for Unix Makefiles and cleaned, everything built anew" ] ||
  fail "a Ninja build folder: said $(cat "$work/old.log")"
[ ! -e "$tree/old/build.ninja" ] && [ "$("$tree/old/bin/hello")" = hello ] || fail "a Ninja build folder: not built anew: $(ls -A "$tree/old")"
mkdir -p "$tree/other"
echo "CMAKE_GENERATOR:INTERNAL=Ninja Multi-Config" > "$tree/other/CMakeCache.txt"
rc=0
(cd "$tree" && mk -s programs BUILD=other JOBS=1 > "$work/other.log" 2>&1) || rc=$?
[ "$rc" != 0 ] || fail "a Ninja Multi-Config build folder: built"
[ "$(head -n 1 "$work/other.log")" = "make: other was configured for Ninja Multi-Config, which the Makefile does not build with: remove other/CMakeCache.txt and other/CMakeFiles, then run make again" ] ||
  fail "a Ninja Multi-Config build folder: said $(cat "$work/other.log")"
[ "$(ls -A "$tree/other")" = CMakeCache.txt ] || fail "a Ninja Multi-Config build folder: changed: $(ls -A "$tree/other")"
echo "make's builds: one at a time in a build folder, only what changed, whole again after a kill; a Ninja folder taken over"
