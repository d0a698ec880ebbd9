# What a step of a demo made, against what its example must give; run by
# demo-program.sh's made in the folder the step ran in:
#   awk -v step=STEP -f demo-figures.awk KIND FILE FIGURE [KIND FILE FIGURE ...]
# A check reads FILE into a figure: how many things of its kind it holds,
# with their sizes where they have some ("3 (9 x 5, 17 x 9, 7 x 13)"),
# counting only whole ones. The first file whose figure is not FIGURE, or
# that is not there, empty, cut short or holds junk, ends the run with
# status 1 and one line on standard error, why in its brackets:
#   meshdump < examples/convert/meshdump.answers: boat.grd has 2 blocks (9 x 5, 17 x 9; cut short after line 152), not 3 (9 x 5, 17 x 9, 7 x 13)
# It prints nothing else: what a demo shows of its files, it reads itself.
#
# The kinds, each with the table of its rules above its function:
#   networks   network files                 blocks     Gridgen files
#   zones      Tecplot files                 entities   IGES files
#   grids      PLOT3D files of multiple grids
#   entries    surfmesh's directory listings stations   intersection tables
#   rows       hydrosum's tables             same-rows  its plot tables' rows that match the .old ones
#   heels      runplan's setmat.f            read       runplan's transcript
#   counted    meshdump's transcript         phases     appgrid's transcript
#   alike      FILE line by line against the file FIGURE names: its figure 0, the lines unlike it
#
# Each kind returns why the file falls short ("" where it does not) and
# counts with found(); they share the reader (more) and these globals:
#   FILE, LINE, LN     the file read, its line read last and that line's number
#   ENDED, MISSING     the file read to its end; not there at all
#   COUNT, SIZES       the things found whole, and their sizes ("9 x 5, 17 x 9")
#   F                  the fields of a line split by a check

# more(): the next line of FILE into LINE; 0 at its end
function more(    r) {
    r = (getline LINE < FILE)
    if (r > 0) {
        LN++
        return 1
    }
    if (r < 0 && LN == 0) MISSING = 1
    ENDED = 1
    return 0
}

function junk() { return "junk at line " LN }

# cut(): why a file ends where more must follow
function cut() {
    if (MISSING) return "no such file"
    if (LN == 0) return "empty"
    return "cut short after line " LN
}

# found(size): one thing more, whole, and its size ("" for none)
function found(size) {
    COUNT++
    if (size != "") SIZES = SIZES (SIZES != "" ? ", " : "") size
}

# numbers(n): LINE holds n numbers and nothing else, into F[1..n]
function numbers(n,    k) {
    if (split(LINE, F) != n) return 0
    for (k = 1; k <= n; k++) if (F[k] !~ NUM) return 0
    return 1
}

# value(): the number after the = of LINE ("      iyaw(ih)= 2": 2)
function value() { return substr(LINE, index(LINE, "=") + 1) + 0 }

# networks: network files, one network after another
#   line(s)                   hold                                            else
#   its header                two counts as "(2i5)" writes them, in columns   junk
#                             1-5 and 6-10, and in 11-15 a type code or
#                             blanks ("   17    9    1 bulb")
#   the next ni x nj          a point each: three numbers                     junk, or cut short
# Its size: "ni x nj".
function networks(    ni, nj, k) {
    while (more()) {
        if (!header()) return junk()
        ni = substr(LINE, 1, 5) + 0
        nj = substr(LINE, 6, 5) + 0
        for (k = 1; k <= ni * nj; k++) {
            if (!more()) return cut()
            if (!numbers(3)) return junk()
        }
        found(ni " x " nj)
    }
    return LN ? "" : cut()
}

function header() {
    return substr(LINE, 1, 5) ~ INT5 && substr(LINE, 6, 5) ~ INT5 && substr(LINE, 11, 5) ~ /^ *(-?[0-9]+)?$/
}

