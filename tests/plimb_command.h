// The program under test, PLIMB, run by PLIMB_RUNNER (an emulator and
// its arguments, or nothing), as plimb_test_table() in CMakeLists.txt
// compiles them in.
#ifndef PLIMB_TESTS_PLIMB_COMMAND_H
#define PLIMB_TESTS_PLIMB_COMMAND_H

#include <string>
#include <vector>

#include "listing_cases.h"

// The command that runs the program under test with args.
inline std::vector<std::string> plimb(const std::vector<std::string> &args = {})
{
    std::vector<std::string> command = {PLIMB_RUNNER};
    command.push_back(PLIMB);
    command.insert(command.end(), args.begin(), args.end());
    return command;
}

const std::string banner = banner_line(PLIMB_TITLE);

#endif
