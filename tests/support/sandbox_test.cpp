// The sandbox the program tests run in, with sh as the program and its
// script as the answers: statuses, streams, environment, the file-size
// and time limits, folders of any name and the descriptors a child inherits.

#include "support/sandbox.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

using test_support::Environment;
using test_support::Outcome;
using test_support::Sandbox;
namespace fs = std::filesystem;

constexpr const char* kShell = "/bin/sh";

TEST(Sandbox, StatusesStreamsEnvironmentAndFileSizeLimit)
{
    struct Case {
        const char* what;
        std::string script;
        Environment env;
        bool together;
        std::string out, err;
        int status;
    };
    const Case cases[] = {
        {"the streams apart", "echo out; echo err >&2; exit 3", {}, false, "out\n", "err\n", 3},
        {"the streams together, in their order", "echo a; echo b >&2; echo c >&2; echo d", {}, true,
         "a\nb\nc\nd\n", "", 0},
        {"ended by a signal", "echo before; kill -s USR1 $$; echo after", {}, false, "before\n", "",
         128 + SIGUSR1},
        {"variables set and unset, the rest inherited", "echo \"$SUITE_SET|${HOME-unset}|${PATH:+kept}\"",
         {{"SUITE_SET", "it's a \"value\""}, {"HOME", std::nullopt}}, false, "it's a \"value\"|unset|kept\n", "", 0},
        {"the last change of a name holds", "echo \"${SUITE_TWICE-unset}\"",
         {{"SUITE_TWICE", "first"}, {"SUITE_TWICE", "second"}}, false, "second\n", "", 0},
        // 20000 blocks of 512 bytes: a file may reach the limit, not pass it
        {"the file-size limit",
         "head -c 10240000 /dev/zero > full && echo full; (head -c 10240001 /dev/zero > over; echo $?) 2> /dev/null; "
         "wc -c < over; rm full over",
         {}, false, "full\n" + std::to_string(128 + SIGXFSZ) + "\n10240000\n", "", 0},
    };
    Sandbox box(kShell, "sandbox-test");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = c.together ? box.run_together(c.script, c.env) : box.run(c.script, c.env);
        EXPECT_EQ(o.out, c.out);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.status, c.status);
    }
}

// Blanks and quotes in the folders' names and the program's reach no shell.
TEST(Sandbox, RunsInAFolderOfAnyName)
{
    Sandbox box(kShell, "it's a \"box\" $HOME");
    Outcome o = box.run("pwd -P");
    EXPECT_EQ(o.out, fs::canonical(box.work()).string() + "\n");
    EXPECT_EQ(o.status, 0) << o.err;

    const fs::path relative = fs::path("l'atelier \"x\"") / "say it.sh";
    box.write_at(relative, "#!/bin/sh\nprintf '%s\\n' \"$0\"\ncat\n");
    const fs::path script = box.root() / relative;
    fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
    o = box.run_program(script.string(), "answers\n");
    EXPECT_EQ(o.out, script.string() + "\nanswers\n");
    EXPECT_EQ(o.status, 0) << o.err;
}

// A descriptor that is not close-on-exec reaches the program, as a shell
// would pass it (/dev/fd/N names it there); a close-on-exec one does not.
TEST(Sandbox, TheProgramInheritsDescriptorsNotCloseOnExec)
{
    int open_pipe[2], closed_pipe[2];
    ASSERT_EQ(::pipe(open_pipe), 0);
    ASSERT_EQ(::pipe2(closed_pipe, O_CLOEXEC), 0);
    Sandbox box(kShell, "sandbox-test");
    const Outcome o = box.run("echo through > /dev/fd/" + std::to_string(open_pipe[1]) + " && echo " +
                              std::to_string(closed_pipe[1]) + " >&" + std::to_string(closed_pipe[1]) +
                              " || echo refused");
    ::close(open_pipe[1]);
    ::close(closed_pipe[1]);
    char got[64] = {};
    EXPECT_EQ(::read(open_pipe[0], got, sizeof got - 1), 8);
    EXPECT_STREQ(got, "through\n");
    EXPECT_EQ(::read(closed_pipe[0], got, sizeof got), 0);
    ::close(open_pipe[0]);
    ::close(closed_pipe[0]);
    EXPECT_EQ(o.out, "refused\n");
}

// A run past a limit of its own is stopped there, long before the usual
// minute, and said to be: never told by its status, which a program may
// give of itself.
TEST(Sandbox, ARunStoppedAtALimitOfItsOwn)
{
    using namespace std::chrono_literals;
    Sandbox box(kShell, "sandbox-test");
    const auto start = std::chrono::steady_clock::now();
    const Outcome stopped = box.run_within(200ms, "echo started; sleep 30; echo never");
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_TRUE(stopped.timed_out);
    EXPECT_EQ(stopped.status, 124);
    EXPECT_EQ(stopped.out, "started\n");

    const Outcome ended = box.run_within(10s, "exit 124");
    EXPECT_FALSE(ended.timed_out);
    EXPECT_EQ(ended.status, 124);
}

// A program that cannot be started is the test's error, not a status.
TEST(Sandbox, AProgramThatCannotStartThrows)
{
    Sandbox box(kShell, "sandbox-test");
    EXPECT_THROW(box.run_program((box.root() / "missing").string(), ""), std::runtime_error);
    box.write_at("plain", "not a program\n");
    EXPECT_THROW(box.run_program((box.root() / "plain").string(), ""), std::runtime_error);
}

}  // namespace