# zones: Tecplot files
#   line(s)                   hold                                            else
#   before the first zone     TITLE = and VARIABLES = (the names, by commas)  junk
#   a zone's first            its ZONE record, variables named before it      junk
#   its sizes                 I= (and J= for a surface) in the ZONE record    junk, or cut short
#                             after its title, or else in the next line
#   the next I x J (or I)     a point each: a number for each variable        junk, or cut short
#   a TEXT line               (gridplot's title in the plot) and a T= line    junk, or cut short
# Its size: "I x J", or "I".
function zones(    nv, z, k) {
    while (more() && LINE !~ /^ZONE /) {
        if (LINE ~ /^VARIABLES *=/) nv = split(substr(LINE, index(LINE, "=") + 1), F, ",")
        else if (LINE !~ /^TITLE *=/) return junk()
    }
    if (LN == 0) return cut()
    while (!ENDED) {
        if (LINE ~ /^TEXT /) {
            if (!more()) return cut()
            if (LINE !~ /^T=/) return junk()
        } else {
            if (LINE !~ /^ZONE / || !nv) return junk()
            if (!sized(LINE, z)) {
                if (!more()) return cut()
                if (!sized(LINE, z)) return junk()
            }
            for (k = 1; k <= z["points"]; k++) {
                if (!more()) return cut()
                if (!numbers(nv)) return junk()
            }
            found(z["size"])
        }
        more()
    }
    return ""
}

# sized(text, z): a zone's sizes, from its ZONE record after the title
# (ZONE T="bulb", I= 17, J=  9) or from the line after it (I=  9, J=  5),
# into z["size"] and z["points"]; 0 where text names no I=
function sized(text, z,    i, j) {
    sub(/^ZONE T=".*"/, "", text)
    if (!match(text, /I= *[0-9]+/)) return 0
    i = substr(text, RSTART + 2, RLENGTH - 2) + 0
    j = match(text, /J= *[0-9]+/) ? substr(text, RSTART + 2, RLENGTH - 2) + 0 : 0
    z["size"] = j ? i " x " j : i
    z["points"] = j ? i * j : i
    return 1
}

# grids: PLOT3D files of multiple grids, read as one run of numbers
# whatever their lines
#   value(s)                  hold                                            else
#   every one                 a number                                        junk
#   the first                 n, the count of grids, a whole number           junk, or cut short
#   the next 3 n              each grid's sizes, whole numbers                junk, or cut short
#   then, grid by grid        its x, y and z: 3 times its sizes' product      cut short
#   after the last grid's     none                                            junk
# Its size: "ni x nj x nk". Where a value falls short, the line it stands on
# is the one said.
function grids(    values, at, t, nf, k, n, g, size, last) {
    while (more()) {
        nf = split(LINE, F)
        for (k = 1; k <= nf; k++) {
            if (F[k] !~ NUM) return junk()
            values[++t] = F[k]
            at[t] = LN
        }
    }
    if (!t) return cut()
    n = values[1]
    for (k = 1; k <= 1 + 3 * n; k++) {
        if (k > t) {
            LN = at[t]
            return cut()
        }
        if (values[k] !~ /^[0-9]+$/) {
            LN = at[k]
            return junk()
        }
    }
    last = 1 + 3 * n   # the last value read
    for (g = 1; g <= n; g++) {
        size = values[3 * g - 1] * values[3 * g] * values[3 * g + 1]
        if (last + 3 * size > t) {
            LN = at[t]
            return cut()
        }
        last += 3 * size
        found(values[3 * g - 1] " x " values[3 * g] " x " values[3 * g + 1])
    }
    if (last < t) {
        LN = at[last + 1]
        return junk()
    }
    return ""
}

