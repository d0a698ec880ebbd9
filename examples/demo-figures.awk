# What a step of a demo made, against what its example must give, run in
# the folder the step ran in (demo-program.sh's made):
#   awk -v step=STEP [-v indent=TEXT] -f demo-figures.awk KIND FILE FIGURE ...
# A check reads the structure of its file into a figure: how many things it
# holds, with their sizes where they have some ("3 (9 x 5, 17 x 9, 7 x 13)"),
# counting only whole ones. A figure other than FIGURE, or a file that is not
# there, empty, cut short or holds junk, ends the run with status 1 and one
# line on standard error,
#   STEP: FILE has FOUND, not FIGURE
# FOUND saying why in brackets ("0 networks (junk at line 1)"). A show kind
# prints lines for the demo's summary (each after indent), from files
# checked before it.
#
# Checks:
#   networks   network files: each header and the point lines it announces
#   zones      Tecplot files: the variables, each zone and its points
#   grids      PLOT3D files of multiple grids: the count, sizes, values
#   blocks     Gridgen files: each block's sizes, then its x, y and z values
#   entities   IGES files: the sections in order, as the terminate line counts them
#   entries    surfmesh's directory listings: the entries under their headers
#   stations   intersection tables: the header, then a whole record each
#   rows       hydrosum's tables: the rows under the column header
#   same-rows  the same, counting only rows that match the .old table's: ratios 1
#   heels      setmat.f: the heel groups, each whole, and the routine's end
#   read       runplan's transcript: the points it says it read; shows that line
#   counted    meshdump's transcript: its networks and panels; shows those lines
#   phases     appgrid's transcript: each phase by its last sweep, printed
#              twice; shows those lines
#   alike      FILE line by line against the file named as FIGURE: lines unlike it, 0
# Shown: lines FILE "1 2 10 $" (those lines, $ the last), headers FILE -
# (a network file's header lines), ratios FILE N (a plot table's first N rows:
# speed, heel, yaw and the two ratios), text - TEXT.

function get(    r) {  # the next line of FILE into LINE; 0 at its end (ENDED)
    r = (getline LINE < FILE)
    if (r > 0) { LN++; return 1 }
    if (r < 0 && LN == 0) MISSING = 1
    ENDED = 1
    return 0
}

function junk() { TROUBLE = "junk at line " LN }

function cut() {  # the file ends where more must follow
    TROUBLE = MISSING ? "no such file" : LN ? "cut short after line " LN : "empty"
}

function add(detail) {
    COUNT++
    DETAIL = DETAIL (COUNT > 1 ? ", " : "") detail
}

# numbers(n): LINE holds n numbers, into F[1..n]
function numbers(n,    k) {
    if (split(LINE, F) != n) return 0
    for (k = 1; k <= n; k++) if (F[k] !~ NUM) return 0
    return 1
}

# counted in columns 1-5 and 6-10 as "(2i5)" writes them, a type code in 11-15
function header() {
    return substr(LINE, 1, 5) ~ INT5 && substr(LINE, 6, 5) ~ INT5 && substr(LINE, 11, 5) ~ /^ *(-?[0-9]+)?$/
}

function networks(shown,    ni, nj, k) {
    while (get()) {
        if (!header()) return junk()
        if (shown) print indent LINE
        ni = substr(LINE, 1, 5) + 0
        nj = substr(LINE, 6, 5) + 0
        for (k = 0; k < ni * nj; k++) {
            if (!get()) return cut()
            if (!numbers(3)) return junk()
        }
        add(ni " x " nj)
    }
    if (MISSING || LN == 0) cut()
}

# sized(text): a zone's sizes from its ZONE record (after the title) or the line after it
function sized(text) {
    sub(/^ZONE T=".*"/, "", text)
    if (!match(text, /I= *[0-9]+/)) return 0
    ZI = substr(text, RSTART + 2, RLENGTH - 2) + 0
    ZJ = match(text, /J= *[0-9]+/) ? substr(text, RSTART + 2, RLENGTH - 2) + 0 : 0
    return 1
}

