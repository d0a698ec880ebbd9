// An IGES file given as a FIFO or as a pipe named /dev/fd/N (a shell's
// process substitution): read to its end as the regular file is, never
// waited on for ever.
#include "fixtures.hpp"
#include "support/networks.hpp"
#include "support/pipe_runs.hpp"

#include <gtest/gtest.h>

#include <string>

namespace surfmesh_test {
namespace {

// 250 patches, more than a pipe holds at once, each meshed 3 x 3.
TEST(PipedInput, IgesFileIsReadToItsEnd)
{
    const IgesFile f = patch_file(250);
    ASSERT_GT(f.text().size(), 64u * 1024u);
    const auto dialogue = [&](const std::string& name) {
        Dialogue d;
        d.read(name, f.counts()).mesh().say("0", q(" enter # of u and # of v points to define mesh: "));
        return d.say("3 3", kFormatMenu).say("3", q(" enter new mesh filename: ")).say("out.net", kMenu).quit();
    };
    Sandbox box;
    const Outcome o = test_support::expect_pipes_read_as_files(
        box, {"in.igs", f.text(), [&](const std::string& name) { return dialogue(name).answers(); }, {"out.net"}});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, dialogue("in.igs").transcript());
    const auto networks = test_support::parse_networks(box.read("out.net").value_or(""));
    ASSERT_TRUE(networks.has_value());
    EXPECT_EQ(networks->size(), 250u);
}

}  // namespace
}  // namespace surfmesh_test
