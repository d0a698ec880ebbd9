#include "sandbox.hpp"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace test_support {
namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void spill(const fs::path& p, const std::string& text)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

// A program that asks again at the end of its input would loop for ever,
// one that writes without end would fill the disk: the time limit and the
// file-size limit turn both into a failed test.
constexpr std::chrono::milliseconds kTimeLimit = std::chrono::seconds(60);
constexpr auto kGrace = std::chrono::seconds(5);  // after TERM, before KILL
constexpr auto kFirstPause = std::chrono::microseconds(50);
constexpr auto kLongestPause = std::chrono::milliseconds(5);
constexpr rlim_t kFileSizeLimit = 20000 * 512;  // bytes: sh's ulimit -f 20000, in its 512-byte blocks
constexpr int kTimedOut = 124;                  // timeout(1)'s status
constexpr int kCannotStart = 127;

// The inherited environment with `changes` made, in their order.
std::vector<std::string> environment(const Environment& changes)
{
    std::vector<std::string> vars;
    for (char** e = environ; *e != nullptr; ++e) vars.emplace_back(*e);
    for (const auto& [name, value] : changes) {
        std::erase_if(vars, [&](const std::string& v) {
            return v.size() > name.size() && v.starts_with(name) && v[name.size()] == '=';
        });
        if (value) vars.push_back(name + "=" + *value);
    }
    return vars;
}

// Everything the child needs, made before the fork: after it, the child
// calls only what is safe in a copy of a process that may run threads.
struct Launch {
    const char* dir;
    const char* in;
    const char* out;
    const char* err;  // nullptr: standard error into standard output's file, as 2>&1
    char* const* argv;
    char** envp;
    pid_t parent;
    int report;  // close-on-exec: the errno of a step that failed, or nothing once the program runs
};

bool open_onto(int target, const char* path, int flags)
{
    const int fd = ::open(path, flags, 0666);
    if (fd < 0 || fd == target) return fd == target;
    const bool moved = ::dup2(fd, target) == target;
    ::close(fd);
    return moved;
}

// The child: the program with its folder, streams, environment and limits,
// in a process group of its own, as timeout(1) runs it, so that a time-out
// ends whatever it started too; it ends with the test. Descriptors that are
// not close-on-exec, and ignored signals, stay as the test has them.
[[noreturn]] void become(const Launch& l)
{
    const rlimit file_size{kFileSizeLimit, kFileSizeLimit};
    const bool ready = ::setpgid(0, 0) == 0 && ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 &&
                       ::getppid() == l.parent && ::chdir(l.dir) == 0 && open_onto(0, l.in, O_RDONLY) &&
                       open_onto(1, l.out, O_WRONLY | O_CREAT | O_TRUNC) &&
                       (l.err ? open_onto(2, l.err, O_WRONLY | O_CREAT | O_TRUNC) : ::dup2(1, 2) == 2) &&
                       ::setrlimit(RLIMIT_FSIZE, &file_size) == 0;
    if (ready) {
        environ = l.envp;  // execvp looks the program up in the child's own PATH, as env(1) does
        ::execvp(l.argv[0], l.argv);
    }
    const int e = errno;
    [[maybe_unused]] const ssize_t told = ::write(l.report, &e, sizeof e);
    ::_exit(kCannotStart);
}

struct Ended {
    int status;
    bool stopped;  // at the limit
};

// The child's status: its exit status, 128+signal, or kTimedOut once it
// has run past the limit (TERM, then KILL after a grace).
Ended wait_bounded(pid_t pid, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::chrono::microseconds pause = kFirstPause;
    bool stopped = false;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) {
            if (stopped) return {kTimedOut, true};
            return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), false};
        }
        if (r < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
        const Clock::duration waited = Clock::now() - start;
        if (waited >= limit + kGrace) ::kill(-pid, SIGKILL);
        else if (waited >= limit && !stopped) {
            ::kill(-pid, SIGTERM);
            stopped = true;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min<std::chrono::microseconds>(pause * 2, kLongestPause);
    }
}

}  // namespace

Sandbox::Sandbox(std::string program, const std::string& prefix) : program_(std::move(program))
{
    std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    root_ = buf.data();
    fs::create_directory(work());
}

Sandbox::~Sandbox()
{
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void Sandbox::write(const std::string& name, const std::string& text) const { spill(work() / name, text); }

void Sandbox::make_dir(const std::string& name) const { fs::create_directory(work() / name); }

std::optional<std::string> Sandbox::read(const std::string& name) const
{
    fs::path p = work() / name;
    if (!fs::is_regular_file(p)) return std::nullopt;
    return slurp(p);
}

void Sandbox::write_at(const fs::path& relative, const std::string& text) const
{
    fs::create_directories((root_ / relative).parent_path());
    spill(root_ / relative, text);
}

Outcome Sandbox::run(const std::string& input, const Environment& env) const
{
    return run_program(program_, input, env);
}

Outcome Sandbox::run_within(std::chrono::milliseconds limit, const std::string& input, const Environment& env) const
{
    return start(program_, input, env, false, limit);
}

Outcome Sandbox::run_program(const std::string& program, const std::string& input, const Environment& env) const
{
    return start(program, input, env, false, kTimeLimit);
}

Outcome Sandbox::run_together(const std::string& input, const Environment& env) const
{
    return start(program_, input, env, true, kTimeLimit);
}

Outcome Sandbox::start(const std::string& program, const std::string& input, const Environment& env, bool together,
                       std::chrono::milliseconds limit) const
{
    spill(root_ / "stdin", input);
    const std::string dir = work().string();
    const std::string in = (root_ / "stdin").string();
    const std::string out = (root_ / "stdout").string();
    const std::string err = (root_ / "stderr").string();
    std::string name = program;
    char* const argv[] = {name.data(), nullptr};
    std::vector<std::string> vars = environment(env);
    std::vector<char*> envp;
    for (std::string& v : vars) envp.push_back(v.data());
    envp.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const Launch launch{dir.c_str(), in.c_str(), out.c_str(), together ? nullptr : err.c_str(),
                        argv, envp.data(), ::getpid(), report[1]};
    const pid_t pid = ::fork();
    if (pid == 0) become(launch);
    ::close(report[1]);
    int failure = 0;
    ssize_t n = -1;
    if (pid > 0)
        do n = ::read(report[0], &failure, sizeof failure);
        while (n < 0 && errno == EINTR);
    ::close(report[0]);
    if (pid < 0) throw std::runtime_error("fork failed");
    const Ended ended = wait_bounded(pid, limit);
    if (n == sizeof failure) throw std::runtime_error("cannot run " + program + ": " + std::strerror(failure));

    Outcome o;
    o.out = slurp(root_ / "stdout");
    if (!together) o.err = slurp(root_ / "stderr");
    o.status = ended.status;
    o.timed_out = ended.stopped;
    return o;
}

}  // namespace test_support
