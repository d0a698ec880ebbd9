#!/bin/sh
# make demo: the programs built, then run on their example inputs, each
# folder's demo by its <folder>/demo.sh; outputs under BUILD/demo.
# Usage: run-demo.sh <build folder> [<configure command> <build command>]
# (without the commands, the programs of BUILD/bin as they are).
#
# One run at a time, from the build to the last rename: the lock of
# demo-lock.sh, which make readers takes too. The user's files are never
# moved: each folder's demo runs in the run's scratch folder (made new in
# BUILD/demo, so on the same file system), and once it has ended well each
# file it wrote replaces the file of that name in BUILD/demo/<folder> by a
# rename (a subfolder both hold merged name by name; the folder renamed
# whole where there is none, never into one that appeared meanwhile); one
# line names what else the folder holds. A demo that fails or is stopped
# leaves its folder as it was (stopped while its files go in, it puts them
# all in first). A run killed outright leaves at most its scratch folder,
# which the next run removes (killed while the files go in, some of them
# are in: the demo's own). A run that fails or is stopped ends with a line
# of its own that begins "make demo".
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
named=""     # the folders that status names

. "$here/demo-lock.sh"

folder() { [ -d "$1" ] && [ ! -L "$1" ]; }

there() { [ -e "$1" ] || [ -L "$1" ]; }

# listed <text>: the NUL-ended names on standard input sorted, the first few joined and the rest
# counted, printed as one line after the text; status 1 and nothing printed when there are none
listed() {
  LC_ALL=C sort -z | text=$1 LC_ALL=C awk -v k="$keep_shown" 'BEGIN { RS = "\0" }
    NR <= k { s = s (NR > 1 ? ", " : "") $0 }
    END { if (NR == 0) exit 1; if (NR > k) s = s " and " (NR - k) " more"; print ENVIRON["text"] s }'
}

# kept <from> <into> <prefix>: what <into> holds that <from> lacks, NUL-ended, a folder's name
# with a slash; of a subfolder both hold, what it holds that <from>'s lacks
kept() {
  for f in "$2"/* "$2"/.[!.]* "$2"/..?*; do
    there "$f" || continue
    if ! there "$1/${f##*/}"; then
      if folder "$f"; then printf '%s/\0' "$3${f##*/}"; else printf '%s\0' "$3${f##*/}"; fi
    elif folder "$f" && folder "$1/${f##*/}"; then
      (kept "$1/${f##*/}" "$f" "$3${f##*/}/")
    fi
  done
}

# clashes <from> <into> <prefix>: the names that are a folder in one and something else in the other
clashes() {
  for f in "$1"/* "$1"/.[!.]* "$1"/..?*; do
    t=$2/${f##*/}
    if ! there "$f" || ! there "$t"; then
      continue
    elif folder "$f" && folder "$t"; then
      (clashes "$f" "$t" "$3${f##*/}/")
    elif folder "$f" || folder "$t"; then
      printf '%s\0' "$3${f##*/}"
    fi
  done
}

# nothing_to_name <from> <into>: each name <into> holds, <from> holds too, and neither as a
# folder, as on a run again over the demo's own files; builtins alone tell it, where the two
# listings would start some fifty processes
nothing_to_name() {
  for f in "$2"/* "$2"/.[!.]* "$2"/..?*; do
    there "$f" || continue
    there "$1/${f##*/}" && ! folder "$f" && ! folder "$1/${f##*/}" || return 1
  done
}

# merge <from> <into> [keep]: what <from> holds renamed into <into>, one mv for the names of a
# level (never into a folder of that name: a target folder takes each name as it is), a subfolder
# both hold merged name by name; a file of <into> replaced by <from>'s of its name, or with keep
# left, <from>'s staying, and <from>'s folders removed once empty; a folder against a file left
merge() {
  from=$1
  to=$2
  keep=${3:-}
  set --
  for f in "$from"/* "$from"/.[!.]* "$from"/..?*; do
    there "$f" || continue
    t=$to/${f##*/}
    if ! there "$t"; then
      set -- "$@" "$f"
    elif folder "$f" && folder "$t"; then
      (merge "$f" "$t" "$keep") || [ -n "$keep" ] || return 1
    elif [ -z "$keep" ] && ! folder "$f" && ! folder "$t"; then
      set -- "$@" "$f"
    fi
  done
  [ "$#" = 0 ] || mv -f -- "$@" "$to/" || return 1
  [ -z "$keep" ] || rmdir -- "$from" 2>/dev/null || :
}

# move <from> <to> [keep]: <from> renamed to <to> where nothing has that name, else merged into it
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
  named="$named, $demo_path/$current"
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
    if folder "$dest" && ! nothing_to_name "$work" "$dest"; then
      kept "$work" "$dest" "" | listed "kept in $demo_path/$current, not written by the demo: " || :
      if clashes "$work" "$dest" "" |
        listed "make demo: left as they are in $demo_path/$current, a folder where the demo wrote a file or a file where it wrote a folder: " >&2; then
        status=1
        named="$named, $demo_path/$current"
      fi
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

quoted() {  # quoted <text>: the text as one word of the shell, each ' in it written '\''
  rest=$1
  q=""
  while :; do
    case $rest in
      *\'*) q="$q${rest%%\'*}'\\''"; rest=${rest#*\'} ;;
      *) break ;;
    esac
  done
  printf "'%s'" "$q$rest"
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
if [ "$status" != 0 ]; then say "make demo ended with status $status: see the lines above on ${named#, }"; fi
phase=last-line-said
exit "$status"