# blocks: Gridgen files, one block after another
#   line(s)                   hold                                            else
#   its first                 its sizes ni and nj, whole numbers              junk
#   then its x, its y, its z  ni x nj values each, from a line of its own,    junk, or cut short
#                             six to a line (the last line the rest)
# Its size: "ni x nj".
function blocks(    ni, nj, c, left, want) {
    while (more()) {
        if (split(LINE, F) != 2 || F[1] !~ /^[0-9]+$/ || F[2] !~ /^[0-9]+$/) return junk()
        ni = F[1]
        nj = F[2]
        for (c = 1; c <= 3; c++) {
            left = ni * nj
            do {
                want = left < 6 ? left : 6
                if (!more()) return cut()
                if (!numbers(want)) return junk()
                left -= want
            } while (left > 0)
        }
        found(ni " x " nj)
    }
    return LN ? "" : cut()
}

# entities: IGES files, each line of 80 columns, the letter of its section
# in column 73
#   line(s)                   hold                                            else
#   every one                 80 columns; a section's letter: S, G, D, P, T   junk
#   the sections              in that order, none of them again after the next
#                                                                             junk
#   a D line, of a pair       an entity: its type in columns 1-8
#   the T line                each section's count of lines, as they are      junk
#                             ("S      1G      4D      4P     41")
#   after the T line          none                                            junk
#   the end                   after the T line                                cut short
# Its size: the entity's type, after "types ".
function entities(    order, letters, k, at, p, lines, counts, terminated) {
    split("S G D P T", letters, " ")
    for (k = 1; k <= 5; k++) order[letters[k]] = k
    while (more()) {
        p = order[substr(LINE, 73, 1)] + 0
        if (terminated || length(LINE) != 80 || p == 0 || p < at) return junk()
        at = p
        lines[p]++
        if (p == 3 && lines[3] % 2 == 1) found(substr(LINE, 1, 8) + 0)
        if (p == 5) {
            # "S      1G      4D      4P     41", cut at its letters: "", "      1", "      4", ...
            if (split(substr(LINE, 1, 72), counts, /[SGDP]/) != 5) return junk()
            for (k = 1; k <= 4; k++) if (counts[k + 1] + 0 != lines[k] + 0) return junk()
            terminated = 1
        }
    }
    return terminated ? "" : cut()
}

# entries: surfmesh's listings of an IGES file's directory, ten entries to
# a page
#   line(s)                   hold                                            else
#   blank ones                anywhere
#   a page's header           " type psq1 levl view ..."
#   an entry                  nine whole numbers, a label maybe, then four    junk
#   the 1st, 11th, 21st ...   the first of a page: under its header           junk
#                             (blank lines between)
function entries(    under_header) {
    while (more()) {
        if (LINE ~ /^ *$/) continue
        if (LINE ~ /^ type psq1 levl/) {
            under_header = 1
            continue
        }
        if ((COUNT % 10 == 0 && !under_header) || !entry()) return junk()
        under_header = 0
        found("")
    }
    return LN ? "" : cut()
}

function entry(    n, k) {
    n = split(LINE, F)
    if (n != 13 && n != 14) return 0
    for (k = 1; k <= n; k++) if ((k <= 9 || k > n - 4) && F[k] !~ /^-?[0-9]+$/) return 0
    return 1
}

# stations: intersection tables (keelcut.out, foilcut.out)
#   line(s)                   hold                                            else
#   the first                 eight names, iint first                         junk, or empty
#   each after it             a station: eight numbers                        junk
function stations() {
    if (!more()) return cut()
    if (split(LINE, F) != 8 || F[1] != "iint") return junk()
    while (more()) {
        if (!numbers(8)) return junk()
        found("")
    }
    return ""
}

