#include "os2_run.h"

#include <gtest/gtest.h>

std::vector<std::string> lx_command(const std::string &loader, const std::string &program,
                                    const std::vector<std::string> &args)
{
    std::vector<std::string> argv = {loader, program};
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
    if (!failure.empty())
        ADD_FAILURE() << failure;
}
