// What guest_test.cpp needs to know of the system whose program it runs
// on Linux.  Each test program links the one of its system:
// tests/os2/os2_guest.cpp (lxrun) or tests/windows/windows_guest.cpp
// (Wine).
#ifndef PLIMB_TESTS_GUEST_GUEST_H
#define PLIMB_TESTS_GUEST_GUEST_H

#include <string>
#include <vector>

#include "run_program.h"

namespace guest {

// The program, or "" when it cannot be run; then why not.
extern const char *const program;
extern const char *const program_missing;

// The title on the program's banner line.
extern const char *const title;

// The words of the program's error reports: for a file that is not
// there, a folder that is not there, and a full disk.
extern const char *const file_not_found;
extern const char *const path_not_found;
extern const char *const disk_full;

// The command line that runs the program with these arguments.
std::vector<std::string> command(const std::vector<std::string> &args);

// A test failure when the loader, not the program, failed.
void expect_ran(const Result &run);

// A path of the host as it is given to the program.
std::string path(const std::string &host_path);

struct CommandLineCase {
    const char *what;
    std::vector<std::string> args;
    std::string out, err;
    int status;
};

// The command lines whose answers are the system's own, besides those
// every system gives alike.  `dir` holds users.dat; `listed` is what the
// program writes for it, banner included.
std::vector<CommandLineCase> own_command_lines(const std::string &dir, const std::string &banner,
                                               const std::string &listed);

} // namespace guest

#endif
