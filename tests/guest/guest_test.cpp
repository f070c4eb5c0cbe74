// Black-box tests of the OS/2 and the Windows PLIMB.EXE, each run on
// Linux by its loader (guest.h): standard output, standard error and
// exit status compared byte for byte, and every run checked for the
// loader's own failures.  Built once for each system.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "guest.h"
#include "listing_cases.h"
#include "run_program.h"
#include "scratch_test.h"

namespace {

const std::string banner = crlf(banner_line(guest::title));

Result run_guest(const std::vector<std::string> &args, const std::string &stdout_path = "")
{
    Result run = run_program(guest::command(args), stdout_path);
    guest::expect_ran(run);
    return run;
}

class Program : public ScratchTest {
protected:
    void SetUp() override
    {
        if (std::string(guest::program).empty())
            GTEST_SKIP() << guest::program_missing;
        ScratchTest::SetUp();
    }
};

class Listing : public Program, public ::testing::WithParamInterface<ListingCase> {
};

TEST_P(Listing, SameListingAsOnTheHostWithCrLf)
{
    const ListingCase &c = GetParam();
    const std::string bytes = case_file(c);
    const std::string path = fixture("vornusr.dat", bytes);

    Result run = run_guest({guest::path(path)});
    EXPECT_EQ(run.out, banner + crlf(c.listing));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(read_file(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Listing, ::testing::ValuesIn(listing_cases()),
                         [](const ::testing::TestParamInfo<ListingCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(Program, CommandLine)
{
    const ListingCase &c = listing_case("only_nonzero_levels_listed");
    const std::string users = guest::path(fixture("users.dat", case_file(c)));
    const std::string missing = guest::path(dir + "/missing.dat");
    const std::string listed = banner + crlf(c.listing);
    std::vector<guest::CommandLineCase> cases = {
        {"no argument", {}, banner + "usage: plimb vornusr.dat", "", 1},
        {"arguments after the first", {users, missing, ""}, listed, "", 0},
        {"missing file", {missing}, banner, crlf_report(guest::file_not_found), 2},
        {"missing folder", {guest::path(dir + "/nodir/users.dat")}, banner,
         crlf_report(guest::path_not_found), 2},
    };
    for (const guest::CommandLineCase &k : guest::own_command_lines(dir, banner, listed))
        cases.push_back(k);
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Result run = run_guest(k.args);
        EXPECT_EQ(run.out, k.out);
        EXPECT_EQ(run.err, k.err);
        EXPECT_EQ(run.status, k.status);
    }
}

// `PLIMB FILE > LOG 2>&1`: the report comes after the banner that was
// written before it, though standard output to a file is buffered.
TEST_F(Program, ReportComesAfterTheBannerInOneFile)
{
    Result run = run_to_one_file(guest::command({guest::path(dir + "/missing.dat")}));
    guest::expect_ran(run);
    EXPECT_EQ(run.out, banner + crlf_report(guest::file_not_found));
    EXPECT_EQ(run.status, 2);
}

// Enough records to need many refills of the read buffer and many
// writes, to a file and through a pipe.
TEST_F(Program, ManyRecordsToAFileAndToAPipe)
{
    const int count = 2000;
    const std::string path = guest::path(fixture("big.dat", user_file(numbered_users(count))));
    const std::string expected = banner + crlf(numbered_listing(count));

    Result to_file = run_guest({path}, dir + "/listing.txt");
    EXPECT_EQ(read_file(dir + "/listing.txt"), expected);
    EXPECT_EQ(to_file.err, "");
    EXPECT_EQ(to_file.status, 0);

    Result to_pipe = run_piped(guest::command({path}));
    guest::expect_ran(to_pipe);
    EXPECT_EQ(to_pipe.out, expected);
    EXPECT_EQ(to_pipe.err, "");
    EXPECT_EQ(to_pipe.status, 0);
}

// On a terminal each line shows when it is complete, before the user
// file, a FIFO, ends.
TEST_F(Program, ATerminalGetsEachLineAtOnce)
{
    if (*guest::terminal_missing)
        GTEST_SKIP() << guest::terminal_missing;
    const std::string fifo = dir + "/fifo";
    const std::string line = crlf("Ada                            -> Access: 7\n");
    Result run = run_on_terminal(guest::command({guest::path(fifo)}), fifo,
                                 user_file({{"Ada", 7}}), line);
    guest::expect_ran(run);
    EXPECT_EQ(run.out.substr(0, banner.size() + line.size()), banner + line)
        << "shown before the end of the file:\n" << run.out;
    EXPECT_EQ(run.status, 0);
}

// A board's program holding the user file meanwhile.  plimb reads and
// denies nothing: it lists the file beside a holder that denies
// writing, and beside one that denies nothing, which a plimb that
// denied writing itself would meet; a holder that denies reading
// refuses it.
TEST_F(Program, AFileThatAnotherProcessHolds)
{
    if (*guest::hold_missing)
        GTEST_SKIP() << guest::hold_missing;
    const ListingCase &c = listing_case("only_nonzero_levels_listed");
    const std::string users = fixture("users.dat", case_file(c));
    const std::string listed = banner + crlf(c.listing);
    struct {
        const char *what;
        unsigned mode;
        std::string out, err;
        int status;
    } cases[] = {
        {"read/write, deny-write", guest::READ_WRITE | guest::DENY_WRITE, listed, "", 0},
        {"read/write, deny-none", guest::READ_WRITE | guest::DENY_NONE, listed, "", 0},
        {"read/write, deny-read-write", guest::READ_WRITE | guest::DENY_READ_WRITE, banner,
         crlf_report(guest::sharing_violation), 2},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        std::unique_ptr<guest::Hold> held = guest::hold(dir, users, k.mode);
        Result run = run_guest({guest::path(users)});
        EXPECT_EQ(run.out, k.out);
        EXPECT_EQ(run.err, k.err);
        EXPECT_EQ(run.status, k.status) << "the program must open the user file to read, "
                                           "denying others nothing";
    }
}

TEST_F(Program, OutputThatCannotBeWrittenIsReportedOnce)
{
    const std::string many =
        guest::path(fixture("many.dat", case_file(listing_case("many_records"))));
    struct {
        const char *what;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"listing", {many}, 2},
        {"usage keeps its status", {}, 1},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Result run = run_guest(k.args, "/dev/full");
        EXPECT_EQ(run.err, crlf_report(guest::disk_full));
        EXPECT_EQ(run.status, k.status);
    }
}

} // namespace
