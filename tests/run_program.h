// Runs a program with its standard output and standard error in files,
// so that tests see each of them byte for byte, and its exit status.
#ifndef PLIMB_TESTS_RUN_PROGRAM_H
#define PLIMB_TESTS_RUN_PROGRAM_H

#include <string>
#include <vector>

struct Result {
    std::string out;
    std::string err;
    int status; // the exit status, or -1 if the program did not exit
};

// stdout_path, when given, receives standard output instead of a file
// of the runner's own (out is then left empty).
Result run_program(const std::vector<std::string> &argv,
                const std::string &stdout_path = "");

// As run_program, with standard output and standard error in one file,
// as `> log 2>&1` gives them; out holds both, err is left empty.
Result run_to_one_file(const std::vector<std::string> &argv);

// As run_program, with standard output read through a pipe.
Result run_piped(const std::vector<std::string> &argv);

// As run_program, on a terminal of its own (a pty that passes the bytes
// as they are), with a FIFO made at fifo_path for the program to read:
// the FIFO gets `input` and stays open until the terminal has shown
// `until`, or nothing more for 10 s.  out holds what the terminal
// showed by then; err is left empty.
Result run_on_terminal(const std::vector<std::string> &argv, const std::string &fifo_path,
                       const std::string &input, const std::string &until);

// A new empty folder under /tmp, and its removal with all it holds.
std::string make_scratch_dir(const std::string &prefix);
void remove_tree(const std::string &dir);

std::string read_file(const std::string &path);
void write_file(const std::string &path, const std::string &bytes);

#endif
