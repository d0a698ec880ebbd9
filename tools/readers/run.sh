#!/bin/sh
# Loads the files the demo wrote for other tools in real readers: VTK for
# Tecplot and PLOT3D files, OpenCASCADE for IGES files, and renders the
# design loop's result (under Xvfb when there is no display). Not part of
# CI: it installs what it needs with apt-get. Each check_* (.py or .sh)
# gets the demo folder, the build folder and the run's scratch folder,
# prints one line per file and exits non-zero on any failure. It holds make
# demo's lock, so that no make demo rewrites the files while they are read.
# What the checks make for themselves (the OpenCASCADE reader, hydrosum's
# padded copies, xvfb-run's auth file) lies in their TMPDIR, a folder of
# their own in the system's temporary folder (demo-lock.sh's new_tmp); the
# picture is rendered in the run's scratch folder in BUILD/demo, on the
# same file system, and renamed into design-loop/. Both go at the end;
# after a run killed outright, with the next make demo or make readers.
# Xvfb's lock and socket are where Xvfb puts them, /tmp/.X99-lock and
# /tmp/.X11-unix/X99 (99 or the next free number): Xvfb removes them when
# it ends; killed outright, it leaves them to the next Xvfb on its number,
# which takes them over (check_design_loop.py). A run that fails or is
# stopped ends with a line of its own that begins "make readers".
# Usage: run.sh <build folder>
set -u
unset CDPATH   # cd prints the folder it finds through CDPATH, which $(cd ... && pwd) would take in
build=${1:-build}
case $0 in */*) here=${0%/*} ;; *) here=. ;; esac
here=$(cd "$here" && pwd)
top=$here/../..
who="make readers"
before="before its checks"
phase=start   # then check (demo-lock.sh has the phases)
. "$top/examples/demo-lock.sh"

# shellcheck disable=SC2317   # reached from the traps
finish() {
  say "make readers $how$why: while the demo's files were checked (the lines above); nothing in $demo_path was written but design-loop/junction.png, put in whole or not at all"
}

need() {  # need <package>...: install the Debian packages that are missing
  missing=""
  for p in "$@"; do dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"; done
  [ -z "$missing" ] && return 0
  sudo_cmd=""; [ "$(id -u)" -ne 0 ] && sudo_cmd=sudo
  # shellcheck disable=SC2086
  $sudo_cmd apt-get update -qq && $sudo_cmd env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
}

at_end
[ -d "$build/demo" ] || refuse "make readers failed: no demo outputs under $demo_path: run make demo first"
lock_demo
need python3-vtk9 libocct-data-exchange-dev g++ xvfb || refuse "make readers failed: the readers could not be installed (the lines above)"
new_scratch
new_tmp
export TMPDIR="$readers_tmp"
phase=check
status=0
for check in "$here"/check_*; do
  [ -f "$check" ] || continue
  echo "== ${check##*/}"
  case "$check" in
    *.py) /usr/bin/python3 "$check" "$demo" "$build" "$scratch" || status=1 ;;
    *.sh) sh "$check" "$demo" "$build" "$scratch" || status=1 ;;
  esac
done
exit $status
