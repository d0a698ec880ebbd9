#pragma once

// A program's input read from a FIFO and from a pipe named /dev/fd/N as it
// is read from a regular file: the same end, output and files. A run that
// waits on such an input is stopped at piped_run_limit and named.

#include "support/pipe_feed.hpp"
#include "support/sandbox.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

struct PipedInput {
    std::string name;   // the input's name in the folder the program works in
    std::string text;
    // The answers that name the input (its name, or the pipe's /dev/fd/N).
    std::function<std::string(const std::string& name)> answers;
    std::vector<std::string> outputs;   // the files the run writes
    // The program finds the input by a name of its own: the pipe is linked
    // there rather than named in the answers.
    bool linked = false;
};

// The run with the input given as `what` (a FIFO, a pipe), within
// piped_run_limit; nothing, and a failure that names the program and the
// input, where it ran past that.
inline std::optional<Outcome> run_piped(const Sandbox& box, const std::string& answers, const std::string& input,
                                        const std::string& what) {
    Outcome o = box.run_within(piped_run_limit, answers);
    if (!o.timed_out) return o;
    ADD_FAILURE() << std::filesystem::path(box.program()).filename().string() << " still running after "
                  << piped_run_limit.count() << " s with " << input << " given as " << what
                  << ": stopped, a wait for ever on its input";
    return std::nullopt;
}

// The runs from a regular file, from a FIFO and from a pipe, each in the
// box's folder as the first left it but for the outputs, which each run
// writes anew; the first run's outcome, the outputs of the last in the folder.
inline Outcome expect_pipes_read_as_files(const Sandbox& box, const PipedInput& in) {
    namespace fs = std::filesystem;
    const fs::path input = box.work() / in.name;
    const auto clear = [&] {
        fs::remove(input);
        for (const std::string& o : in.outputs) fs::remove(box.work() / o);
    };
    box.write(in.name, in.text);
    const Outcome file = box.run(in.answers(in.name));
    std::vector<std::optional<std::string>> written;
    for (const std::string& o : in.outputs) written.push_back(box.read(o));
    const auto expect_as_file = [&](const std::optional<Outcome>& piped) {
        if (!piped) return;
        const Outcome& o = *piped;
        EXPECT_EQ(o.status, file.status);
        EXPECT_EQ(o.out, file.out);
        EXPECT_EQ(o.err, file.err);
        for (std::size_t k = 0; k < in.outputs.size(); ++k)
            EXPECT_EQ(box.read(in.outputs[k]), written[k]) << in.outputs[k];
    };
    {
        SCOPED_TRACE("a FIFO");
        clear();
        const FifoFeed fifo(input, in.text);
        expect_as_file(run_piped(box, in.answers(in.name), in.name, "a FIFO"));
    }
    {
        SCOPED_TRACE("a pipe");
        clear();
        const PipeFeed pipe(in.text);
        if (in.linked) fs::create_symlink(pipe.name(), input);
        expect_as_file(run_piped(box, in.answers(in.linked ? in.name : pipe.name()), in.name,
                                 "a pipe (" + pipe.name() + ")"));
    }
    return file;
}

}  // namespace test_support
