// Making user files for the tests, the benchmark and the sample:
// records in the board's layout from a readable description.
#ifndef PLIMB_TOOLS_USER_FILE_H
#define PLIMB_TOOLS_USER_FILE_H

#include <string>
#include <vector>

struct User {
    std::string name;     // raw bytes, at most 179 of them
    unsigned long access; // the whole 32-bit access field
};

// One 239-byte record. A name of exactly 179 bytes fills its field and
// has no NUL; the bytes the listing never reads are a non-NUL filler so
// that a reader that strays from the layout shows it.
std::string user_record(const User &user);

// The records of all users, back to back.
std::string user_file(const std::vector<User> &users);

// Parses a description: one user per line, the access field (decimal or
// 0x hex) then blanks then the name up to the end of the line. In names
// "\xHH" is any byte and "\\" a backslash. Blank lines and lines whose
// first non-blank is '#' are skipped. On failure returns false and sets
// error to "line N: what".
bool parse_users(const std::string &text, std::vector<User> &users,
                 std::string &error);

#endif
