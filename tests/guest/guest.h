// What guest_test.cpp needs to know of the system whose program it runs
// on Linux.  Each test program links the one of its system:
// tests/os2/os2_guest.cpp (lxrun) or tests/windows/windows_guest.cpp
// (Wine).
#ifndef PLIMB_TESTS_GUEST_GUEST_H
#define PLIMB_TESTS_GUEST_GUEST_H

#include <memory>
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

// Why the program's bytes on a terminal cannot be read, or "".
extern const char *const terminal_missing;

// The words of the report for a file that another process holds with a
// share mode that denies the program's open.
extern const char *const sharing_violation;

// Another process of the system holding a file open, until destroyed.
struct Hold {
    virtual ~Hold() = default;
};

// DosOpen's open modes, which the holder is given: access | share mode.
enum : unsigned { READ_WRITE = 0x02, DENY_READ_WRITE = 0x10, DENY_WRITE = 0x20, DENY_NONE = 0x40 };

// `path` held from another process with `mode`, its open done, or
// nullptr where the tests cannot hold a file for this program; then
// hold_missing says why ("" where they can).  `dir` is the test's
// scratch folder.
extern const char *const hold_missing;
std::unique_ptr<Hold> hold(const std::string &dir, const std::string &path, unsigned mode);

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
