// Black-box tests of the OS/2 PLIMB.EXE, run under lx_loader: standard
// output, standard error and exit status compared byte for byte, and
// every run checked for the loader's own failures.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing_cases.h"
#include "lx_loader.h"
#include "run_program.h"
#include "scratch_test.h"

namespace {

const std::string banner = crlf(banner_line("plimbview/2"));

std::string report(const std::string &text)
{
    return "plimb: " + text + "\r\n";
}

const ::testing::Environment *const loader =
    ::testing::AddGlobalTestEnvironment(new LoaderHome);

std::vector<std::string> command(const std::vector<std::string> &args)
{
    return lx_command(LX_LOADER, OS2_PROGRAM, args);
}

Result run_os2(const std::vector<std::string> &args, const std::string &stdout_path = "")
{
    Result run = run_program(command(args), stdout_path);
    expect_loader_ran(run);
    return run;
}

class Os2 : public ScratchTest {
protected:
    void SetUp() override
    {
        if (std::string(OS2_PROGRAM).empty())
            GTEST_SKIP() << OS2_PROGRAM_MISSING;
        ScratchTest::SetUp();
    }
};

class Listing : public Os2, public ::testing::WithParamInterface<ListingCase> {
};

TEST_P(Listing, SameListingAsOnTheHostWithCrLf)
{
    const ListingCase &c = GetParam();
    const std::string bytes = case_file(c);
    const std::string path = fixture("vornusr.dat", bytes);

    Result run = run_os2({path});
    EXPECT_EQ(run.out, banner + crlf(c.listing));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(read_file(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Listing, ::testing::ValuesIn(listing_cases()),
                         [](const ::testing::TestParamInfo<ListingCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(Os2, CommandLine)
{
    const ListingCase &c = listing_case("only_nonzero_levels_listed");
    const std::string users = fixture("users.dat", case_file(c));
    const std::string not_found = report("No such file or directory");
    // The loader answers an empty path and a folder with an error code of
    // its own making, which OS/2 itself would not give.
    const std::string invalid = report("Invalid argument");
    struct {
        const char *what;
        std::vector<std::string> args;
        std::string out, err;
        int status;
    } cases[] = {
        {"no argument", {}, banner + "usage: plimb vornusr.dat", "", 1},
        {"arguments after the first", {users, dir + "/missing.dat", ""}, banner + crlf(c.listing),
         "", 0},
        {"missing file", {dir + "/missing.dat"}, banner, not_found, 2},
        {"missing folder", {dir + "/nodir/users.dat"}, banner, not_found, 2},
        {"empty path", {""}, banner, invalid, 2},
        {"folder as the path", {dir}, banner, invalid, 2},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Result run = run_os2(k.args);
        EXPECT_EQ(run.out, k.out);
        EXPECT_EQ(run.err, k.err);
        EXPECT_EQ(run.status, k.status);
    }
}

// Enough records to need many refills of the read buffer and many
// writes, to a file and through a pipe.
TEST_F(Os2, ManyRecordsToAFileAndToAPipe)
{
    const int count = 2000;
    const std::string path = fixture("big.dat", user_file(numbered_users(count)));
    const std::string expected = banner + crlf(numbered_listing(count));

    Result to_file = run_os2({path});
    EXPECT_EQ(to_file.out, expected);
    EXPECT_EQ(to_file.err, "");
    EXPECT_EQ(to_file.status, 0);

    Result to_pipe = run_piped(command({path}));
    expect_loader_ran(to_pipe);
    EXPECT_EQ(to_pipe.out, expected);
    EXPECT_EQ(to_pipe.err, "");
    EXPECT_EQ(to_pipe.status, 0);
}

TEST_F(Os2, OutputThatCannotBeWrittenIsReportedOnce)
{
    const std::string many = fixture("many.dat", case_file(listing_case("many_records")));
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
        Result run = run_os2(k.args, "/dev/full");
        EXPECT_EQ(run.err, report("No space left on device"));
        EXPECT_EQ(run.status, k.status);
    }
}

} // namespace
