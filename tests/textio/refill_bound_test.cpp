// The longest record (max_record_bytes) where stdio refills its buffer.
// On glibc the reader scans what the buffer holds at once and takes the
// first byte after each refill alone, a check of its own: reached at the
// bound only where the bound falls on that byte. A unit on a regular file
// refills every 64 KiB from the file's start, so the records before the
// long one place its bytes: after 65,535 bytes of them, the byte that
// follows the longest record and a CR comes alone; after 65,536, the byte
// that follows the longest record (a CR or the newline). The rows run
// against the reader built without the scan too, every byte alone as
// elsewhere than on glibc (textio_bytewise_tests), but for two that repeat
// another there.
#include "support.hpp"

#include <vector>

namespace {

using namespace textio_test;
using textio::max_record_bytes;

constexpr std::size_t refill = 64 * 1024;   // the stdio buffer of a unit on a regular file
static_assert(max_record_bytes % refill == 0, "the bound falls where the buffer refills");

// Records before the long one: 65,535 bytes with their newlines, or 65,536.
const std::vector<std::string> past_alone = {std::string(refill - 2, 'h')};
const std::vector<std::string> bound_alone = {std::string(refill - 1, 'h')};

TEST(RefillBound, RecordBoundWhereTheBufferRefills) {
    constexpr std::size_t bound = max_record_bytes;
    const struct {
        const char* what;
        std::vector<std::string> before;
        std::size_t hole;   // the long record's NUL bytes
        std::string tail;   // after them
        bool refused;       // else the long record is read, bound bytes, then "last"
        bool scan_only;     // without the scan, the same as a row above
    } rows[] = {
        {"three times the bound", past_alone, 3 * bound, "", true, false},
        {"one byte past, its newline alone", past_alone, bound + 1, "\nlast\n", true, false},
        {"at the bound, CR LF, the newline alone", past_alone, bound, "\r\nlast\n", false, false},
        {"at the bound, the newline alone", bound_alone, bound, "\nlast\n", false, false},
        {"at the bound, CR LF, the CR alone", bound_alone, bound, "\r\nlast\n", false, true},
        {"two bytes past, the scan after the byte alone", bound_alone, bound + 2, "\nlast\n", true, true},
    };
    const TempDir dir;
    const std::string name = (dir / "long.txt").string();
    for (const auto& row : rows) {
#ifdef TEXTIO_BYTEWISE_READ
        if (row.scan_only) continue;
#endif
        SCOPED_TRACE(row.what);
        std::string prefix;
        for (const std::string& r : row.before) prefix += r + "\n";
        write_with_hole(name, prefix, row.hole, row.tail);
        ASSERT_TRUE(textio::open(1, name, textio::Access::existing));
        textio::Unit& u = textio::Runtime::instance().unit(1);
        std::string_view line;
        for (const std::string& r : row.before) {
            ASSERT_TRUE(u.read_record(line));
            EXPECT_EQ(line, r);
        }
        const long long_record = static_cast<long>(row.before.size()) + 1;
        if (row.refused) {
            try {
                const bool got = u.read_record(line);
                ADD_FAILURE() << "no failure: " << (got ? std::to_string(line.size()) + " bytes" : "END");
            } catch (const textio::Failure& f) {
                EXPECT_EQ(f.message(), "record longer than 64 MiB, file '" + name + "' (unit 1, record " +
                                           std::to_string(long_record) + ")");
            }
        } else {
            ASSERT_TRUE(u.read_record(line));
            EXPECT_EQ(line.size(), bound);
            EXPECT_EQ(line.find_first_not_of('\0'), std::string_view::npos);
            ASSERT_TRUE(u.read_record(line));
            EXPECT_EQ(line, "last");
            EXPECT_FALSE(u.read_record(line));
            EXPECT_EQ(u.record(), long_record + 1);
        }
        textio::close(1);
    }
}

}  // namespace
