#pragma once

// Inputs that are no regular files, named to a program as its input, each
// filled by a thread of its own: a FIFO, and a pipe whose reading end a
// child inherits as /dev/fd/N (a shell's process substitution).

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace test_support {

// How long a run that reads a FIFO or a pipe may take: far past what one
// takes, sanitized and on a busy machine, and far short of the sandbox's
// minute, so that one waiting on its input for ever is named at once.
inline constexpr std::chrono::seconds piped_run_limit{5};

// A FIFO made at `path`; a thread opens it for writing (waiting, as any
// writer does, for a reader), writes the text and closes it. Never waits
// for ever: at its end a writer still waiting is given a reader of its own.
// `opened`, when given, runs on that thread once a reader has opened the
// FIFO and before a byte is written: a program that reads the FIFO is held
// there while it runs. It does not run for the reader given at the end.
class FifoFeed {
public:
    FifoFeed(std::filesystem::path path, std::string text, std::function<void()> opened = {});
    ~FifoFeed();
    FifoFeed(const FifoFeed&) = delete;
    FifoFeed& operator=(const FifoFeed&) = delete;

private:
    std::filesystem::path path_;
    std::atomic<bool> ending_{false};
    std::thread writer_;
};

// A pipe into which a thread writes the text, then closes it; its reading
// end stays open across exec, for a child process to open by name(). At
// its end a writer still writing finds no reader and ends.
class PipeFeed {
public:
    explicit PipeFeed(const std::string& text);
    ~PipeFeed();
    PipeFeed(const PipeFeed&) = delete;
    PipeFeed& operator=(const PipeFeed&) = delete;

    std::string name() const;

private:
    int read_end_ = -1;
    std::thread writer_;
};

}  // namespace test_support
