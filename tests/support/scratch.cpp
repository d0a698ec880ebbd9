/*
 * Scratch space for tests that work through files. TempDir makes a fresh directory from a prefix
 * with mkdtemp and removes it with all it holds at its end, ignoring errors. TempFile owns one
 * std::tmpfile stream; it can be moved but not copied, and it reads its contents through the
 * descriptor, so the stream's position is left alone. Free helpers read and write whole files and
 * build texts with one line padded long.
 */
#include "scratch.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <unistd.h>

namespace test_support {
namespace fs = std::filesystem;

TempDir::TempDir(const std::string& prefix)
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp fills in the trailing XXXXXX in the string's own buffer, so pattern then holds the
    // name of the directory it made.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::remove_all(path_, ec);
}

TempFile::TempFile() : fp_(std::tmpfile())
{
    if (!fp_) throw std::runtime_error("tmpfile failed");
}

TempFile::TempFile(std::string_view text) : TempFile()
{
    if (std::fwrite(text.data(), 1, text.size(), fp_) != text.size()) throw std::runtime_error("tmpfile write failed");
    // Rewound so that a reader starts at the first byte of the text.
    std::rewind(fp_);
}

TempFile::~TempFile()
{
    if (fp_) std::fclose(fp_);
}

// The moved-from object is left holding null, so its destructor closes nothing.
TempFile::TempFile(TempFile&& other) noexcept : fp_(std::exchange(other.fp_, nullptr)) {}

TempFile& TempFile::operator=(TempFile&& other) noexcept
{
    if (this != &other) {
        if (fp_) std::fclose(fp_);
        fp_ = std::exchange(other.fp_, nullptr);
    }
    return *this;
}

std::string TempFile::contents() const
{
    std::string s;
    char buf[4096];
    off_t at = 0;
    for (;;) {
        // Reads from offset 0 in 4096-byte chunks until end of file; a failed read ends the loop
        // and keeps what was read so far.
        ssize_t n = ::pread(fileno(fp_), buf, sizeof buf, at);
        if (n <= 0) break;
        s.append(buf, static_cast<std::size_t>(n));
        at += n;
    }
    return s;
}

void TempFile::clear()
{
    // Flushed first: bytes still in the buffer would otherwise be written after the truncation,
    // past the new end.
    std::fflush(fp_);
    if (::ftruncate(fileno(fp_), 0) != 0) throw std::runtime_error("ftruncate failed");
    std::rewind(fp_);
}

std::string read_file(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_file(const fs::path& p, std::string_view text)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::vector<std::string> split_lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// n must be at least text.size(). For example, padded("ab", 5) gives "ab" followed by three
// blanks.
std::string padded(const std::string& text, std::size_t n) { return text + std::string(n - text.size(), ' '); }

std::string with_long_line(const std::string& text, std::size_t at, std::size_t n)
{
    std::vector<std::string> lines = split_lines(text);
    // `at` must index an existing line. Each line is ended with a newline again, so a text without
    // a final newline gains one.
    lines[at] = padded(lines[at], n);
    std::string s;
    for (const std::string& l : lines) s += l + "\n";
    return s;
}

}  // namespace test_support
