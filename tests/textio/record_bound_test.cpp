// The longest record a unit reads (max_record_bytes, 64 MiB): a record of
// exactly that many bytes is read, one byte more ends the run as an I/O
// failure, and so does a read that fails or a buffer that cannot grow,
// never taken for the end of the file. Hostile text (long lines, NUL
// bytes, CR LF, a last line without newline) is read as getline read it.
#include "support.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <random>

#include <fcntl.h>
#include <sys/resource.h>

namespace {

using namespace textio_test;
using textio::Access;
using textio::max_record_bytes;

const std::string too_long = "record longer than 64 MiB";

bool all_nul(std::string_view s) { return s.find_first_not_of('\0') == std::string_view::npos; }

// The records as getline split them: at each newline, the newline and a CR
// before it dropped; a last line without newline is a record as it is.
std::vector<std::string> reference_records(std::string_view text) {
    std::vector<std::string> records;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t nl = text.find('\n', at);
        if (nl == std::string_view::npos) {
            records.emplace_back(text.substr(at));
            break;
        }
        std::size_t len = nl - at;
        if (len > 0 && text[nl - 1] == '\r') --len;
        records.emplace_back(text.substr(at, len));
        at = nl + 1;
    }
    return records;
}

class RecordBound : public Streams {
protected:
    std::string path(std::string_view name) const { return (dir_ / name).string(); }

    // Every record of unit until its end.
    static std::vector<std::string> records(int unit) {
        std::vector<std::string> got;
        textio::Unit& u = textio::Runtime::instance().unit(unit);
        std::string_view line;
        while (u.read_record(line)) got.emplace_back(line);
        return got;
    }

    // The next records of unit are `want`.
    static void expect_next(int unit, const std::vector<std::string>& want) {
        textio::Unit& u = textio::Runtime::instance().unit(unit);
        std::string_view line;
        for (const std::string& w : want) {
            ASSERT_TRUE(u.read_record(line));
            EXPECT_EQ(line, w);
        }
    }

    // Unit 5 on `in`, a stream of the test's, while body runs; then the
    // test's own standard input again, `in` closed.
    void as_input(std::FILE* in, const std::function<void()>& body) {
        ASSERT_NE(in, nullptr);
        textio::Runtime::instance().reset(in, out_.get());
        body();
        textio::Runtime::instance().reset(in_.get(), out_.get());
        std::fclose(in);
    }

    // as_input on a pipe that a child process fills with text, in writes
    // of 1 to `piece` bytes (their sizes drawn from seed), then closes.
    void as_piped_input(const std::string& text, std::size_t piece, unsigned seed, const std::function<void()>& body) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            std::mt19937 g(seed);
            for (std::size_t at = 0; at < text.size();) {
                const std::size_t n = std::min(text.size() - at, std::size_t{1} + g() % piece);
                const ssize_t w = ::write(fds[1], text.data() + at, n);
                if (w <= 0) ::_exit(1);
                at += static_cast<std::size_t>(w);
            }
            ::_exit(0);
        }
        ::close(fds[1]);
        as_input(::fdopen(fds[0], "r"), body);
        int status = 0;
        ::waitpid(child, &status, 0);
    }

    // The Failure the next read of unit gives; none is a test failure.
    static textio::Failure next_failure(int unit) {
        std::string_view line;
        try {
            const bool got = textio::Runtime::instance().unit(unit).read_record(line);
            ADD_FAILURE() << "no failure: " << (got ? "a record of " + std::to_string(line.size()) + " bytes" : "END");
        } catch (const textio::Failure& f) {
            return f;
        }
        return textio::Failure(0, "", 0, "none");
    }

    TempDir dir_;
};

TEST(RecordBoundConstant, IsSixtyFourMebibytes) { EXPECT_EQ(max_record_bytes, 67108864u); }

