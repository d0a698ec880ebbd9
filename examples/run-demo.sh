#!/bin/sh
# make demo: the programs built, then run on their example inputs, each
# folder's demo by its <folder>/demo.sh; outputs under BUILD/demo.
# Usage: run-demo.sh <build folder> [<configure command> <build command>]
# (without the commands, the programs of BUILD/bin as they are).
#
# The user's files are never moved: each demo runs in the run's scratch
# folder (demo-lock.sh's, as is the lock), and once it has ended well its
# files replace those of their names in BUILD/demo/<folder> by renames; one
# line names what else the folder holds. A demo that fails or is stopped
# leaves its folder as it was; stopped while its files go in, it puts them
# all in first. A run that fails or is stopped ends with a line of its own
# that begins "make demo" (docs/demo.md has them all).
set -e
unset CDPATH   # cd prints the folder it finds through CDPATH, which $(cd ... && pwd) would take in
build=${1:-build}
case $0 in */*) here=${0%/*} ;; *) here=. ;; esac
here=$(cd "$here" && pwd)
top=$here/..
who="make demo"
before="before its first demo"
keep_shown=5   # names in a kept line; the rest are counted
folders="gridedit hydrosum appgrid intersect surfmesh convert design-loop"   # in the order they run

current=""   # the folder whose demo is running or going into place
last=""      # the last folder whose files went into place
work=""      # where the demo runs: $scratch/$current
phase=start  # where the run stands: start, build, run, place, between, last-line-said (demo-lock.sh)
status=0     # 1 once a folder was left out or a name left where it was
left_out=""  # the folders that status names

. "$here/demo-lock.sh"

folder() { [ -d "$1" ] && [ ! -L "$1" ]; }   # a folder, not a link to one

there() { [ -e "$1" ] || [ -L "$1" ]; }   # anything of that name, a link to nothing too

# put_in <from> <into> <prefix>: a demo's folder <from> put in <into>, in one walk of both. Where
# nothing has that name, <from> renamed to it whole (mv -T, which never goes into a folder that
# appeared meanwhile); else its names renamed in, one mv for the names of a level (given the
# folder with a slash, mv puts each in it under its own name), a file of <into> replaced by
# <from>'s of its name, a subfolder both hold put in the same way. On standard output, NUL-ended,
# for named: k and each name that <into> holds and <from> lacks (a folder's with a slash), c and
# each that is a folder in one and something else in the other, left where it is; each name
# after <prefix>, the subfolder's own (kplots/mine.txt)
put_in() {
  if ! there "$2"; then
    err=$(mv -T -- "$1" "$2" 2>&1) && return 0
    there "$2" || { say "$err"; return 1; }
  fi
  # (every name, those that begin with a dot among them, but . and ..)
  for f in "$2"/* "$2"/.[!.]* "$2"/..?*; do
    if there "$f" && ! there "$1/${f##*/}"; then
      if folder "$f"; then printf 'k%s/\0' "$3${f##*/}"; else printf 'k%s\0' "$3${f##*/}"; fi
    fi
  done
  from=$1
  into=$2
  prefix=$3
  set --
  for f in "$from"/* "$from"/.[!.]* "$from"/..?*; do
    there "$f" || continue
    t=$into/${f##*/}
    if ! there "$t" || { ! folder "$f" && ! folder "$t"; }; then
      set -- "$@" "$f"
    elif folder "$f" && folder "$t"; then
      (put_in "$f" "$t" "$prefix${f##*/}/") || return 1
    else
      printf 'c%s\0' "$prefix${f##*/}"
    fi
  done
  [ "$#" = 0 ] || mv -f -- "$@" "$into/"
}

# named: put_in's names sorted, a line for each kind, the first few joined and the rest counted:
# what is kept on standard output, what is left where it was on standard error, and then status 1
# (knotes.txt and kruns/: "kept in build/demo/design-loop, not written by the demo: notes.txt,
# runs/"). The lines' texts go in through the environment: awk -v would take a backslash in a
# folder's name for an escape.
named() {
  LC_ALL=C sort -z | kept="kept in $demo_path/$current, not written by the demo: " \
    left="make demo: left as they are in $demo_path/$current, a folder where the demo wrote a file or a file where it wrote a folder: " \
    LC_ALL=C awk -v k="$keep_shown" 'BEGIN { RS = "\0" }
      { t = substr($0, 1, 1); if (++n[t] <= k) s[t] = s[t] (n[t] > 1 ? ", " : "") substr($0, 2) }
      END {
        for (t in n) if (n[t] > k) s[t] = s[t] " and " (n[t] - k) " more"
        if (n["k"]) print ENVIRON["kept"] s["k"]
        if (n["c"]) { print ENVIRON["left"] s["c"] > "/dev/stderr"; exit 1 }
      }'
}

