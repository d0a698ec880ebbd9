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
phase=start  # build, start, run, place, between (demos, and after the last); last-line-said
status=0     # 1 once a folder was left out or a name left where it was
left_out=""  # the folders that status names

. "$here/demo-lock.sh"

folder() { [ -d "$1" ] && [ ! -L "$1" ]; }

there() { [ -e "$1" ] || [ -L "$1" ]; }

# differences <from> <into> <prefix>: NUL-ended, k and the name of what <into> holds that <from>
# lacks (a folder's with a slash), c and the name of what is a folder in one of them and
# something else in the other; of a subfolder both hold, what differs in it
differences() {
  for f in "$2"/* "$2"/.[!.]* "$2"/..?*; do
    there "$f" || continue
    g=$1/${f##*/}
    if ! there "$g"; then
      if folder "$f"; then printf 'k%s/\0' "$3${f##*/}"; else printf 'k%s\0' "$3${f##*/}"; fi
    elif folder "$f" && folder "$g"; then
      (differences "$g" "$f" "$3${f##*/}/")
    elif folder "$f" || folder "$g"; then
      printf 'c%s\0' "$3${f##*/}"
    fi
  done
}

# named: differences' names sorted, a line for each kind, the first few joined and the rest
# counted: what is kept on standard output, what is left where it was on standard error, and
# then status 1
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

# nothing_to_name <from> <into>: each name <into> holds, <from> holds too, and neither as a
# folder, as on a run again over the demo's own files; builtins alone tell it, where the
# listing would start some ten processes
nothing_to_name() {
  for f in "$2"/* "$2"/.[!.]* "$2"/..?*; do
    there "$f" || continue
    there "$1/${f##*/}" && ! folder "$f" && ! folder "$1/${f##*/}" || return 1
  done
}

# merge <from> <into>: what <from> holds renamed into <into>, one mv for the names of a level
# (never into a folder of that name: a target folder takes each name as it is), a subfolder both
# hold merged name by name; a file of <into> replaced by <from>'s of its name; a folder against a
# file left
merge() {
  from=$1
  to=$2
  set --
  for f in "$from"/* "$from"/.[!.]* "$from"/..?*; do
    there "$f" || continue
    t=$to/${f##*/}
    if ! there "$t"; then
      set -- "$@" "$f"
    elif folder "$f" && folder "$t"; then
      (merge "$f" "$t") || return 1
    elif ! folder "$f" && ! folder "$t"; then
      set -- "$@" "$f"
    fi
  done
  [ "$#" = 0 ] || mv -f -- "$@" "$to/"
}

# move <from> <to>: <from> renamed to <to> where nothing has that name, else merged into it
# (also into a folder that appeared meanwhile: mv -T never goes into it)
move() {
  if ! there "$2"; then
    err=$(mv -T -- "$1" "$2" 2>&1) && return 0
    there "$2" || { say "$err"; return 1; }
  fi
  merge "$@"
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

# place: the demo ended well; its folder renamed whole where there is none, else (also where one
# appeared meanwhile: mv -T never goes into it) its files put in name by name, what else the
# folder holds named first
place() {
  phase=place
  dest=$demo/$current
  if there "$dest" || ! err=$(mv -T -- "$work" "$dest" 2>&1); then
    there "$dest" || { say "$err"; not_all_put_in; }
    if folder "$dest" && ! nothing_to_name "$work" "$dest" && ! differences "$work" "$dest" "" | named; then
      status=1
      left_out="$left_out, $demo_path/$current"
    fi
    merge "$work" "$dest" || not_all_put_in
  fi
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
      if move "$work" "$demo/$current"; then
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

quoted() {  # quoted <text>: the text as one word of the shell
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
