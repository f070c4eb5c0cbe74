// Runs DOS programs in DOSBox for the tests: one session, without window
// or sound, that mounts two host folders as drives C: and D:, calls a
// batch file on C: and exits.  DOSRUN (DOSRUN.EXE), in that batch
// file, runs each program with its standard output, standard error and
// status in files.
#ifndef PLIMB_TESTS_DOS_DOSBOX_H
#define PLIMB_TESTS_DOS_DOSBOX_H

#include <string>

// A batch line in which `runner` (DOSRUN.EXE) runs
// `command` (a program's name with its extension, then its command tail
// as typed in DOS) with standard output to `out` (a file or device,
// "/S FILE" for the console, whose screen is then written to FILE,
// "/O FILE" for FILE with standard error in it too, or "/R FILE" for a
// read-only FILE), standard error to the file `err` and
// the exit status to the file `rc`.
std::string dosrun_line(const std::string &runner, const std::string &out, const std::string &err,
                        const std::string &rc, const std::string &command);

struct DosBoxRun {
    int status;       // DOSBox's own, from std::system
    std::string log;  // what DOSBox wrote to standard output and error
    bool finished;    // the batch file ran to its end
};

// Writes `batch` (lines ending in CR LF) to C:\RUN.BAT with a last line
// that marks its end, and runs it in DOSBox, giving up after a minute.
// `work` holds the drives, work/c and work/d, which must exist; DOSBox's
// configuration, log and HOME go there too, so that DOSBox neither reads
// nor writes the user's own configuration.  A `dos_version` such as
// "2 11" is what DOS reports to the programs (DOSBox's VER SET), in
// place of DOSBox's 5.0.
DosBoxRun run_dosbox(const std::string &work, const std::string &batch,
                     const std::string &dos_version = "");

#endif
