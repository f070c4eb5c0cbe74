// Running Windows programs under Wine for the tests, through the
// wine-run wrapper (the prefix, the settings and the wineserver of the
// tests).  Wine's own failures end with a status of their own (53 for a
// program it cannot open) and a line starting "wine: ", so every run is
// checked for them: Wine failing never passes as a program's error.
#ifndef PLIMB_TESTS_WINDOWS_WINE_H
#define PLIMB_TESTS_WINDOWS_WINE_H

#include <string>
#include <vector>

#include "run_program.h"

// The command line that runs `program` with `args` under `wine_run`.
std::vector<std::string> wine_command(const std::string &wine_run, const std::string &program,
                                      const std::vector<std::string> &args);

// The path as a Windows program names it: the Unix root is drive Z:.
std::string windows_path(const std::string &unix_path);

// A test failure when Wine, not the program, reported or crashed.
void expect_wine_ran(const Result &run);

// Folder names in scripts outside the ANSI code page (1252, as wine-run
// sets it): Cyrillic, CJK, and characters beyond the BMP, which UTF-16
// holds as surrogate pairs.  Each opens only with the UTF-8 code page.
struct ScriptFolder {
    const char *what;
    std::string name;
};
const std::vector<ScriptFolder> &script_folders();

#endif
