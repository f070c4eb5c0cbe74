#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

std::string make_scratch_dir(const std::string &prefix)
{
    std::string path = "/tmp/" + prefix + "-XXXXXX";
    if (mkdtemp(path.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return path;
}

void remove_tree(const std::string &dir)
{
    std::filesystem::remove_all(dir);
}

std::string read_file(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_file(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

namespace {

// Starts argv with standard output on out_fd, standard error in
// err_path (on out_fd too where err_path is "") and standard input
// empty.
pid_t spawn(const std::vector<std::string> &argv, int out_fd, const std::string &err_path)
{
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        int err = err_path.empty() ? dup(out_fd)
                                   : open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int in = open("/dev/null", O_RDONLY);
        if (out_fd < 0 || err < 0 || in < 0 || dup2(in, 0) < 0 || dup2(out_fd, 1) < 0 ||
            dup2(err, 2) < 0)
            _exit(127);
        signal(SIGPIPE, SIG_DFL);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

int exit_status(pid_t pid)
{
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0) {
    }
    return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

} // namespace

Result run_program(const std::vector<std::string> &argv, const std::string &stdout_path)
{
    const std::string dir = make_scratch_dir("plimb-run");
    const std::string out_path = stdout_path.empty() ? dir + "/out" : stdout_path;
    const std::string err_path = dir + "/err";

    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = spawn(argv, out, err_path);
    if (out >= 0)
        close(out);

    Result run;
    run.status = exit_status(pid);
    run.out = stdout_path.empty() ? read_file(out_path) : "";
    run.err = read_file(err_path);
    remove_tree(dir);
    return run;
}

Result run_to_one_file(const std::vector<std::string> &argv)
{
    const std::string dir = make_scratch_dir("plimb-run");
    const std::string out_path = dir + "/out";

    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = spawn(argv, out, "");
    if (out >= 0)
        close(out);

    Result run;
    run.status = exit_status(pid);
    run.out = read_file(out_path);
    remove_tree(dir);
    return run;
}

Result run_piped(const std::vector<std::string> &argv)
{
    const std::string dir = make_scratch_dir("plimb-run");
    const std::string err_path = dir + "/err";

    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        throw std::runtime_error("pipe failed");
    pid_t pid = spawn(argv, pipe_fds[1], err_path);
    close(pipe_fds[1]);

    Result run;
    char buf[4096];
    ssize_t n;
    while ((n = read(pipe_fds[0], buf, sizeof buf)) > 0)
        run.out.append(buf, static_cast<size_t>(n));
    close(pipe_fds[0]);
    run.status = exit_status(pid);
    run.err = read_file(err_path);
    remove_tree(dir);
    return run;
}

Result run_on_terminal(const std::vector<std::string> &argv, const std::string &fifo_path,
                       const std::string &input, const std::string &until)
{
    if (mkfifo(fifo_path.c_str(), 0600) != 0)
        throw std::runtime_error("mkfifo failed");
    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    termios raw = {};
    cfmakeraw(&raw);
    int master = -1;
    pid_t pid = forkpty(&master, nullptr, &raw, nullptr);
    if (pid < 0)
        throw std::runtime_error("forkpty failed");
    if (pid == 0) {
        execvp(args[0], args.data());
        _exit(127);
    }
    int writer = open(fifo_path.c_str(), O_WRONLY);
    if (writer < 0 ||
        write(writer, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("cannot write " + fifo_path);

    Result run;
    pollfd p = {master, POLLIN, 0};
    while (run.out.find(until) == std::string::npos && poll(&p, 1, 10000) == 1) {
        char buf[256];
        ssize_t n = read(master, buf, sizeof buf);
        if (n <= 0)
            break;
        run.out.append(buf, static_cast<size_t>(n));
    }
    close(writer);
    run.status = exit_status(pid);
    close(master);
    return run;
}