// Records of exactly max_record_bytes: read whole, with what follows them.
TEST_F(RecordBound, RecordAtTheBoundIsRead) {
    struct Case {
        const char* what;
        std::string prefix, suffix;
        std::size_t record;   // the index of the long record
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"between two records", "first\n", "\nlast\n", 1, {"last"}},
        {"with CR LF", "", "\r\nlast", 0, {"last"}},
        {"the last line, without newline", "a\r\n", "", 1, {}},
        {"the bound with the first byte", "x", "\n", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // the bytes of the long record that the prefix holds
        const std::size_t nl = c.prefix.find_last_of('\n');
        const std::size_t head = nl == std::string::npos ? c.prefix.size() : c.prefix.size() - 1 - nl;
        write_with_hole(dir_ / "at.txt", c.prefix, max_record_bytes - head, c.suffix);
        ASSERT_TRUE(textio::open(1, path("at.txt"), Access::existing));
        const std::vector<std::string> got = records(1);
        ASSERT_EQ(got.size(), c.record + 1 + c.after.size());
        const std::string& r = got[c.record];
        EXPECT_EQ(r.size(), max_record_bytes);
        EXPECT_EQ(r.substr(0, head), c.prefix.substr(c.prefix.size() - head));
        EXPECT_TRUE(all_nul(std::string_view(r).substr(head)));
        EXPECT_EQ(std::vector<std::string>(got.begin() + static_cast<std::ptrdiff_t>(c.record) + 1, got.end()),
                  c.after);
        EXPECT_EQ(textio::Runtime::instance().unit(1).record(), static_cast<long>(got.size()));
        textio::close(1);
    }
    // bytes of every value but the newline
    std::string text;
    for (int b = 0; b < 256; ++b)
        if (b != '\n') text += static_cast<char>(b);
    while (text.size() < max_record_bytes) text += text;
    text.resize(max_record_bytes);
    text.back() = '\r';
    write_file(dir_ / "bytes.txt", "one\n" + text + "\r\ntwo\n");
    ASSERT_TRUE(textio::open(1, path("bytes.txt"), Access::existing));
    const std::vector<std::string> got = records(1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "one");
    EXPECT_TRUE(got[1] == text) << "the record of every byte value differs";   // a CR before the CR LF stays
    EXPECT_EQ(got[2], "two");
    textio::close(1);
}

