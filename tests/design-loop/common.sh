# Sourced by the demo's test scripts, which run the same from any folder
# (blanks and quotes in its name) and with CDPATH exported.
unset CDPATH   # cd prints the folder it finds through CDPATH, which $(cd ... && pwd) would take in
export LC_ALL=C

fail() { echo "$*"; exit 1; }

# sq <text>: the text as one word of the shell, quoted whole, quote
# characters included; for the paths written into stubs and commands
sq() {
  q=$(printf '%s.' "$1" | sed "s/'/'\\\\''/g")
  printf "'%s'" "${q%.}"
}

# held_stub <folder>: the lines of a stub that marks it started (<folder>/started)
# and waits for <folder>/go, 60 s at most; started a second time (by a run
# that should have been refused or stopped) it ends at once, so that such a
# run fails its row rather than wait
held_stub() {
  printf '[ ! -f %s ] || exit 1\n: > %s\n' "$(sq "$1/started")" "$(sq "$1/started")"
  printf 'i=0; while [ ! -f %s ] && [ "$i" -lt 600 ]; do sleep 0.1; i=$((i + 1)); done\n' "$(sq "$1/go")"
}

# mv_stub <folder> <then> [<once>]: the lines of a mv first on PATH that,
# given files to put in <folder> (its last word, with the slash make demo
# gives it), moves the first of them alone and then runs the lines <then>
# (which fail, or hold: held_stub's lines), only while the file <once> is
# not there where one is named; any other mv, and one that goes on after
# <then>, is the real one
mv_stub() {
  real=$(command -v mv)
  printf '#!/bin/sh\nfor a; do last=$a; done\nif [ "$last" = %s ]' "$(sq "$1")"
  [ -z "${3:-}" ] || printf ' && [ ! -f %s ]' "$(sq "$3")"
  printf '; then\n  %s -f -- "$3" "$last"\n%s\nfi\nexec %s "$@"\n' "$(sq "$real")" "$2" "$(sq "$real")"
}

# within <command>...: until the command succeeds, tried every tenth of a second, 60 s at
# most; status 1 past that
within() {
  i=0
  until "$@"; do
    i=$((i + 1))
    [ "$i" -le 600 ] || return 1
    sleep 0.1
  done
}

# await <file>: until the file is there (a held stub's mark)
await() { within test -f "$1"; }

# unlocked <folder>: until no process holds the folder's flock
unlocked() { within flock -n "$1" true; }

# stub_bin <program>: the script's $case/bin made the real programs of $bin but one, whose
# stub is on standard input; real_bin: $case/bin the real programs' folder again
stub_bin() {
  rm -rf "$case/bin"
  mkdir "$case/bin"
  for p in "$bin"/*; do ln -s "$p" "$case/bin/"; done
  rm "$case/bin/$1"
  cat > "$case/bin/$1"
  chmod +x "$case/bin/$1"
}
real_bin() {
  rm -rf "$case/bin"
  ln -s "$bin" "$case/bin"
}
