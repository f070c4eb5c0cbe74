#include "os2_run.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

std::string lx_status_path()
{
    return "/tmp/plimb-lxrun-status-" + std::to_string(getpid());
}

std::vector<std::string> lx_command(const std::string &loader, const std::string &program,
                                    const std::vector<std::string> &args)
{
    // A status left by an earlier run must not pass for this one's.
    std::remove(lx_status_path().c_str());
    std::vector<std::string> argv = {loader, "--status", lx_status_path(), program};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::string loader_failure(const Result &run)
{
    if (run.err.find("lxrun: ") != std::string::npos)
        return "the loader failed:\n" + run.err;
    if (run.status == 127)
        return "lxrun refused the program:\n" + run.err;
    if (run.status == -1)
        return "the program was killed:\n" + run.err;
    return "";
}

void expect_loader_ran(const Result &run)
{
    const std::string failure = loader_failure(run);
    if (!failure.empty()) {
        ADD_FAILURE() << failure;
        return;
    }
    const std::string path = lx_status_path();
    if (access(path.c_str(), F_OK) != 0) {
        ADD_FAILURE() << "lxrun left no status in " << path;
        return;
    }
    EXPECT_EQ(read_file(path), std::to_string(run.status) + "\n")
        << "the program's whole status, as DosExit gave it (lxrun --status)";
    std::remove(path.c_str());
}