// One byte past the bound: a Failure naming the record being read, as the
// end of the file names it, never a record cut at the bound.
TEST_F(RecordBound, RecordOneBytePastTheBoundIsRefused) {
    struct Case {
        const char* what;
        std::string prefix;
        std::size_t hole;
        std::string suffix;
        std::vector<std::string> before;
    };
    const Case cases[] = {
        {"the first record", "", max_record_bytes + 1, "\n", {}},
        {"the third record", "one\ntwo\n", max_record_bytes + 1, "\nfour\n", {"one", "two"}},
        {"with CR LF", "", max_record_bytes + 1, "\r\n", {}},
        {"the last line, without newline", "one\n", max_record_bytes + 1, "", {"one"}},
        // at the end of the file a CR is a byte of the record, as it always was
        {"the last line, ending in a CR", "", max_record_bytes, "\r", {}},
        {"far past, no newline at all", "x", 3 * max_record_bytes, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write_with_hole(dir_ / "past.txt", c.prefix, c.hole, c.suffix);
        ASSERT_TRUE(textio::open(1, path("past.txt"), Access::existing));
        expect_next(1, c.before);
        const textio::Failure f = next_failure(1);
        EXPECT_EQ(f.detail(), too_long);
        EXPECT_EQ(f.unit(), 1);
        EXPECT_EQ(f.file(), path("past.txt"));
        EXPECT_EQ(f.record(), static_cast<long>(c.before.size()) + 1);
        EXPECT_EQ(f.message(), too_long + ", file '" + path("past.txt") + "' (unit 1, record " +
                                   std::to_string(c.before.size() + 1) + ")");
        textio::close(1);
    }
}

// A file without end: refused at the bound, having read little more.
TEST_F(RecordBound, DevZeroIsRefusedAtTheBound) {
    ASSERT_TRUE(textio::open(1, "/dev/zero", Access::existing));
    const textio::Failure f = next_failure(1);
    EXPECT_EQ(f.message(), "record longer than 64 MiB, file '/dev/zero' (unit 1, record 1)");
    // through a statement and through the record copies alike
    textio::close(1);
    ASSERT_TRUE(textio::open(1, "/dev/zero", Access::existing));
    std::int32_t n = 0;
    EXPECT_THROW((void)textio::read(1, "(i5)", n), textio::Failure);
    textio::close(1);
    ASSERT_TRUE(textio::open(1, "/dev/zero", Access::existing));
    std::array<char, 80> field;
    EXPECT_THROW((void)textio::read_record(1, field), textio::Failure);
}

// The answers on standard input, by a pipe: the same bound.
TEST_F(RecordBound, AnswerPastTheBoundIsRefused) {
    for (const std::size_t extra : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(extra);
        std::string text = "name\n" + std::string(max_record_bytes + extra, ' ') + "\nlast\n";
        text[5] = 'x';
        as_piped_input(text, 100000, 1, [&] {
            std::array<char, 80> field;
            EXPECT_EQ(textio::read_answer_line(field), 4u);
            if (extra == 0) {
                EXPECT_EQ(textio::read_answer_line(field), 1u);
                EXPECT_EQ(std::string(field.data(), 2), "x ");
                EXPECT_EQ(textio::read_answer_line(field), 4u);
            } else {
                try {
                    (void)textio::read_answer_line(field);
                    ADD_FAILURE() << "no failure";
                } catch (const textio::Failure& f) {
                    EXPECT_EQ(f.message(), "record longer than 64 MiB, file 'standard input' (unit 5, record 2)");
                }
            }
        });
    }
}

// A scratch file in memory is read as its file would be: the same bound.
TEST_F(RecordBound, ScratchRecordPastTheBoundIsRefused) {
    ASSERT_TRUE(textio::open(3, path("scratch.txt"), Access::scratch));
    textio::Unit& u = textio::Runtime::instance().unit(3);
    u.write_text("one", true);
    u.write_text(std::string(max_record_bytes, 'a'), false);
    u.write_text("\r", true);   // the CR before the newline is no byte of the record
    u.write_text(std::string(max_record_bytes + 1, 'b'), true);
    u.rewind();
    std::string_view line;
    ASSERT_TRUE(u.read_record(line));
    EXPECT_EQ(line, "one");
    ASSERT_TRUE(u.read_record(line));
    EXPECT_EQ(line.size(), max_record_bytes);
    EXPECT_EQ(line.find_first_not_of('a'), std::string_view::npos);
    const textio::Failure f = next_failure(3);
    EXPECT_EQ(f.detail(), too_long);
    EXPECT_EQ(f.record(), 3);
    textio::close(3, textio::Disposition::remove);
}

// A stream whose reads give the bytes of `text`, then fail with EIO.
std::FILE* failing_stream(std::string text) {
    struct Cookie {
        std::string text;
        std::size_t at = 0;
    };
    cookie_io_functions_t io{};
    io.read = [](void* c, char* buf, std::size_t size) -> ssize_t {
        Cookie& k = *static_cast<Cookie*>(c);
        if (k.at == k.text.size()) {
            errno = EIO;
            return -1;
        }
        const std::size_t n = std::min(size, k.text.size() - k.at);
        std::memcpy(buf, k.text.data() + k.at, n);
        k.at += n;
        return static_cast<ssize_t>(n);
    };
    io.close = [](void* c) {
        delete static_cast<Cookie*>(c);
        return 0;
    };
    return ::fopencookie(new Cookie{std::move(text)}, "r", io);
}

// A read that fails is never the end of the file: not at a record's start,
// not inside one (whose bytes are never a record), through every reader.
TEST_F(RecordBound, FailedReadIsNoEndOfFile) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> before;
    };
    const Case cases[] = {
        {"at the start", "", {}},
        {"after a record", "one\n", {"one"}},
        {"inside a record", "one\ntw", {"one"}},
        {"inside a long record", "one\n" + std::string(200000, 'x'), {"one"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        as_input(failing_stream(c.text), [&] {
            expect_next(5, c.before);
            const std::string record = std::to_string(c.before.size() + 1);
            EXPECT_EQ(next_failure(5).message(),
                      "read error (Input/output error), file 'standard input' (unit 5, record " + record + ")");
        });
    }
    // through a statement: a Failure, not a Result at the end
    as_input(failing_stream("1 2\n"), [] {
        std::int32_t a = 0, b = 0;
        EXPECT_TRUE(textio::read_list(5, a, b));
        EXPECT_THROW((void)textio::read_list(5, a, b), textio::Failure);
        std::array<char, 10> field;
        EXPECT_THROW((void)textio::read_answer_line(field), textio::Failure);
    });
}

// Real read errors of the system: a directory, a descriptor closed under the stream.
TEST_F(RecordBound, ReadErrorsOfTheSystemAreFailures) {
    const int dir = ::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dir, 0);
    as_input(::fdopen(dir, "r"), [] {
        EXPECT_EQ(next_failure(5).message(), "read error (Is a directory), file 'standard input' (unit 5, record 1)");
    });

    write_file(dir_ / "in.txt", "one\n");
    const int fd = ::open(path("in.txt").c_str(), O_RDONLY);
    as_input(::fdopen(fd, "r"), [fd] {
        ::close(fd);
        EXPECT_EQ(next_failure(5).message(),
                  "read error (Bad file descriptor), file 'standard input' (unit 5, record 1)");
    });
}

