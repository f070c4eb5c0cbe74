// The OS/2 PLIMB.EXE for guest_test.cpp, run under lxrun (OS2_LOADER).
// The program reports errors in the words of plimb's runtime, DOS's
// own, for the codes OS/2 gives.
#include "guest.h"

#include <gtest/gtest.h>

#include "listing_cases.h"
#include "lx_holder.h"
#include "os2_run.h"

namespace guest {

const char *const program = OS2_PROGRAM;
const char *const program_missing = OS2_PROGRAM_MISSING;
const char *const title = OS2_TITLE;
const char *const file_not_found = "File not found";
const char *const path_not_found = "Path not found";
const char *const disk_full = "Disk full";
const char *const terminal_missing = "";
const char *const sharing_violation = "Sharing violation";

// The holder runs under lxrun, whose share modes hold between its own
// processes only: the program must run under lxrun too.
const char *const hold_missing =
    *OS2_HOLDER ? "" : "only lxrun enforces the share modes of its holder's open";

namespace {

struct LxHold : Hold {
    LxHold(const std::string &dir, const std::string &path, unsigned mode)
        : holder(OS2_HOLDER, dir, path, mode)
    {
    }
    LxHolder holder;
};

} // namespace

std::unique_ptr<Hold> hold(const std::string &dir, const std::string &path, unsigned mode)
{
    if (!*OS2_HOLDER)
        return nullptr;
    auto h = std::make_unique<LxHold>(dir, path, mode);
    EXPECT_EQ(h->holder.code, 0u) << "the holder could not open " << path;
    return h;
}

std::vector<std::string> command(const std::vector<std::string> &args)
{
    return lx_command(OS2_LOADER, OS2_PROGRAM, args);
}

void expect_ran(const Result &run)
{
    expect_loader_ran(run);
}

// lxrun takes the host's paths as they are.
std::string path(const std::string &host_path)
{
    return host_path;
}

// DosOpen answers an empty path with ERROR_FILE_NOT_FOUND and a folder
// with ERROR_ACCESS_DENIED (docs/os2-loader.md).
std::vector<CommandLineCase> own_command_lines(const std::string &dir, const std::string &banner,
                                               const std::string &)
{
    return {
        {"empty path", {""}, banner, crlf_report("File not found"), 2},
        {"folder as the path", {dir}, banner, crlf_report("Access denied"), 2},
        {"a file as a folder", {dir + "/users.dat/users.dat"}, banner,
         crlf_report("Path not found"), 2},
    };
}

} // namespace guest
