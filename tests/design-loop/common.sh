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
