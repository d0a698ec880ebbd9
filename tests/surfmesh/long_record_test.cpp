// A record past the text layer's bound (max_record_bytes, 64 MiB) in an
// IGES file: one line on standard error naming the record, status 1, an
// older mesh file whole. A line of exactly 64 MiB (its 80 columns, then
// blanks) is read as its 80 columns.
#include "fixtures.hpp"
#include "support/scratch.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace surfmesh_test {
namespace {

using test_support::with_long_line;
constexpr std::size_t bound = test_support::record_bound;

TEST(LongRecord, IgesLineAtTheBoundIsReadAndOneBytePastIsRefused)
{
    const IgesFile f = patch_file();
    Dialogue d;
    d.read("in.igs", f.counts()).mesh().say("0", q(" enter # of u and # of v points to define mesh: "));
    d.say("3 3", kFormatMenu).say("3", q(" enter new mesh filename: ")).say("out.net", kMenu).quit();
    Sandbox box;
    box.write("in.igs", f.text());
    const Outcome plain = box.run(d.answers());
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(plain.out, d.transcript());
    const std::optional<std::string> mesh = box.read("out.net");
    ASSERT_TRUE(mesh.has_value());

    const std::string old_mesh = "a mesh of an earlier run\n";
    // the start line, a directory line, a parameter line and the terminate line
    const std::size_t lines = test_support::split_lines(f.text()).size();
    for (const std::size_t at : {std::size_t{0}, std::size_t{2}, std::size_t{4}, lines - 1}) {
        SCOPED_TRACE(at);
        box.write("in.igs", with_long_line(f.text(), at, bound));
        box.write("out.net", old_mesh);
        Outcome r = box.run(d.answers());
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, d.transcript());
        EXPECT_EQ(box.read("out.net"), mesh);

        box.write("in.igs", with_long_line(f.text(), at, bound + 1));
        box.write("out.net", old_mesh);
        r = box.run(d.answers());
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out.substr(0, (kBanner + kMenu + kFileQ).size()), kBanner + kMenu + kFileQ);
        const std::string record = std::to_string(at + 1);
        EXPECT_EQ(r.err, "surfmesh: record longer than 64 MiB, file 'in.igs' (unit 1, record " + record + ")\n");
        EXPECT_EQ(box.read("out.net"), old_mesh);
    }
}

TEST(LongRecord, IgesFileWithoutEndIsRefused)
{
    Sandbox box;
    const Outcome r = box.run("1\n/dev/zero\n6\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, kBanner + kMenu + kFileQ);
    EXPECT_EQ(r.err, "surfmesh: record longer than 64 MiB, file '/dev/zero' (unit 1, record 1)\n");
}

}  // namespace
}  // namespace surfmesh_test
