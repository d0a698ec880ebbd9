// A force-moment file that is a FIFO, or a link to a pipe (/dev/fd/N):
// read to its end as the regular file is, never waited on for ever.
#include "fixtures.hpp"
#include "support/pipe_runs.hpp"

#include <gtest/gtest.h>

#include <string>

namespace hydrosum_program_test {
namespace {

TEST(HydrosumPipedInput, ForceMomentFileIsReadToItsEnd) {
    // Scale 1, every factor 1: one run, r00a00, of two cases.
    const std::string deck_text = deck({"piped", "1.0 1.0 1.0e-3 2.0 1.0", "1 1 1 0", "1 1 1 0", "1 1 1 1",
                                        "1 1 1 1", "1 1 1 0", "0 0 0 0 0"});
    const Case slow = {1.0, 0, 0, 0, 0, 0, 0, 1, "1 1 1 1 1 1", "2 1 0 0 0 0", "0.25 0 0 0 0 0", "0.5 0 0 0 0 0"};
    Case fast = slow;
    fast.speed = 2.0;
    Sandbox sb;
    const Outcome o = test_support::expect_pipes_read_as_files(
        sb, {"r00a00.fm", fm_file(1, {slow, fast}), [&](const std::string&) { return deck_text; },
             {"r.tab", "r.plot", "r00a00.zon"}, true});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.out, banner + "   wind axes for r00a00\n");
    const std::vector<std::string> table = split_lines(sb.read("r.tab").value_or(""));
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(table[9].substr(0, 25), " 1.00  0.0  0.0  0.0  0.0");
    EXPECT_EQ(table[10].substr(0, 25), " 2.00  0.0  0.0  0.0  0.0");
}

}  // namespace
}  // namespace hydrosum_program_test