function zones(    nv, k, names, more) {
    more = get()
    while (more && LINE !~ /^ZONE/) {
        if (LINE ~ /^VARIABLES *=/) nv = split(substr(LINE, index(LINE, "=") + 1), names, ",")
        else if (LINE !~ /^TITLE *=/) return junk()
        more = get()
    }
    if (LN == 0) return cut()
    while (more) {
        if (LINE ~ /^TEXT /) {  # gridplot's title in the plot, closing the file
            if (!get()) return cut()
            if (LINE !~ /^T=/) return junk()
        } else {
            if (LINE !~ /^ZONE / || !nv) return junk()
            if (!sized(LINE)) {
                if (!get()) return cut()
                if (!sized(LINE)) return junk()
            }
            for (k = 0; k < ZI * (ZJ ? ZJ : 1); k++) {
                if (!get()) return cut()
                if (!numbers(nv)) return junk()
            }
            add(ZJ ? ZI " x " ZJ : ZI)
        }
        more = get()
    }
}

function grids(    t, nf, k, n, g, at, size) {
    delete T
    delete AT
    while (get()) {  # every value, and the line it stands on
        nf = split(LINE, F)
        for (k = 1; k <= nf; k++) {
            if (F[k] !~ NUM) return junk()
            T[++t] = F[k]
            AT[t] = LN
        }
    }
    if (!t) return cut()
    n = T[1]
    for (k = 1; k <= 1 + 3 * n; k++) {
        if (k > t) { LN = AT[t]; return cut() }
        if (T[k] !~ /^[0-9]+$/) { LN = AT[k]; return junk() }
    }
    at = 1 + 3 * n
    for (g = 1; g <= n; g++) {
        size = T[3 * g - 1] * T[3 * g] * T[3 * g + 1]
        if (at + 3 * size > t) { LN = AT[t]; return cut() }
        at += 3 * size
        add(T[3 * g - 1] " x " T[3 * g] " x " T[3 * g + 1])
    }
    if (at < t) { LN = AT[at + 1]; junk() }
}

function blocks(    ni, nj, c, left, want) {
    while (get()) {
        if (!numbers(2) || F[1] !~ /^[0-9]+$/ || F[2] !~ /^[0-9]+$/) return junk()
        ni = F[1]
        nj = F[2]
        for (c = 1; c <= 3; c++) {  # all x, all y, all z, each from a new line, six to a line
            left = ni * nj
            do {
                want = left < 6 ? left : 6
                if (!get()) return cut()
                if (!numbers(want)) return junk()
                left -= want
            } while (left > 0)
        }
        add(ni " x " nj)
    }
    if (MISSING || LN == 0) cut()
}

function entities(    at, p, lines, counts, k, said) {
    while (get()) {
        p = index("SGDPT", substr(LINE, 73, 1))
        if (said || length(LINE) != 80 || !p || p < at) return junk()
        at = p
        lines[p]++
        if (p == 3 && lines[3] % 2) add(substr(LINE, 1, 8) + 0)
        if (p == 5) {
            if (split(substr(LINE, 1, 72), counts, /[SGDP]/) != 5) return junk()
            for (k = 1; k <= 4; k++) if (counts[k + 1] + 0 != lines[k] + 0) return junk()
            said = 1
        }
    }
    if (!said) cut()
}

function entries(    fresh) {
    while (get()) {
        if (LINE ~ /^ *$/) continue
        if (LINE ~ /^ type psq1 levl/) { fresh = 1; continue }
        if (!fresh && COUNT % 10 == 0 || !entry()) return junk()
        fresh = 0
        COUNT++
    }
    if (MISSING || LN == 0) cut()
}

function entry(    n, k) {  # nine numbers, a label maybe, four numbers
    n = split(LINE, F)
    if (n != 13 && n != 14) return 0
    for (k = 1; k <= n; k++) if ((k <= 9 || k > n - 4) && F[k] !~ /^-?[0-9]+$/) return 0
    return 1
}

