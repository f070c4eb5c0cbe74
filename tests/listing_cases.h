// The listing cases that every build of plimb must pass byte for byte:
// the host tests and the DOS tests both run this one table.
#ifndef PLIMB_TESTS_LISTING_CASES_H
#define PLIMB_TESTS_LISTING_CASES_H

#include <ostream>
#include <string>
#include <vector>

#include "user_file.h"

struct ListingCase {
    const char *name;        // test name: letters, digits, underscores
    std::vector<User> users; // made into records by user_file()
    std::string trailing;    // bytes after the last record
    std::string listing;     // expected lines after the banner, "\n" ends
};

// Test output names a case rather than dumping its bytes.
inline void PrintTo(const ListingCase &c, std::ostream *os) { *os << c.name; }

// Each case exits with status 0 and writes nothing to standard error.
const std::vector<ListingCase> &listing_cases();

// The case of that name.
const ListingCase &listing_case(const std::string &name);

// The line listed for a user, with its "\n".
std::string listing_line(const std::string &name, unsigned long level);

// count users "User 0", "User 1", ...; the even ones listed, with levels
// that run through 1 to 255. Enough of them outgrow any read buffer, and
// lines then straddle buffer refills too.
std::vector<User> numbered_users(int count);
std::string numbered_listing(int count);

// The user file of a case: its records, then its trailing bytes.
std::string case_file(const ListingCase &c);

// The text as a DOS or OS/2 text stream writes it: every "\n" as CR LF.
std::string crlf(const std::string &text);

// The banner line of a build whose title is `title`, with the build's
// version and its newline.
std::string banner_line(const std::string &title);

// The error line for `text` as the DOS, OS/2 and Windows programs write
// it to standard error: "plimb: ", the text, CR LF.
std::string crlf_report(const std::string &text);

#endif
