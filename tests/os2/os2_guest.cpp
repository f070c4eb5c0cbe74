// The OS/2 PLIMB.EXE for guest_test.cpp, run under lx_loader.
#include "guest.h"

#include <gtest/gtest.h>

#include "listing_cases.h"
#include "lx_loader.h"

namespace {

const ::testing::Environment *const loader =
    ::testing::AddGlobalTestEnvironment(new LoaderHome);

} // namespace

namespace guest {

const char *const program = OS2_PROGRAM;
const char *const program_missing = OS2_PROGRAM_MISSING;
const char *const title = "plimbview/2";

std::vector<std::string> command(const std::vector<std::string> &args)
{
    return lx_command(LX_LOADER, OS2_PROGRAM, args);
}

void expect_ran(const Result &run)
{
    expect_loader_ran(run);
}

// The loader maps the host's root as it is.
std::string path(const std::string &host_path)
{
    return host_path;
}

std::vector<CommandLineCase> own_command_lines(const std::string &dir, const std::string &banner,
                                               const std::string &)
{
    // The loader answers an empty path and a folder with an error code of
    // its own making, which OS/2 itself would not give.
    const std::string invalid = crlf_report("Invalid argument");
    return {
        {"empty path", {""}, banner, invalid, 2},
        {"folder as the path", {dir}, banner, invalid, 2},
    };
}

} // namespace guest
