// A record past the text layer's bound (max_record_bytes, 64 MiB) in a
// network file, in a points file and in the answers, and a record buffer
// that cannot grow: one line on standard error naming the record, status 1,
// and the folder as it was, an older output whole. A record of exactly
// 64 MiB is read as any other.

#include "fixtures.hpp"
#include "support/scratch.hpp"
#include "intersect/program.hpp"
#include "sandbox.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace convert_test {
namespace {

namespace ip = intersect_program_test;

using test_support::padded;
constexpr std::size_t bound = test_support::record_bound;

const std::string network = header(2, 2, "plate") + "0 0 0\n1 0 0\n0 1 0\n1 1 0\n";

// /dev/zero named as an input, whose one record has no end: refused at the
// bound, after the questions, with the outputs of an earlier run whole.
TEST(LongRecord, FileWithoutEndIsRefusedAtTheBound) {
    const Folder foilcut_old = {{"foilcut.out", kOldContent}, {"foilcut.net", kOldContent}};
    const Folder keelcut_old = {{"keelcut.out", kOldContent}, {"keelcut.net", kOldContent}};
    const StoppedRun cases[] = {
        {"foilcut, source", ip::kFoilcut, "foilcut", foilcut_old,
         ip::answers("/dev/zero", "+n", "+m", "bulb.nt", "+m", "+n"), ip::dialogue()},
        {"foilcut, target", ip::kFoilcut, "foilcut", with(foilcut_old, "keel.net", network),
         ip::answers("keel.net", "+n", "+m", "/dev/zero", "+m", "+n"), ip::dialogue()},
        {"keelcut, source", ip::kKeelcut, "keelcut", keelcut_old,
         ip::answers("/dev/zero", "+n", "+m", "bulb.nt", "+m", "+n"), ""},
        {"keelcut, target", ip::kKeelcut, "keelcut", with(keelcut_old, "keel.net", network),
         ip::answers("keel.net", "+n", "+m", "/dev/zero", "+m", "+n"), ""},
        {"gridplot", GRIDPLOT_EXE, "gridplot", {{"keel.plt", kOldContent}}, "/dev/zero\nkeel.plt\nDemo\n",
         gridplot_dialogue()},
        {"meshdump", MESHDUMP_EXE, "meshdump", {{"keel.grd", kOldContent}}, "/dev/zero\nkeel.grd\n",
         meshdump_dialogue()},
        {"runplan", RUNPLAN_EXE, "runplan", {{"setmat.f", kOldContent}}, "/dev/zero\nsetmat.f\n",
         "enter name of INPUT *.txt matrix file\nenter name of OUTPUT setmat.f *.f test matrix fortran file\n"},
    };
    for (const StoppedRun& c : cases)
        expect_stopped(c, "long-record", c.name + ": record longer than 64 MiB, file '/dev/zero' (unit 1, record 1)\n");
}

// A network file's header and point records at the bound read as they
// would unpadded; one byte more is refused, naming the record.
TEST(LongRecord, NetworkRecordAtTheBoundIsReadAndOneBytePastIsRefused) {
    MeshdumpBox box;
    box.write("plate.net", network);
    const Outcome plain = box.run("plate.net\nplate.grd\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::optional<std::string> grid = box.read("plate.grd");
    ASSERT_TRUE(grid.has_value());

    const std::string head = header(2, 2, "plate");
    const std::string points = network.substr(head.size());
    struct Case {
        const char* what;
        std::string file;
        long record;   // of the record past the bound; 0: none
    };
    const Case cases[] = {
        {"header at the bound", padded(head.substr(0, head.size() - 1), bound) + "\n" + points, 0},
        {"point at the bound, CR LF", head + "0 0 0\n" + padded("1 0 0", bound) + "\r\n0 1 0\n1 1 0\n", 0},
        {"last point at the bound, no newline", head + "0 0 0\n1 0 0\n0 1 0\n" + padded("1 1 0", bound), 0},
        {"header past the bound", padded(head.substr(0, head.size() - 1), bound + 1) + "\n" + points, 1},
        {"point past the bound", head + "0 0 0\n" + padded("1 0 0", bound + 1) + "\n0 1 0\n1 1 0\n", 3},
        {"last point past the bound, no newline", head + "0 0 0\n1 0 0\n0 1 0\n" + padded("1 1 0", bound + 1), 5},
        // after a header of 65,535 bytes, the byte after the longest point
        // record and a CR is the first of the reader's buffer refilled
        {"point past the bound, the byte past after a refill",
         padded(head.substr(0, head.size() - 1), 65534) + "\n" + padded("0 0 0", bound + 2) + "\n1 0 0\n0 1 0\n1 1 0\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        box.write("long.net", c.file);
        box.write("long.grd", kOldContent);
        const Outcome o = box.run("long.net\nlong.grd\n");
        if (c.record == 0) {
            EXPECT_EQ(o.status, 0);
            EXPECT_EQ(o.out, plain.out);
            EXPECT_EQ(o.err, "");
            EXPECT_EQ(box.read("long.grd"), grid);
        } else {
            EXPECT_EQ(o.status, 1);
            EXPECT_EQ(o.out, meshdump_dialogue());
            EXPECT_EQ(o.err, "meshdump: record longer than 64 MiB, file 'long.net' (unit 1, record " +
                                 std::to_string(c.record) + ")\n");
            EXPECT_EQ(box.read("long.grd"), kOldContent);
        }
    }
}

// The answers: a name answered at the bound (its blanks after it) opens
// the name; an answer one byte past is refused, naming its line.
TEST(LongRecord, AnswerAtTheBoundIsReadAndOneBytePastIsRefused) {
    GridplotBox box;
    box.write("plate.net", network);
    const Outcome plain = box.run("plate.net\nplate.plt\nDemo\n");
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::optional<std::string> plot = box.read("plate.plt");
    ASSERT_TRUE(plot.has_value());

    box.write("plate.plt", kOldContent);
    Outcome o = box.run(padded("plate.net", bound) + "\nplate.plt\n" + padded("Demo", bound) + "\n");
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, plain.out);
    EXPECT_EQ(box.read("plate.plt"), plot);

    for (const int line : {1, 3}) {
        SCOPED_TRACE(line);
        box.write("plate.plt", kOldContent);
        o = box.run(line == 1 ? padded("plate.net", bound + 1) + "\nplate.plt\nDemo\n"
                              : "plate.net\nplate.plt\n" + padded("Demo", bound + 1) + "\n");
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.err, "gridplot: record longer than 64 MiB, file 'standard input' (unit 5, record " +
                             std::to_string(line) + ")\n");
        EXPECT_EQ(box.read("plate.plt"), kOldContent);
        EXPECT_EQ(listing(box), (std::vector<std::string>{"plate.net", "plate.plt"}));
    }
}

// A record buffer that cannot grow under a limit of the address space is
// a read error, not the end of the file: never "number of networks= 0"
// and an emptied output. ASan reserves far more address space than the
// limit allows: skipped there.
TEST(LongRecord, FailedAllocationEndsTheRunAsAReadError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer and ulimit -v do not mix";
#else
    MeshdumpBox box;
    box.write("keel.grd", kOldContent);
    const std::filesystem::path limited = box.root() / "limited.sh";
    // the program's name reaches the script unparsed, whatever its folders' names
    box.write_at("limited.sh", "#!/bin/sh\nulimit -v 40000 && exec \"$SUITE_LIMITED\"\n");
    std::filesystem::permissions(limited, std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    const Outcome o = box.run_program(limited.string(), "/dev/zero\nkeel.grd\n", {{"SUITE_LIMITED", MESHDUMP_EXE}});
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, meshdump_dialogue());
    EXPECT_EQ(o.err, "meshdump: read error (Cannot allocate memory), file '/dev/zero' (unit 1, record 1)\n");
    EXPECT_EQ(box.read("keel.grd"), kOldContent);
#endif
}

}  // namespace
}  // namespace convert_test