# rows and same-rows: hydrosum's tables
#   line(s)                   hold                                            else
#   before the column header  anything: the title
#   the column header         the names, VEL among them                       cut short, or "no column header"
#   the next                  the units                                       cut short
#   each after it             a row: a number for each name                   junk
#                             (blank lines skipped)
# same-rows counts only the rows of a plot table that match the .old
# table's: both ratios of its drag areas (columns 6 and 7) to the .old
# table's (its last two columns) are 1 but for the rounding of the .old
# table's areas to five decimals.
function table(same,    ncol) {
    while (more() && LINE !~ /(^| )VEL( |$)/) continue
    if (LN == 0) return cut()
    if (ENDED) return "no column header"
    ncol = split(LINE, F)
    if (!more()) return cut()
    while (more()) {
        if (LINE ~ /^ *$/) continue
        if (!numbers(ncol)) return junk()
        if (!same || (near(F[ncol - 1], F[6]) && near(F[ncol], F[7]))) found("")
    }
    return ""
}

# near(ratio, area): the ratio 1 within 1e-5 of the area over the area,
# and 1e-5 for its own five decimals (area 0.03560: 1 +- 2.9e-4)
function near(ratio, area) {
    return area > 0 && (ratio - 1) ^ 2 <= (1e-5 / area + 1e-5) ^ 2
}

# heels: runplan's setmat.f, the routine that sets up the test matrix;
# comments (a c in column 1) stand anywhere in a heel group
#   line(s)                   hold                                            else
#   the first                 "      subroutine setmat("                      junk, or empty
#   "      ih= 2"             a heel group, whole (group)                     junk, or cut short
#   "      end"               the routine's end; after it blank lines alone   junk
#   the end of the file       after the routine's                             cut short
#   any other line            (the routine's other statements)
# Its size: its yaw groups' count, after "yaw groups ".
function heels(    ended) {
    if (!more()) return cut()
    if (LINE != "      subroutine setmat(") return junk()
    while (more()) {
        if (ended && LINE !~ /^ *$/) return junk()
        if (LINE == "      end") ended = 1
        else if (LINE ~ /^      ih= *[0-9]+$/ && !group()) return ENDED ? cut() : junk()
    }
    return ended ? "" : cut()
}

# group(): a heel group after its "ih=" line, whole: 0 at the first line
# that is not what must follow, or at the end of the file
#   "      heel(ih)= 10.0", "      iyaw(ih)= 2": its yaw groups, each
#     "      iy= 1", "      ivhy(iy,ih)= 4": its points,
#     and for each of vhy, yaw, tab and rud in turn a line a point:
#     "      vhy( 1,iy,ih)= 0.00"
function group(    arrays, ny, y, np, a, k) {
    split("vhy yaw tab rud", arrays, " ")
    if (!statement("^      heel\\(ih\\)= *-?[0-9.]+$")) return 0
    if (!statement("^      iyaw\\(ih\\)= *[0-9]+$")) return 0
    ny = value()
    for (y = 1; y <= ny; y++) {
        if (!statement("^      iy= *[0-9]+$")) return 0
        if (!statement("^      ivhy\\(iy,ih\\)= *[0-9]+$")) return 0
        np = value()
        for (a = 1; a <= 4; a++)
            for (k = 1; k <= np; k++)
                if (!statement("^      " arrays[a] "\\(.*= *-?[0-9.]+$")) return 0
    }
    found(ny)
    return 1
}

# statement(pattern): the next line that is no comment matches pattern
function statement(pattern) {
    while (more()) if (LINE !~ /^c/) return LINE ~ pattern
    return 0
}

# read: runplan's transcript, whose last line counts the points it read,
# "eof reached after reading    13 points"; else "no count line"
function read_points(    last) {
    while (more()) last = LINE
    if (LN == 0) return cut()
    if (last !~ /^eof reached after reading +[0-9]+ points$/) return "no count line"
    split(last, F)
    COUNT = F[5] + 0
    return ""
}

# counted: meshdump's transcript, its lines "number of networks=    3"
# (the count) and "number of panels=    232" (its size, "232 panels");
# else "no count of panels"
function counted(    panels) {
    while (more()) {
        if (LINE ~ /^number of networks= *[0-9]+$/) COUNT = value()
        if (LINE ~ /^number of panels= *[0-9]+$/) panels = value() " panels"
    }
    if (LN == 0) return cut()
    if (panels == "") return "no count of panels"
    SIZES = panels
    return ""
}

