// Black-box tests: the built plimb run on fixture files, its standard
// output, standard error and exit status compared byte for byte.  The
// same table runs on the host's program and, under qemu-user, on each
// cross-built one (PLIMB_RUNNER, the emulator and its arguments).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "listing_cases.h"
#include "run_program.h"
#include "scratch_test.h"

namespace {

// The command that runs the program under test with args.
std::vector<std::string> plimb(const std::vector<std::string> &args = {})
{
    std::vector<std::string> command = {PLIMB_RUNNER};
    command.push_back(PLIMB);
    command.insert(command.end(), args.begin(), args.end());
    return command;
}
const std::string banner = banner_line(PLIMB_TITLE);

using Scratch = ScratchTest;

class Listing : public Scratch, public ::testing::WithParamInterface<ListingCase> {
};

TEST_P(Listing, ListsUsersWithAccessAndLeavesFileAlone)
{
    const ListingCase &c = GetParam();
    const std::string bytes = case_file(c);
    const std::string path = fixture("vornusr.dat", bytes);

    Result run = run_program(plimb({path}));
    EXPECT_EQ(run.out, banner + c.listing);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(read_file(path), bytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, Listing, ::testing::ValuesIn(listing_cases()),
                         [](const ::testing::TestParamInfo<ListingCase> &info) {
                             return std::string(info.param.name);
                         });

using CommandLine = Scratch;

TEST_F(CommandLine, NoPathGivesUsageWithoutNewlineAndStatusOne)
{
    Result run = run_program(plimb());
    EXPECT_EQ(run.out, banner + "usage: plimb vornusr.dat");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
}

TEST_F(CommandLine, OnlyTheFirstArgumentIsUsed)
{
    const ListingCase &c = listing_case("only_nonzero_levels_listed");
    const std::string path = fixture("users.dat", case_file(c));

    Result run = run_program(plimb({path, dir + "/missing.dat", ""}));
    EXPECT_EQ(run.out, banner + c.listing);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST_F(CommandLine, FailedOpenIsReportedOnceWithStatusTwo)
{
    struct {
        const char *what;
        std::string path;
    } cases[] = {
        {"missing file", dir + "/no-such.dat"},
        {"missing folder", dir + "/no-such/vornusr.dat"},
        {"empty path", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Result run = run_program(plimb({c.path}));
        EXPECT_EQ(run.out, banner);
        EXPECT_EQ(run.err, "plimb: No such file or directory\n");
        EXPECT_EQ(run.status, 2);
    }
}

TEST_F(CommandLine, ReadErrorIsAFailure)
{
    // On Linux a directory opens, and its first read fails.
    Result run = run_program(plimb({dir}));
    EXPECT_EQ(run.out, banner);
    EXPECT_EQ(run.err, "plimb: Is a directory\n");
    EXPECT_EQ(run.status, 2);
}

TEST_F(CommandLine, WriteFailureIsReportedOnce)
{
    const ListingCase &many = listing_case("many_records");
    struct {
        const char *what;
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {"banner only", plimb({fixture("none.dat", "")}), 2},
        {"listing longer than a buffer", plimb({fixture("many.dat", case_file(many))}), 2},
        {"usage keeps its status", plimb(), 1},
    };
    ASSERT_GT(many.listing.size(), 8192u);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Result run = run_program(c.args, "/dev/full");
        EXPECT_EQ(run.err, "plimb: No space left on device\n");
        EXPECT_EQ(run.status, c.status);
    }
}

TEST_F(CommandLine, ReadsAPipeInSmallPieces)
{
    // A FIFO cannot seek and delivers short reads.
    const ListingCase &many = listing_case("many_records");
    const std::string bytes = case_file(many);
    const std::string path = dir + "/fifo";
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);

    // A reader that leaves early must fail the test, not kill it.
    signal(SIGPIPE, SIG_IGN);
    std::thread writer([&] {
        int fd = open(path.c_str(), O_WRONLY);
        if (fd < 0)
            return;
        for (size_t at = 0; at < bytes.size(); at += 100) {
            size_t n = std::min<size_t>(100, bytes.size() - at);
            if (write(fd, bytes.data() + at, n) != static_cast<ssize_t>(n))
                break;
            if (at % 2000 == 0)
                usleep(1000);
        }
        close(fd);
    });
    Result run = run_program(plimb({path}));
    // Whatever plimb left unread is drained here, so that the writer
    // ends, and the test fails, rather than hangs.
    int rest = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (rest >= 0) {
        fcntl(rest, F_SETFL, 0);
        char sink[4096];
        while (read(rest, sink, sizeof sink) > 0) {
        }
        close(rest);
    }
    writer.join();

    EXPECT_EQ(run.out, banner + many.listing);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Sample, ListsTheShippedUserFileAsDocumented)
{
    Result run = run_program(plimb({SAMPLE_DIR "/vornusr.dat"}));
    EXPECT_EQ(run.out, read_file(SAMPLE_DIR "/vornusr.out"));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST(Sample, ShippedFileIsWhatItsDescriptionMakes)
{
    EXPECT_EQ(read_file(SAMPLE_DIR "/vornusr.dat"), read_file(MADE_SAMPLE));
}

} // namespace