// A record buffer that cannot grow (the address space limited below the
// bound) is a read error, never the end of the file. ASan reserves far more
// address space than any such limit allows: skipped there.
TEST_F(RecordBound, FailedAllocationIsAReadError) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer and RLIMIT_AS do not mix";
#else
    const int status = in_child([&] {
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1) pages = 0;
            std::fclose(statm);
        }
        if (pages <= 0) ::_exit(3);
        // room for 16 MiB more: the buffer's growth to 64 MiB fails on the way
        const rlim_t limit =
            static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (rlim_t{16} << 20);
        const rlimit r{limit, limit};
        if (::setrlimit(RLIMIT_AS, &r) != 0) ::_exit(4);
        try {
            if (!textio::open(1, "/dev/zero", Access::existing)) ::_exit(5);
            std::string_view line;
            (void)textio::Runtime::instance().unit(1).read_record(line);
            ::_exit(6);   // a record or END
        } catch (const textio::Failure& f) {
            ::_exit(f.message() == "read error (Cannot allocate memory), file '/dev/zero' (unit 1, record 1)" ? 0 : 7);
        }
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "3-5: no test made; 6: a record or END; 7: another failure";
#endif
}

// Text every reader splits as getline did: runs of NUL bytes, CRs alone
// and before newlines, lines past the buffers' sizes (the first record
// buffer, a pipe's 4 KiB, a file's 64 KiB), a last line without newline
// or ending in a CR; through a file, a pipe written in pieces, and a
// scratch file in memory.
TEST_F(RecordBound, HostileTextIsSplitAsGetlineSplitIt) {
    std::mt19937 gen(20261213);
    const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(gen); };
    const std::size_t lengths[] = {0, 1, 2, 255, 256, 257, 4095, 4096, 4097, 65535, 65536, 65537, 200000};
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        std::string text;
        const std::size_t pieces = 1 + pick(12);
        for (std::size_t k = 0; k < pieces; ++k) {
            const std::size_t n = pick(3) == 0 ? lengths[pick(std::size(lengths))] : pick(100);
            switch (pick(6)) {
            case 0: text += std::string(n, '\0'); break;
            case 1: text += std::string(n, 'a'); break;
            case 2:
                for (std::size_t i = 0; i < n; ++i) text += "\r\n\0x"[pick(4)];
                break;
            case 3:
                for (std::size_t i = 0; i < n; ++i) text += static_cast<char>(pick(256));
                break;
            default: break;
            }
            text += std::string_view("\n\r\n\r\0\n", 6).substr(pick(6), pick(3));
        }
        const std::vector<std::string> want = reference_records(text);

        write_file(dir_ / "hostile.txt", text);
        ASSERT_TRUE(textio::open(1, path("hostile.txt"), Access::existing));
        EXPECT_TRUE(records(1) == want) << "file";
        textio::close(1);

        as_piped_input(text, 5000, static_cast<unsigned>(gen()), [&] { EXPECT_TRUE(records(5) == want) << "pipe"; });

        ASSERT_TRUE(textio::open(3, path("memory.txt"), Access::scratch));
        textio::Runtime::instance().unit(3).write_text(text, false);
        textio::rewind(3);
        EXPECT_TRUE(records(3) == want) << "memory";
        textio::close(3, textio::Disposition::remove);
    }
}

}  // namespace
