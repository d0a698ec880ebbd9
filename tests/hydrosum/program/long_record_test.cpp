// A record past the text layer's bound (max_record_bytes, 64 MiB) in a
// force-moment file and in the deck: one line on standard error naming the
// record, status 1, and the tables of an earlier run whole. A record of
// exactly 64 MiB is read as any other.
#include "fixtures.hpp"
#include "support/scratch.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hydrosum_program_test {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t bound = test_support::record_bound;

// Scale 1, every factor 1: one run, r00a00, of one case.
const std::string deck_text = deck({"long records", "1.0 1.0 1.0e-3 2.0 1.0", "1 1 1 0", "1 1 1 0", "1 1 1 1",
                                    "1 1 1 1", "1 1 1 0", "0 0 0 0 0"});
const Case one_case = {1.0, 0, 0, 0, 0, 0, 0, 1, "1 1 1 1 1 1", "2 1 0 0 0 0", "0.25 0 0 0 0 0", "0.5 0 0 0 0 0"};
const std::vector<std::string> tables = {"r.tab", "r.plot", "r00a00.zon"};
const std::string old_table = "a table of an earlier run\n";

// The force-moment file's lines, the one at index `at` padded to n bytes.
std::string with_long_line(std::size_t at, std::size_t n) {
    return test_support::with_long_line(fm_file(1, {one_case}), at, n);
}

TEST(HydrosumLongRecord, ForceMomentRecordAtTheBoundIsReadAndOneBytePastIsRefused) {
    Sandbox sb;
    sb.write("r00a00.fm", fm_file(1, {one_case}));
    const Outcome plain = sb.run(deck_text);
    ASSERT_EQ(plain.status, 0) << plain.err;
    std::vector<std::optional<std::string>> written;
    for (const std::string& t : tables) {
        written.push_back(sb.read(t));
        ASSERT_TRUE(written.back().has_value()) << t;
    }
    // the header line (read "(a)"), the case line (fixed fields) and a
    // value line (free format), records 1, 8 and 9
    for (const std::size_t at : {0, 7, 8}) {
        SCOPED_TRACE(at);
        for (const std::string& t : tables) sb.write(t, old_table);
        sb.write("r00a00.fm", with_long_line(at, bound));
        Outcome o = sb.run(deck_text);
        EXPECT_EQ(o.status, 0) << o.err;
        EXPECT_EQ(o.out, plain.out);
        for (std::size_t k = 0; k < tables.size(); ++k) EXPECT_EQ(sb.read(tables[k]), written[k]) << tables[k];

        for (const std::string& t : tables) sb.write(t, old_table);
        sb.write("r00a00.fm", with_long_line(at, bound + 1));
        o = sb.run(deck_text);
        EXPECT_EQ(o.status, 1);
        EXPECT_EQ(o.out, banner);
        EXPECT_EQ(o.err, "hydrosum: record longer than 64 MiB, file 'r00a00.fm' (unit 1, record " +
                             std::to_string(at + 1) + ")\n");
        for (const std::string& t : tables) EXPECT_EQ(sb.read(t), old_table) << t;
    }
}

// A force-moment file without end (/dev/zero under the run's name).
TEST(HydrosumLongRecord, ForceMomentFileWithoutEndIsRefused) {
    Sandbox sb;
    fs::create_symlink("/dev/zero", sb.work() / "r00a00.fm");
    for (const std::string& t : tables) sb.write(t, old_table);
    const Outcome o = sb.run(deck_text);
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, banner);
    EXPECT_EQ(o.err, "hydrosum: record longer than 64 MiB, file 'r00a00.fm' (unit 1, record 1)\n");
    for (const std::string& t : tables) EXPECT_EQ(sb.read(t), old_table) << t;
}

// A deck line past the bound: the line of the deck on standard input.
TEST(HydrosumLongRecord, DeckRecordPastTheBoundIsRefused) {
    Sandbox sb;
    sb.write("r00a00.fm", fm_file(1, {one_case}));
    // the scale line, record 4
    const Outcome o = sb.run(test_support::with_long_line(deck_text, 3, bound + 1));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.out, banner);
    EXPECT_EQ(o.err, "hydrosum: record longer than 64 MiB, file 'standard input' (unit 5, record 4)\n");
    EXPECT_FALSE(sb.read("r.tab").has_value());
}

}  // namespace
}  // namespace hydrosum_program_test
