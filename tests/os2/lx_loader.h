// Running OS/2 programs on Linux for the tests, under lxrun (plimb's own
// loader) or lx_loader: both take the program and its arguments.  A
// loader's own failures could pass for the program's (lx_loader's end
// with status 1, or 134 after a crash; lxrun's with 127), so every run's
// standard error and status are checked for them.
#ifndef PLIMB_TESTS_OS2_LX_LOADER_H
#define PLIMB_TESTS_OS2_LX_LOADER_H

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

// HOME and XDG_CONFIG_HOME in a scratch folder for the whole test
// program, so that lx_loader reads no configuration of the user's that
// could remap the drives.  Registered once with AddGlobalTestEnvironment.
class LoaderHome : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    std::string home;
};

// The command line that runs `program` with `args` under `loader`.
std::vector<std::string> lx_command(const std::string &loader, const std::string &program,
                                    const std::vector<std::string> &args);

// What went wrong in the loader rather than the program, with the
// loader's standard error, or "" when the program ran.
std::string loader_failure(const Result &run);

// A test failure when the loader, not the program, reported or crashed:
// loader_failure's.
void expect_loader_ran(const Result &run);

#endif
