// Black-box tests of the Windows PLIMB.EXE, run under Wine: standard
// output, standard error and exit status compared byte for byte, and
// every run checked for Wine's own failures.  Paths are given as a
// Windows program gets them, on drive Z:.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing_cases.h"
#include "run_program.h"
#include "scratch_test.h"
#include "wine.h"

namespace {

const std::string banner = crlf(banner_line("plimbview"));

std::string report(const std::string &text)
{
    return "plimb: " + text + "\r\n";
}

std::vector<std::string> command(const std::vector<std::string> &args)
{
    return wine_command(WINE_RUN, WINDOWS_PROGRAM, args);
}

// Checks for Wine's own failures before handing the result back, so the tests compare only what
// the program did. Given a stdout_path, the output goes there and a test has to read it from that
// place.
Result run_windows(const std::vector<std::string> &args, const std::string &stdout_path = "")
{
    Result run = run_program(command(args), stdout_path);
    expect_wine_ran(run);
    return run;
}

class Windows : public ScratchTest {
protected:
    // The skip returns before the scratch folder is made. TearDown() still runs, finds `dir` empty
    // and removes nothing.
    void SetUp() override
    {
        if (std::string(WINDOWS_PROGRAM).empty())
            GTEST_SKIP() << WINDOWS_PROGRAM_MISSING;
        ScratchTest::SetUp();
    }
};

// Built on the Windows fixture, so each listing case gets its own folder and is skipped in the
// same way.
class Listing : public Windows, public ::testing::WithParamInterface<ListingCase> {
};

TEST_P(Listing, SameListingAsOnTheHostWithCrLf)
{
    const ListingCase &c = GetParam();
    const std::string bytes = case_file(c);
    const std::string path = fixture("vornusr.dat", bytes);

    Result run = run_windows({windows_path(path)});
    EXPECT_EQ(run.out, banner + crlf(c.listing));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    // Reads the input back to show that the run left the user file unchanged.
    EXPECT_EQ(read_file(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Listing, ::testing::ValuesIn(listing_cases()),
                         [](const ::testing::TestParamInfo<ListingCase> &info) {
                             // The case name becomes part of the test's name, so it must be unique
                             // and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST_F(Windows, CommandLine)
{
    const ListingCase &c = listing_case("only_nonzero_levels_listed");
    // Both files hold the same case, so the rows that succeed expect the same listing.
    const std::string users = windows_path(fixture("users.dat", case_file(c)));
    const std::string blank = windows_path(fixture("my users.dat", case_file(c)));
    const std::string not_found = report("No such file or directory");
    const std::string here = windows_path(dir);
    // The rows that fail to open a file still expect the banner on standard output, with the
    // report on standard error and status 2. Arguments after the first must have no effect, even a
    // missing file or an empty string. The usage text is expected without a line end.
    struct {
        const char *what;
        std::vector<std::string> args;
        std::string out, err;
        int status;
    } cases[] = {
        {"no argument", {}, banner + "usage: plimb vornusr.dat", "", 1},
        {"arguments after the first", {users, here + "\\missing.dat", ""},
         banner + crlf(c.listing), "", 0},
        {"forward slashes", {"Z:" + dir + "/users.dat"}, banner + crlf(c.listing), "", 0},
        {"a blank in the path", {blank}, banner + crlf(c.listing), "", 0},
        {"missing file", {here + "\\missing.dat"}, banner, not_found, 2},
        {"missing folder", {here + "\\nodir\\users.dat"}, banner, not_found, 2},
        {"empty path", {""}, banner, not_found, 2},
        // Windows opens no folder as a file; the host says "Is a directory".
        {"folder as the path", {here}, banner, report("Permission denied"), 2},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Result run = run_windows(k.args);
        EXPECT_EQ(run.out, k.out);
        EXPECT_EQ(run.err, k.err);
        EXPECT_EQ(run.status, k.status);
    }
}

// Enough records to need many refills of the read buffer and many
// writes, to a file and through a pipe.
TEST_F(Windows, ManyRecordsToAFileAndToAPipe)
{
    // At 239 bytes a record this makes an input of 478,000 bytes.
    const int count = 2000;
    const std::string path = windows_path(fixture("big.dat", user_file(numbered_users(count))));
    const std::string expected = banner + crlf(numbered_listing(count));

    Result to_file = run_windows({path}, dir + "/listing.txt");
    EXPECT_EQ(read_file(dir + "/listing.txt"), expected);
    EXPECT_EQ(to_file.err, "");
    EXPECT_EQ(to_file.status, 0);

    // This run does not go through run_windows(), so it needs its own check for Wine's failures.
    Result to_pipe = run_piped(command({path}));
    expect_wine_ran(to_pipe);
    EXPECT_EQ(to_pipe.out, expected);
    EXPECT_EQ(to_pipe.err, "");
    EXPECT_EQ(to_pipe.status, 0);
}

// Writes to /dev/full fail with "no space left". Standard error is compared as a whole, so a
// second report would fail the test as surely as a missing one.
TEST_F(Windows, OutputThatCannotBeWrittenIsReportedOnce)
{
    const std::string many =
        windows_path(fixture("many.dat", case_file(listing_case("many_records"))));
    // A failed write turns a listing's status into 2, while the usage run still ends with its own
    // 1.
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
        Result run = run_windows(k.args, "/dev/full");
        EXPECT_EQ(run.err, report("No space left on device"));
        EXPECT_EQ(run.status, k.status);
    }
}

} // namespace
