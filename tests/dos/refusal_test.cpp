// PLIMB.COM on an 8086 (FreeDOS in 8086tiny): its start-up must see the
// processor for what it is before any 386 instruction runs, write one
// line on standard error and end with status 2, writing nothing to
// standard output.  DOSRUN.COM shares that start-up, so the batch file
// runs the program itself: the shell redirects standard output to a
// file, standard error stays on the screen, which is 8086tiny's own
// output, and %ERRORLEVEL% is saved right after the program (FreeCOM
// resets it on CALL).
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "freedos.h"
#include "run_program.h"
#include "scratch_test.h"
#include "user_file.h"

namespace {

class Pc8086 : public ScratchTest {
};

TEST_F(Pc8086, PlimbComRefusesWithOneLineAndStatus2)
{
    const std::string c = dir + "/c";
    for (const std::string &drive : {c, dir + "/d"})
        std::filesystem::create_directories(drive);
    write_file(c + "/PLIMB.COM", read_file(PLIMB_COM));
    write_file(c + "/USERS.DAT", user_file({{"Sysop", 255}}));

    const FreeDosRun run = run_freedos(DosMachine::tiny_8086, dir,
                                       "echo [plimb]\r\n"
                                       "PLIMB.COM USERS.DAT >PLIMB.OUT\r\n"
                                       "echo %ERRORLEVEL%>PLIMB.RC\r\n"
                                       "echo [end]\r\n");
    ASSERT_TRUE(run.finished) << run.log << "\nScreen:\n" << run.screen;
    EXPECT_EQ(screen_between(run.screen, "[plimb]", "[end]"),
              "plimb: needs a 386 or later; use PLIMB.EXE\r\n");
    EXPECT_EQ(read_file(c + "/PLIMB.OUT"), "");
    EXPECT_EQ(read_file(c + "/PLIMB.RC"), "2\r\n");
}

} // namespace
