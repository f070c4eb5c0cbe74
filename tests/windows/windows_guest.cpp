// The Windows PLIMB.EXE for guest_test.cpp, run under Wine.  Paths are
// given as a Windows program gets them, on drive Z:.
#include "guest.h"

#include <filesystem>

#include "listing_cases.h"
#include "wine.h"

namespace guest {

const char *const program = WINDOWS_PROGRAM;
const char *const program_missing = WINDOWS_PROGRAM_MISSING;
// The Windows program's default title is the host's.
const char *const title = PLIMB_TITLE;
const char *const file_not_found = "No such file or directory";
const char *const path_not_found = "No such file or directory";
const char *const disk_full = "No space left on device";
// Wine draws its console on a terminal with escape sequences of its own.
const char *const terminal_missing = "Wine's console on a terminal is not the program's bytes";
const char *const sharing_violation = "Permission denied";

// Wine holds share modes between Windows programs alone, and the tests
// have no Windows program to hold a file with.
const char *const hold_missing = "no Windows program of the tests holds a file under Wine";

std::unique_ptr<Hold> hold(const std::string &, const std::string &, unsigned)
{
    return nullptr;
}

std::vector<std::string> command(const std::vector<std::string> &args)
{
    return wine_command(WINE_RUN, WINDOWS_PROGRAM, args);
}

void expect_ran(const Result &run)
{
    expect_wine_ran(run);
}

std::string path(const std::string &host_path)
{
    return windows_path(host_path);
}

std::vector<CommandLineCase> own_command_lines(const std::string &dir, const std::string &banner,
                                               const std::string &listed)
{
    const std::string users = read_file(dir + "/users.dat");
    const std::string blank = dir + "/my users.dat";
    write_file(blank, users);
    std::vector<CommandLineCase> cases = {
        {"forward slashes", {"Z:" + dir + "/users.dat"}, listed, "", 0},
        {"a blank in the path", {windows_path(blank)}, listed, "", 0},
        {"empty path", {""}, banner, crlf_report("No such file or directory"), 2},
        // Windows opens no folder as a file; the host says "Is a directory".
        {"folder as the path", {windows_path(dir)}, banner, crlf_report("Permission denied"), 2},
    };
    // Paths outside the ANSI code page, which the manifest's UTF-8 code
    // page lets through; without it each arrives with "?" and fails.  A
    // name in the code page, Zoë, still opens.
    for (const ScriptFolder &folder : script_folders()) {
        std::filesystem::create_directory(dir + "/" + folder.name);
        const std::string path = dir + "/" + folder.name + "/vornusr.dat";
        write_file(path, users);
        cases.push_back({folder.what, {windows_path(path)}, listed, "", 0});
    }
    write_file(dir + "/Zoë.dat", users);
    cases.push_back({"a Latin-1 name", {windows_path(dir + "/Zoë.dat")}, listed, "", 0});
    cases.push_back({"missing file in a Cyrillic folder",
                     {windows_path(dir + "/" + script_folders()[0].name + "/missing.dat")},
                     banner, crlf_report("No such file or directory"), 2});
    return cases;
}

} // namespace guest
