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
