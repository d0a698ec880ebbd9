#include "pipe_feed.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

namespace {

// The whole text to fd, then closed: cut short where the reader went
// first, which is a short write here, never a SIGPIPE to the tests.
void write_all(int fd, const std::string& text)
{
    sigset_t pipe_signal;
    sigemptyset(&pipe_signal);
    sigaddset(&pipe_signal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_signal, nullptr);
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        at += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

[[noreturn]] void fail(const char* what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

FifoFeed::FifoFeed(std::filesystem::path path, std::string text, std::function<void()> opened)
    : path_(std::move(path))
{
    if (::mkfifo(path_.c_str(), 0600) != 0) fail("mkfifo");
    writer_ = std::thread([this, text = std::move(text), opened = std::move(opened)] {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) return;
        if (opened && !ending_) opened();
        write_all(fd, text);
    });
}

FifoFeed::~FifoFeed()
{
    // A writer still waiting for its reader starts, finds this one read to
    // the end or gone, and ends; one that has ended is not waited for.
    ending_ = true;
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        ::fcntl(fd, F_SETFL, 0);
        std::array<char, 4096> chunk;
        while (::read(fd, chunk.data(), chunk.size()) > 0) {
        }
        ::close(fd);
    }
    writer_.join();
}

PipeFeed::PipeFeed(const std::string& text)
{
    // the writing end is the thread's alone: a child that held it would never see the end
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0) fail("pipe2");
    if (::fcntl(ends[0], F_SETFD, 0) != 0) {
        ::close(ends[0]);
        ::close(ends[1]);
        fail("fcntl");
    }
    read_end_ = ends[0];
    writer_ = std::thread([fd = ends[1], text] { write_all(fd, text); });
}

PipeFeed::~PipeFeed()
{
    ::close(read_end_);
    writer_.join();
}

std::string PipeFeed::name() const { return "/dev/fd/" + std::to_string(read_end_); }

}  // namespace test_support