# phases: appgrid's transcript, of sweeps ("iter,resrms,resmax=   30 ..."):
# a phase ends where its last sweep's line is printed twice; its size that
# sweep, after "ending at sweeps "
function phases(    previous, twice) {
    while (more()) {
        if (LINE !~ /iter,resrms,resmax=/) continue
        if (LINE == previous && !twice) {
            split(LINE, F)
            found(F[2])
        }
        twice = (LINE == previous)
        previous = LINE
    }
    return LN ? "" : cut()
}

# alike: FILE against another, line by line: each line unlike the other's,
# or that the other lacks, or it, counts
function alike(other,    theirs, mine_read, theirs_read) {
    for (;;) {
        mine_read = more()
        theirs_read = (getline theirs < other) > 0
        if (!mine_read && !theirs_read) break
        if (!mine_read || !theirs_read || LINE != theirs) COUNT++
    }
    close(other)
    return MISSING ? cut() : ""
}

BEGIN {
    NUM = "^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([EeDd][-+]?[0-9]+)?$"   # 12, -3.5, .5, 1.2E-02, 4.D0
    INT5 = "^ *([1-9][0-9]*|0)$"   # a count of "(i5)": "   17"
    if (ARGC < 4 || (ARGC - 1) % 3) {
        print "usage: awk -v step=STEP -f demo-figures.awk KIND FILE FIGURE ..." > "/dev/stderr"
        exit 2
    }
    for (a = 1; a < ARGC; a += 3) {
        kind = ARGV[a]
        FILE = ARGV[a + 1]
        figure = ARGV[a + 2]
        LN = ENDED = MISSING = COUNT = 0
        SIZES = label = ""
        # kind                        its check                 its things, one and many
        if (kind == "networks")       { why = networks();       one = "network";         many = "networks" }
        else if (kind == "zones")     { why = zones();          one = "zone";            many = "zones" }
        else if (kind == "grids")     { why = grids();          one = "grid";            many = "grids" }
        else if (kind == "blocks")    { why = blocks();         one = "block";           many = "blocks" }
        else if (kind == "entities")  { why = entities();       one = "entity";          many = "entities";   label = "types " }
        else if (kind == "entries")   { why = entries();        one = "directory entry"; many = "directory entries" }
        else if (kind == "stations")  { why = stations();       one = "station";         many = "stations" }
        else if (kind == "rows")      { why = table(0);         one = "row";             many = "rows" }
        else if (kind == "same-rows") { why = table(1);         one = "row matching the .old table"
                                                                many = "rows matching the .old table" }
        else if (kind == "heels")     { why = heels();          one = "heel group";      many = "heel groups"; label = "yaw groups " }
        else if (kind == "read")      { why = read_points();    one = "point read";      many = "points read" }
        else if (kind == "counted")   { why = counted();        one = "network counted"; many = "networks counted" }
        else if (kind == "phases")    { why = phases();         one = "phase";           many = "phases";     label = "ending at sweeps " }
        else if (kind == "alike")     { why = alike(figure);    one = "line unlike " figure
                                                                many = "lines unlike " figure;                figure = "0" }
        else {
            print "demo-figures.awk: no kind " kind > "/dev/stderr"
            exit 2
        }
        close(FILE)
        sizes = (SIZES != "") ? label SIZES : ""
        if (why == "" && (COUNT (sizes != "" ? " (" sizes ")" : "")) == figure) continue
        # "2 blocks (9 x 5, 17 x 9; cut short after line 152)": the sizes, then why
        brackets = sizes
        if (why != "") brackets = brackets (brackets != "" ? "; " : "") why
        printf "%s: %s has %d %s%s, not %s\n", step, FILE, COUNT, (COUNT == 1) ? one : many,
            (brackets != "") ? " (" brackets ")" : "", figure > "/dev/stderr"
        exit 1
    }
}