function stations() {
    if (!get()) return cut()
    if (split(LINE, F) != 8 || F[1] != "iint") return junk()
    while (get()) {
        if (!numbers(8)) return junk()
        COUNT++
    }
}

# table(same, shown): the rows under the column header (the line that names
# VEL) and its units line; with same only those of a plot table whose last
# two columns, the ratios of its drag areas (columns 6 and 7) to the .old
# table's, are 1 but for the five decimals the .old table holds them to; the
# first shown rows printed as ratios shows them
function table(same, shown,    ncol) {
    while (get()) if (LINE ~ /(^| )VEL( |$)/) break
    if (!LN || MISSING) return cut()
    if (LINE !~ /(^| )VEL( |$)/) { TROUBLE = "no column header"; return }
    ncol = split(LINE, F)
    if (!get()) return cut()
    while (get()) {
        if (LINE ~ /^ *$/) continue
        if (!numbers(ncol)) return junk()
        if (COUNT < shown + 0) print indent substr(LINE, 1, 15) substr(LINE, length(LINE) - 19)
        if (!same || near(F[ncol - 1], F[6]) && near(F[ncol], F[7])) COUNT++
    }
}

function near(ratio, area) { return area > 0 && (ratio - 1) ^ 2 <= (1e-5 / area + 1e-5) ^ 2 }

# code(): the next line of setmat.f that is not a comment
function code() {
    while (get()) if (LINE !~ /^c/) return 1
    return 0
}

# group(): one heel group after its "ih=" line, whole: its heel, its yaw
# groups, each with its points' speed, yaw, tab and rudder lines
function group(    ny, y, np, a, k) {
    if (!code() || LINE !~ /^      heel\(ih\)= *-?[0-9.]+$/) return 0
    if (!code() || LINE !~ /^      iyaw\(ih\)= *[0-9]+$/) return 0
    ny = substr(LINE, index(LINE, "=") + 1) + 0
    for (y = 1; y <= ny; y++) {
        if (!code() || LINE !~ /^      iy= *[0-9]+$/) return 0
        if (!code() || LINE !~ /^      ivhy\(iy,ih\)= *[0-9]+$/) return 0
        np = substr(LINE, index(LINE, "=") + 1) + 0
        for (a = 1; a <= 4; a++)
            for (k = 1; k <= np; k++)
                if (!code() || index(LINE, "      " substr("vhyyawtabrud", 3 * a - 2, 3) "(") != 1 || LINE !~ /= *-?[0-9.]+$/) return 0
    }
    add(ny)
    return 1
}

function heels(    ended) {
    if (!get()) return cut()
    if (LINE != "      subroutine setmat(") return junk()
    while (get()) {
        if (ended && LINE !~ /^ *$/) return junk()
        if (LINE == "      end") ended = 1
        else if (LINE ~ /^      ih= *[0-9]+$/ && !group()) return ENDED ? cut() : junk()
    }
    if (!ended) cut()
}

function read_points(    last) {
    while (get()) last = LINE
    if (LN == 0) return cut()
    print indent last
    if (last ~ /^eof reached after reading +[0-9]+ points$/) {
        split(last, F)
        COUNT = F[5] + 0
    } else TROUBLE = "no count line"
}

function counted(    panels) {
    while (get()) {
        if (LINE ~ /^number of networks= *[0-9]+$/) { COUNT = substr(LINE, 20) + 0; print indent LINE }
        if (LINE ~ /^number of panels= *[0-9]+$/) { panels = substr(LINE, 18); print indent LINE }
    }
    if (LN == 0) return cut()
    if (panels == "") TROUBLE = "no count of panels"
    else DETAIL = panels + 0 " panels"
}

function phases(    prev, twice) {
    while (get()) {
        if (LINE !~ /iter,resrms,resmax=/) continue
        if (LINE == prev && !twice) {
            print indent LINE
            split(LINE, F)
            add(F[2])
        }
        twice = LINE == prev
        prev = LINE
    }
    if (LN == 0) cut()
}

