#!/bin/sh
# The Makefile's builds: one at a time in a build folder, and never left
# half made. make -j3 demo build (a cmake stub whose builds last a second and
# record any that overlap): the two builds run one after the other, the
# second saying once that it waits, and the demo runs. A small project of
# its own built by the Makefile and tools/build.sh, killed outright while
# its program links (a linker launcher that has made the empty output, as
# a linker does first, then waits): the next make programs builds it
# whole, a program that runs. And a build folder configured by the older
# Makefiles generator is refused with what to do, and nothing is built.
# Usage: make_build.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$(cd "$1" && pwd)
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work/stubs"
command -v make > /dev/null || fail "no make to run the Makefile"
command -v ninja > /dev/null || fail "no ninja (Debian package ninja-build), which the Makefile builds with"
pid=""
trap 'if [ -n "$pid" ]; then kill -s KILL -- "-$pid" 2>/dev/null || :; fi' EXIT
mk() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$work/stubs:$PATH" make "$@"; }

# make -j3 demo build: a cmake stub that marks a build running for a second
printf '#!/bin/sh\n[ "$1" = --build ] || exit 0\n[ ! -e %s ] || echo overlap >> %s\nmkdir %s\necho "$*" >> %s\nsleep 1\nrmdir %s\n' \
  "$(sq "$work/building")" "$(sq "$work/builds.log")" "$(sq "$work/building")" "$(sq "$work/builds.log")" "$(sq "$work/building")" \
  > "$work/stubs/cmake"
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

# a small project, the Makefile and tools/build.sh its own, its program's
# link held by a launcher on PATH while $work/hold is there
tree=$work/tree
mkdir -p "$tree/tools"
cp "$src/Makefile" "$tree/"
cp "$src/tools/build.sh" "$tree/tools/"
cat > "$tree/CMakeLists.txt" <<'EOF'
cmake_minimum_required(VERSION 3.21)
project(tiny CXX)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
add_executable(hello hello.cpp)
add_custom_target(programs DEPENDS hello)
EOF
printf '#include <cstdio>\nint main() { std::puts("hello"); }\n' > "$tree/hello.cpp"
printf '#!/bin/sh\nif [ -f %s ]; then\n  prev=""; for a; do [ "$prev" != -o ] || out=$a; prev=$a; done\n  : > "$out"\n  : > %s\n  while [ -f %s ]; do sleep 0.1; done\n  exit 1\nfi\nexec "$@"\n' \
  "$(sq "$work/hold")" "$(sq "$work/started")" "$(sq "$work/hold")" > "$work/stubs/held-link"
chmod +x "$work/stubs/held-link"
: > "$work/hold"
(cd "$tree" && exec setsid env PATH="$work/stubs:$PATH" make -s programs BUILD=b JOBS=1 \
  CMAKE_FLAGS=-DCMAKE_CXX_LINKER_LAUNCHER=held-link > "$work/killed.log" 2>&1) &
pid=$!
await "$work/started" || fail "the link never started: $(cat "$work/killed.log")"
kill -s KILL -- "-$pid"
wait "$pid" 2>/dev/null || :
pid=""
[ -f "$tree/b/bin/hello" ] && [ ! -s "$tree/b/bin/hello" ] || fail "killed while linking: no empty program left, as a linker leaves it"
rm "$work/hold"   # the launcher, in a process group of its own, ends
rc=0
(cd "$tree" && mk -s programs BUILD=b JOBS=1 > "$work/again.log" 2>&1) || rc=$?
[ "$rc" = 0 ] || fail "make programs after a kill while linking: status $rc: $(cat "$work/again.log")"
[ "$("$tree/b/bin/hello")" = hello ] || fail "make programs after a kill while linking: the program does not run"

# a build folder of the older Makefiles generator: refused, nothing run
mkdir -p "$tree/old"
echo "CMAKE_GENERATOR:INTERNAL=Unix Makefiles" > "$tree/old/CMakeCache.txt"
rc=0
(cd "$tree" && mk -s programs BUILD=old JOBS=1 > "$work/old.log" 2>&1) || rc=$?
[ "$rc" != 0 ] || fail "a Makefiles build folder: built"
[ "$(head -n 1 "$work/old.log")" = "make: old was configured for Unix Makefiles by an earlier version; the suite builds with Ninja now: remove old/CMakeCache.txt and old/CMakeFiles, then run make again" ] ||
  fail "a Makefiles build folder: said $(cat "$work/old.log")"
[ "$(ls "$tree/old")" = CMakeCache.txt ] || fail "a Makefiles build folder: changed: $(ls "$tree/old")"
echo "make's builds: one at a time in a build folder, taken up again after a kill while linking; an older folder refused"
