// Every failure point of the host program failed in turn: a run of each
// command line counts the calls that can fail (host_faults.cpp), then
// the program runs once for each, failing it there.  Every run ends in
// its report and status 2 (the usage keeps its 1), a failed close in
// 255 without a report; none crashes or ends 0.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "run_program.h"

namespace {

const std::map<char, std::string> report = {
    {'m', "plimb: Cannot allocate memory\n"}, {'o', "plimb: Permission denied\n"},
    {'r', "plimb: Input/output error\n"},     {'w', "plimb: No space left on device\n"},
    {'f', "plimb: No space left on device\n"}, {'c', ""}};

TEST(FaultInjection, EveryFailurePointEndsInItsReportAndStatus)
{
    const std::string dir = make_scratch_dir("plimb_faults_");
    const std::string log = dir + "/points";
    const std::vector<std::vector<std::string>> commands = {{PLIMB_FAULTS, MADE_SAMPLE},
                                                            {PLIMB_FAULTS}};
    size_t total = 0;
    for (const auto &command : commands) {
        SCOPED_TRACE(command.size() == 1 ? "the usage" : "the sample");
        setenv("PLIMB_FAULT_LOG", log.c_str(), 1);
        unsetenv("PLIMB_FAIL_AT");
        std::remove(log.c_str());
        const Result clean = run_program(command);
        const std::string points = read_file(log);
        unsetenv("PLIMB_FAULT_LOG");
        ASSERT_TRUE(clean.status == 0 || clean.status == 1);
        ASSERT_EQ(clean.err, "");
        ASSERT_FALSE(points.empty());
        total += points.size();
        for (size_t i = 0; i < points.size(); i++) {
            const char kind = points[i];
            SCOPED_TRACE("point " + std::to_string(i + 1) + ", kind " + kind);
            setenv("PLIMB_FAIL_AT", std::to_string(i + 1).c_str(), 1);
            const Result r = run_program(command);
            EXPECT_EQ(r.status, kind == 'c' ? 255 : clean.status == 0 ? 2 : clean.status);
            EXPECT_EQ(r.err, report.at(kind));
        }
        unsetenv("PLIMB_FAIL_AT");
    }
    remove_tree(dir);
    std::printf("%zu failure points met, each failed in turn\n", total);
}

} // namespace
