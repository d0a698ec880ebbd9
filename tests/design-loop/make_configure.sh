#!/bin/sh
# make test and make bench configure the build folder again before they
# build where a part was configured off for want of its library, so that a
# library installed since is found: OpenCASCADE among them, though its
# absence stops neither target; a part still off stops its target with the
# reason. A cmake stub records what the Makefile asks of it.
# Usage: make_configure.sh <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
src=$1
work=$2
rm -rf "$work"
# the Makefile's recipes take BUILD and CMAKE as words of the shell: a copy of the Makefile and
# its script, its build folder named from there, the cmake stub found on PATH
mkdir -p "$work/tree/build/bin" "$work/stubs"
cp -R "$src/Makefile" "$src/tools" "$work/tree/"
command -v make > /dev/null || fail "no make to run the Makefile"
build=build
ln -s tree/build "$work/build"
: > "$work/build/CMakeCache.txt"
for b in netfile_bench hydrosum_bench surfmesh_bench appgrid_bench; do
  printf '#!/bin/sh\n' > "$work/build/bin/$b"
  chmod +x "$work/build/bin/$b"
done
# configured (cmake <folder>), the stub finds what the row installed: its .off file goes
printf '#!/bin/sh\necho "$*" >> %s\n[ "$1" = --build ] || rm -f %s\n' \
  "$(sq "$work/cmake.log")" "$(sq "$work/build")/\$(cat $(sq "$work/installed"))" > "$work/stubs/cmake"
chmod +x "$work/stubs/cmake"

# target  off before          installed     cmake's calls (| between two, _ a blank)  the target's end
while read -r target off installed calls end; do
  rm -f "$work/build"/*.off "$work/cmake.log"
  [ "$off" = - ] || for part in $(echo "$off" | tr , ' '); do echo "$part off in $build: its library not found" > "$work/build/$part.off"; done
  echo "$installed.off" > "$work/installed"
  rc=0
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL PATH="$work/stubs:$PATH" make -s -C "$work/tree" "$target" BUILD="$build" CMAKE=cmake \
    CTEST=true JOBS=1 SANITIZE= > "$work/out.log" 2>&1 || rc=$?
  row="make $target, $off off, $installed installed since"
  expected=$(printf '%s\n' "$calls" | tr '|_' '\n ' | sed "s|BUILD|$build|g")
  [ "$(cat "$work/cmake.log" 2>/dev/null)" = "$expected" ] || fail "$row: cmake called as $(cat "$work/cmake.log" 2>/dev/null), not $expected"
  case $end in
    ran) [ "$rc" = 0 ] || fail "$row: status $rc: $(cat "$work/out.log")" ;;
    stopped) [ "$rc" != 0 ] && grep -qxF "make $target cannot run: $off off in $build: its library not found" "$work/out.log" ||
               fail "$row: status $rc, said $(cat "$work/out.log")" ;;
  esac
done <<'TABLE'
test   -                    -            --build_BUILD_-j_1                             ran
test   opencascade          opencascade  BUILD|--build_BUILD_-j_1                       ran
bench  opencascade          opencascade  BUILD|--build_BUILD_-j_1_--target_benchmarks   ran
test   tests,opencascade    tests        BUILD|--build_BUILD_-j_1                       ran
test   tests                -            BUILD                                          stopped
TABLE
# make test with CDPATH exported and a build/ on it elsewhere: ctest runs on the folder's own
mkdir -p "$work/decoy/build"
rm -f "$work/build"/*.off "$work/tested"
printf '#!/bin/sh\nunset CDPATH\nif [ "$1" = --test-dir ]; then (cd -P -- "$2" && pwd) > %s; else pwd -P > %s; fi\n' \
  "$(sq "$work/tested")" "$(sq "$work/tested")" > "$work/stubs/ctest"
chmod +x "$work/stubs/ctest"
rc=0
env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL CDPATH="$work/decoy" PATH="$work/stubs:$PATH" make -s -C "$work/tree" test BUILD=build CMAKE=cmake \
  CTEST=ctest JOBS=1 SANITIZE= > "$work/out.log" 2>&1 || rc=$?
[ "$rc" = 0 ] || fail "make test with a decoy build/ on CDPATH: status $rc: $(cat "$work/out.log")"
[ "$(cat "$work/tested")" = "$(cd -P -- "$work/tree/build" && pwd)" ] || fail "make test with a decoy build/ on CDPATH: ctest ran on $(cat "$work/tested")"
echo "make test and make bench: the folder configured again where a part was off, a part still off said"
