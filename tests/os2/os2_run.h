// Running the OS/2 program on Linux for the tests, under lxrun, plimb's
// own loader (tests/os2/lxrun/), which takes the program and its
// arguments.  Its own failures could pass for the program's (lxrun ends
// with status 127 and a line "lxrun: ..."), so every run's standard
// error and status are checked for them.  lxrun writes the program's
// whole 32-bit status to a file, which every run's check reads: the
// status that Linux gives the test is only its low byte.
#ifndef PLIMB_TESTS_OS2_OS2_RUN_H
#define PLIMB_TESTS_OS2_OS2_RUN_H

#include <string>
#include <vector>

#include "run_program.h"

// The command line that runs `program` with `args` under `loader`, its
// whole status kept in lx_status_path().
std::vector<std::string> lx_command(const std::string &loader, const std::string &program,
                                    const std::vector<std::string> &args);

// What went wrong in the loader rather than the program, with the
// loader's standard error, or "" when the program ran.
std::string loader_failure(const Result &run);

// The file where lx_command's runs leave the program's whole status:
// one for each test process, so that tests in parallel keep theirs.
std::string lx_status_path();

// A test failure when the loader, not the program, reported or crashed
// (loader_failure's), or when the program's whole status, as DosExit
// gave it, is not the status of `run`, the byte the test checks: a
// DosExit of FFFFFFFFh is not the 255 that Linux reads of it.
void expect_loader_ran(const Result &run);

#endif
