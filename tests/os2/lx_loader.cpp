#include "lx_loader.h"

#include <cstdlib>

void LoaderHome::SetUp()
{
    home = make_scratch_dir("plimb-os2-home");
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
}

void LoaderHome::TearDown()
{
    if (!home.empty())
        remove_tree(home);
}

std::vector<std::string> lx_command(const std::string &loader, const std::string &program,
                                    const std::vector<std::string> &args)
{
    std::vector<std::string> argv = {loader, program};
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

std::string loader_failure(const Result &run)
{
    // lx_loader as published has no DosError, which the runtime imports
    // to turn OS/2's pop-ups off (runtime/os2/start.c): every run of
    // the program ends there.
    if (run.err.find("Missing entry point 'ordinal #212' in module 'DOSCALLS'") != std::string::npos)
        return "lx_loader has no DosError (DOSCALLS ordinal 212), which PLIMB.EXE imports: "
               "lx_loader as published cannot run the OS/2 program (docs/os2-loader.md)\n" +
               run.err;
    if (run.err.find("Missing entry point") != std::string::npos)
        return "lx_loader has no function that the program imports:\n" + run.err;
    for (const char *failure : {"open failure on", "not an OS/2 module", "SIGSEGV", "lxrun: "})
        if (run.err.find(failure) != std::string::npos)
            return "the loader failed:\n" + run.err;
    if (run.status == 127)
        return "lxrun refused the program:\n" + run.err;
    if (run.status == 134)
        return "lx_loader crashed:\n" + run.err;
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