begin() {  # begin <folder>: its demo to run in $work; status 1 where the folder is left out
  current=$1
  work=$scratch/$current
  if [ -L "$demo/$current" ]; then
    say "make demo: $demo_path/$current is a symbolic link, left as it is; its demo is not run"
  elif there "$demo/$current" && [ ! -d "$demo/$current" ]; then
    say "make demo: $demo_path/$current is not a folder, left as it is; its demo is not run"
  else
    phase=run
    return 0
  fi
  status=1
  left_out="$left_out, $demo_path/$current"
  return 1
}

# place: the demo ended well: its files put in (put_in), what else the folder holds named after,
# where there is any (a run again over the demo's own files starts no process for it)
place() {
  phase=place
  all_in=true
  put_in "$work" "$demo/$current" "" > "$scratch/names" || all_in=false
  if [ -s "$scratch/names" ] && ! named < "$scratch/names"; then
    status=1
    left_out="$left_out, $demo_path/$current"
  fi
  $all_in || not_all_put_in
  last=$current
  phase=between
}

not_all_put_in() {  # the run ends where a demo's files could not all be put in place
  refuse "make demo failed: the $current demo's files could not all be put in $demo_path/$current; nothing else in it was touched"
}

# finish: a run that did not end well, after its start (demo-lock.sh's ending): a demo stopped
# before its files went into place leaves its folder as it was, one stopped while they went in
# puts them all in; said last, with the status where no line above gave it
# shellcheck disable=SC2317   # reached from the traps
finish() {
  case $phase in
    run)
      if there "$demo/$current"; then
        say "make demo $how: $demo_path/$current as it was before"
      else
        say "make demo $how: $demo_path/$current not made"
      fi ;;
    place)
      if put_in "$work" "$demo/$current" "" > /dev/null; then
        say "make demo $how: the $current demo ended, its files put in $demo_path/$current"
      else
        (not_all_put_in)
      fi ;;
    between) say "make demo $how$why: the $last demo ended, its files put in $demo_path/$last" ;;
  esac
}

at_end
lock_demo
[ "$#" != 3 ] || build_programs "$2" "$3"
phase=start
programs
new_scratch
set --
for job in $folders; do set -- "$@" "$scratch/$job"; done
mkdir -- "$@"

for job in $folders; do
  begin "$job" || continue
  sh "$here/$job/demo.sh" "$bin" "$work" "$demo/$job" || { rc=$?; say "the $job demo failed (status $rc)"; exit "$rc"; }
  place
done

# quoted <text>: the text as one word of the shell (it's: 'it'\''s); the dot keeps the newlines
# at its end, which $( ) would drop
quoted() {
  q=$(printf '%s.' "$1" | sed "s/'/'\\\\''/g")
  printf "'%s'" "${q%.}"
}

# What to do next, with the folders as make demo was given them; the commands to paste with
# their absolute names, which work from any folder.
loop=$demo_path/design-loop
quoted_loop=$(quoted "$demo/design-loop")   # each on its own line: a failure stops the run
quoted_bin=$(quoted "$bin")
# (written by cat: a closed pipe ends it, not this shell, which then says its last line)
cat <<NEXT

next:
  picture:     make readers renders $loop/junction.png and loads the demo's Tecplot,
               PLOT3D and IGES files in VTK and OpenCASCADE (it installs them with apt-get)
  flow solver: $loop/design.net holds the result's networks (bulb-new.net,
               keel-trimmed.net, wing-trimmed.net); setmat.f there sets up the test matrix
  open:        Tecplot .dat and .plt, PLOT3D .xyz: a viewer built on VTK (ParaView); hydrosum's
               .zon (one-dimensional zones): Tecplot; IGES .igs: a viewer built on OpenCASCADE
               (FreeCAD); network files .net are text (gridplot turns them into Tecplot files)
  by hand:     in a copy outside ${build%/}/, which no make demo or make clean touches:
                 mkdir -p ~/design-loop && cp -R $quoted_loop/. ~/design-loop/
                 cd ~/design-loop && export PATH=$quoted_bin:"\$PATH"
               then the design loop's commands in docs/design-loop.md, run there as written
  keep:        make demo rewrites the files it writes in $demo_path/ (a file of answers you edited
               there too); your own files stay; make readers reads the folders as they stand
NEXT
if [ "$status" != 0 ]; then say "make demo ended with status $status: see the lines above on ${left_out#, }"; fi
phase=last-line-said
exit "$status"
