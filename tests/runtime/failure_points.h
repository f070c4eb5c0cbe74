// Every failure point of the DOS or OS/2 program on the host, failed in
// turn (dos/dos_program_test.cpp, os2_program_test.cpp): a run counts
// the allocations, opens, reads, writes and closes its fake system
// meets, then the program runs once for each, failing it there with the
// code of fail_code[kind].  Every run must end in report[kind] and
// status 2 (the usage keeps its 1), a failed close in 255 without a
// report; none crashes or ends 0, but where absorbed() says the system
// layer got past the failure, and then the run is the clean run.
#ifndef FAILURE_POINTS_H
#define FAILURE_POINTS_H

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

enum FailureKind { ALLOCATION, OPEN, READ, WRITE, CLOSE };

// The DOS and OS/2 code each failed call gives, and the report that
// the runtime makes of it.
const unsigned short fail_code[] = {8, 5, 30, 29, 6};
const char *const report[] = {"plimb: Insufficient memory\r\n", "plimb: Access denied\r\n",
                              "plimb: Read fault\r\n", "plimb: Write fault\r\n", ""};

// The lines that listing a user file gives: the banner's, and one for
// each record whose level byte (offset 179 of 239) is not 0.
inline size_t listing_lines(const std::string &file)
{
    size_t lines = 1;
    for (size_t i = 0; i + 239 <= file.size(); i += 239)
        lines += file[i + 179] != 0;
    return lines;
}

struct FailurePoints {
    std::vector<FailureKind> met;
    size_t fail_at = 0; // the point to fail, from 1; 0 none

    // Counts a point; whether it is the one to fail.
    bool fails_here(FailureKind kind)
    {
        met.push_back(kind);
        return met.size() == fail_at;
    }
};

struct ProgramRun {
    int status;
    std::string out, err;
};

// Runs the program clean, then failing each point it met; returns the
// count of points.
inline size_t fail_each_point(FailurePoints &points, const std::function<ProgramRun()> &run,
                              const std::function<bool()> &absorbed = [] { return false; })
{
    const char *const names[] = {"allocation", "open", "read", "write", "close"};
    points.fail_at = 0;
    points.met.clear();
    const ProgramRun clean = run();
    const std::vector<FailureKind> met = points.met;
    EXPECT_TRUE(clean.status == 0 || clean.status == 1) << clean.status;
    EXPECT_EQ(clean.err, "");
    for (size_t i = 0; i < met.size(); i++) {
        SCOPED_TRACE("point " + std::to_string(i + 1) + ", the " + names[met[i]]);
        points.fail_at = i + 1;
        points.met.clear();
        const ProgramRun failed = run();
        if (absorbed()) {
            EXPECT_EQ(failed.status, clean.status);
            EXPECT_EQ(failed.out, clean.out);
            EXPECT_EQ(failed.err, "");
            continue;
        }
        EXPECT_EQ(failed.status, met[i] == CLOSE ? 255 : clean.status == 0 ? 2 : clean.status);
        EXPECT_EQ(failed.err, report[met[i]]);
    }
    points.fail_at = 0;
    return met.size();
}

#endif
