#!/bin/sh
# What make readers runs before its checks (tools/readers/prepare.sh), run
# from a copy of the scripts in a folder whose name needs quoting, in a
# build folder whose bin/ is the built programs: with no demo outputs it
# makes them all; after the design loop has been worked on by hand (a file
# of the user's, an edited file of answers, an output rewritten) and another
# folder removed, it makes that folder alone and leaves the design loop's
# folder byte for byte as the user left it; with every folder there it
# changes nothing and prints nothing, CDPATH exported or not. No scratch
# folder is left behind. (make readers as a whole: readers_run.sh.)
# Usage: readers_prepare.sh <bin folder> <source folder> <scratch folder>
set -eu
. "${0%/*}/common.sh"
bin=$1
src=$2
work=$3
rm -rf "$work"
mkdir -p "$work/build" "$work/tree"
# (the scripts from a folder whose name holds a blank and an apostrophe, as $work's does)
cp -R "$src/tools" "$src/examples" "$work/tree/"
prepare() { sh "$work/tree/tools/readers/prepare.sh" "$@"; }
ln -s "$(cd "$bin" && pwd)" "$work/build/bin"
demo=$work/build/demo

outputs() {  # the files the readers' checks read, one of each folder
  for f in surfmesh/cutbulb128.igs convert/boat.plt design-loop/design.plt hydrosum/ku.zon; do
    [ -s "$demo/$f" ] || fail "prepare.sh left no $demo/$f"
  done
}
alone_in_build() {
  [ "$(ls "$work/build")" = "$(printf 'bin\ndemo')" ] || fail "left in the build folder: $(ls "$work/build")"
}

prepare "$work/build" > "$work/first.log"
outputs
alone_in_build
grep -q 'design loop in' "$work/first.log" && fail "prepare.sh printed the demo: $(cat "$work/first.log")"

# the user's work in the design loop's folder; the converters' folder gone,
# hydrosum's emptied
loop=$demo/design-loop
echo "my notes on the bulb" > "$loop/notes.txt"
sed 's/^design.plt$/mine.plt/' "$loop/gridplot.answers" > "$loop/gridplot.edited"
mv "$loop/gridplot.edited" "$loop/gridplot.answers"
grep -qx mine.plt "$loop/gridplot.answers" || fail "the test's edit of gridplot.answers missed"
echo "mine" > "$loop/design.plt"
rm "$loop/design.net"
cp -R "$loop" "$work/as-the-user-left-it"
rm -rf "$demo/convert" "$demo/hydrosum"/*

prepare "$work/build" > "$work/second.log"
diff -r "$work/as-the-user-left-it" "$loop" || fail "prepare.sh changed the user's design-loop folder"
[ -s "$demo/convert/boat.plt" ] && [ -s "$demo/hydrosum/ku.zon" ] || fail "prepare.sh did not make convert/ and hydrosum/ again"
alone_in_build
printf '%s\n' "$demo/convert: missing, made by the demo" "$demo/hydrosum: missing, made by the demo" |
  diff - "$work/second.log" || fail "prepare.sh's lines differ"

# (with CDPATH exported, the script and the build folder named from a folder where CDPATH finds them)
cp -R "$demo" "$work/before-third"
ln -s "$work/tree" "$work/repo"
(cd "$work" && CDPATH=. sh repo/tools/readers/prepare.sh build > "$work/third.log")
rm "$work/repo"
diff -r "$work/before-third" "$demo" || fail "prepare.sh changed a demo folder that was there"
[ ! -s "$work/third.log" ] || fail "prepare.sh printed with every folder there: $(cat "$work/third.log")"
# the demo failing under it (appgrid, as the design loop runs it, ends with status 3): the demo's
# own lines shown, its last line under them, the folder not made
rm -rf "$demo/design-loop" "$work/bin"
mkdir "$work/bin"
for p in "$bin"/*; do ln -s "$(cd "$bin" && pwd)/${p##*/}" "$work/bin/"; done
rm "$work/bin/appgrid"
printf '#!/bin/sh\nexit 3\n' > "$work/bin/appgrid"
chmod +x "$work/bin/appgrid"
rm "$work/build/bin"
ln -s "$work/bin" "$work/build/bin"
rc=0
prepare "$work/build" > "$work/failed.out" 2> "$work/failed.err" || rc=$?
[ "$rc" = 1 ] || fail "a failing demo: status $rc: $(cat "$work/failed.err")"
grep -qxF "the appgrid demo failed (status 3)" "$work/failed.out" && grep -q "^make demo failed: .*/appgrid not made$" "$work/failed.out" ||
  fail "a failing demo: its own lines not shown: $(cat "$work/failed.out")"
[ "$(cat "$work/failed.err")" = "make readers failed: the demo, run to make design-loop under $demo, failed (its lines above); the demo's folders in $demo are as they were" ] ||
  fail "a failing demo: said $(cat "$work/failed.err")"
[ ! -e "$demo/design-loop" ] || fail "a failing demo: design-loop made"
alone_in_build
[ -z "$(ls -A "$demo" | grep '^\.')" ] || fail "a failing demo: left in $demo: $(ls -A "$demo")"
echo "make readers' preparation: the missing folders made, the user's design loop kept as it was"
