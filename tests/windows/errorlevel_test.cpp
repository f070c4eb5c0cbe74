// The Windows program's status as a batch file reads it: Wine's cmd runs
// a batch file that starts the program, its output in files, and then
// shows which IF ERRORLEVEL n holds and %ERRORLEVEL%.  Linux's status
// of Wine is 8 bits, where a Windows program's is 32: a main returning
// -1 gives Linux 255, but cmd -1, which even IF ERRORLEVEL 0 does not
// catch.  Wine fails no close of a file the program opened, so the
// failed close is CLOSEERR.EXE's (tests/windows/programs), the program
// with fclose reporting a failure after it closed the file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing_cases.h"
#include "run_program.h"
#include "scratch_test.h"
#include "wine.h"

namespace {

// What the batch file shows for a status: each IF ERRORLEVEL n of
// 255, 2, 1 and 0 that holds, then %ERRORLEVEL%.
std::string shown_for(int status)
{
    std::string shown;
    for (int n : {255, 2, 1, 0})
        if (status >= n)
            shown += "IF ERRORLEVEL " + std::to_string(n) + " holds\r\n";
    return shown + "ERRORLEVEL=" + std::to_string(status) + "\r\n";
}

class Errorlevel : public ScratchTest {
protected:
    void SetUp() override
    {
        if (std::string(WINDOWS_PROGRAM).empty())
            GTEST_SKIP() << WINDOWS_PROGRAM_MISSING;
        ScratchTest::SetUp();
    }
    // What cmd shows after `program args > OUT.TXT 2> ERR.TXT`.
    std::string through_cmd(const std::string &program, const std::vector<std::string> &args)
    {
        std::string line = "\"" + windows_path(program) + "\"";
        for (const std::string &arg : args)
            line += " \"" + arg + "\"";
        std::string batch = "@ECHO OFF\r\n" + line + " > \"" + windows_path(dir + "/OUT.TXT") +
                            "\" 2> \"" + windows_path(dir + "/ERR.TXT") + "\"\r\n";
        for (const char *n : {"255", "2", "1", "0"})
            batch += std::string("IF ERRORLEVEL ") + n + " ECHO IF ERRORLEVEL " + n + " holds\r\n";
        batch += "ECHO ERRORLEVEL=%ERRORLEVEL%\r\n";
        const std::string bat = fixture("STATUS.BAT", batch);
        Result run = run_program({WINE_RUN, "cmd", "/c", windows_path(bat)});
        expect_wine_ran(run);
        EXPECT_EQ(run.err, "");
        return run.out;
    }
};

TEST_F(Errorlevel, EveryFailureIsCaughtByIfErrorlevel2)
{
    const ListingCase &c = listing_case("only_nonzero_levels_listed");
    const std::string users = windows_path(fixture("users.dat", case_file(c)));
    const std::string banner = crlf(banner_line(PLIMB_TITLE));
    const std::string listed = banner + crlf(c.listing);
    struct {
        const char *what;
        std::string program;
        std::vector<std::string> args;
        std::string out, err;
        int status;
    } cases[] = {
        {"a listing", WINDOWS_PROGRAM, {users}, listed, "", 0},
        {"no argument", WINDOWS_PROGRAM, {}, banner + "usage: plimb vornusr.dat", "", 1},
        {"a missing file", WINDOWS_PROGRAM, {windows_path(dir + "/missing.dat")}, banner,
         crlf_report("No such file or directory"), 2},
        {"a failed close", CLOSEERR_PROGRAM, {users}, listed, "", 255},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(through_cmd(k.program, k.args), shown_for(k.status));
        EXPECT_EQ(read_file(dir + "/OUT.TXT"), k.out);
        EXPECT_EQ(read_file(dir + "/ERR.TXT"), k.err);
    }
}

} // namespace