function alike(other,    a, b, ra, rb) {
    for (;;) {
        ra = get()
        if (ra) a = LINE
        rb = (getline b < other) > 0
        if (!ra && !rb) break
        if (!ra || !rb || a != b) COUNT++
    }
    close(other)
    if (MISSING) cut()
}

function lines(wanted,    all, n, k, sel, a, b) {
    while (get()) all[++n] = LINE
    for (k = 1; k <= split(wanted, sel, " "); k++) {
        if (sel[k] == "$") a = b = n
        else if (sel[k] ~ /-/) { a = substr(sel[k], 1, index(sel[k], "-") - 1); b = substr(sel[k], index(sel[k], "-") + 1) }
        else a = b = sel[k]
        for (; a <= b && a <= n; a++) print indent all[a]
    }
}

function noun(n,    forms) {
    split(NOUN[KIND], forms, "|")
    return n == 1 ? forms[1] : forms[2]
}

BEGIN {
    NUM = "^[-+]?([0-9]+[.]?[0-9]*|[.][0-9]+)([EeDd][-+]?[0-9]+)?$"
    INT5 = "^ *([1-9][0-9]*|0)$"
    split("networks network|networks zones zone|zones grids grid|grids blocks block|blocks" \
          " entities entity|entities entries directory_entry|directory_entries stations station|stations" \
          " rows row|rows same-rows row_matching_the_.old_table|rows_matching_the_.old_table" \
          " heels heel_group|heel_groups read point_read|points_read counted network_counted|networks_counted" \
          " phases phase|phases", forms, " ")
    for (k = 1; forms[k] != ""; k += 2) { NOUN[forms[k]] = forms[k + 1]; gsub(/_/, " ", NOUN[forms[k]]) }
    LABEL["entities"] = "types "
    LABEL["heels"] = "yaw groups "
    LABEL["phases"] = "ending at sweeps "
    if ((ARGC - 1) % 3 || ARGC < 4) { print "usage: awk -v step=STEP -f demo-figures.awk KIND FILE FIGURE ..." > "/dev/stderr"; exit 2 }
    for (a = 1; a < ARGC; a += 3) {
        KIND = ARGV[a]
        FILE = ARGV[a + 1]
        FIGURE = ARGV[a + 2]
        LN = COUNT = MISSING = ENDED = 0
        DETAIL = TROUBLE = ""
        if (KIND == "networks") networks(0)
        else if (KIND == "zones") zones()
        else if (KIND == "grids") grids()
        else if (KIND == "blocks") blocks()
        else if (KIND == "entities") entities()
        else if (KIND == "entries") entries()
        else if (KIND == "stations") stations()
        else if (KIND == "rows") table(0, 0)
        else if (KIND == "same-rows") table(1, 0)
        else if (KIND == "heels") heels()
        else if (KIND == "read") read_points()
        else if (KIND == "counted") counted()
        else if (KIND == "phases") phases()
        else if (KIND == "alike") { alike(FIGURE); NOUN[KIND] = "line unlike " FIGURE "|lines unlike " FIGURE; FIGURE = "0" }
        else if (KIND == "lines") lines(FIGURE)
        else if (KIND == "headers") networks(1)
        else if (KIND == "ratios") table(0, FIGURE)
        else if (KIND == "text") print FIGURE
        else { print "demo-figures.awk: no kind " KIND > "/dev/stderr"; exit 2 }
        close(FILE)
        if (!(KIND in NOUN)) continue   # shown, not checked
        if (COUNT && DETAIL != "") DETAIL = LABEL[KIND] DETAIL
        found = COUNT (DETAIL != "" ? " (" DETAIL ")" : "")
        if (TROUBLE == "" && found == FIGURE) continue
        printf "%s: %s has %d %s%s, not %s\n", step, FILE, COUNT, noun(COUNT),
            DETAIL != "" || TROUBLE != "" ? " (" DETAIL (DETAIL != "" && TROUBLE != "" ? "; " : "") TROUBLE ")" : "", FIGURE > "/dev/stderr"
        exit 1
    }
}
