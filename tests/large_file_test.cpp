// A user file past 4 GiB, part of the host table (plimb_test_table())
// and run alone on programs that run natively on a 32-bit interface.
// Its offsets are past what 32 bits hold: Linux on i386 or armhf gives
// a program built without large-file support "Value too large for
// defined data type" at the open.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "listing_cases.h"
#include "plimb_command.h"
#include "run_program.h"
#include "user_file.h"

namespace {

// Holes in a tmpfs read as the shared zero page; on a disk's file
// system each read of a hole fills the page cache, 4 GiB of it a run.
class LargeFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        try {
            dir = make_scratch_dir("plimb-large", "/dev/shm");
        } catch (const std::runtime_error &) {
            dir = make_scratch_dir("plimb-large");
        }
    }
    void TearDown() override
    {
        if (!dir.empty())
            remove_tree(dir);
    }
    std::string dir;
};

struct Planted {
    unsigned long record; // its number: it starts at 239 times that
    User user;
};

// Record 8985287 starts 55 bytes before 2^31, record 17970574 110
// bytes before 2^32, record 17970580 well past it, and ends the file.
const std::vector<Planted> planted = {
    {0, {"First", 1}},
    {8985287, {"Across 2 GiB", 31}},
    {8985288, {"Past 2 GiB", 32}},
    {17970574, {"Across 4 GiB", 63}},
    {17970580, {"Past 4 GiB", 255}},
};

// Writes only the planted records, so that the file takes a few blocks.
// Returns why it cannot be made here, or "".
std::string make_sparse_file(const std::string &path)
{
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return path + ": " + std::strerror(errno);
    // A file system without holes would write all 4 GiB: asked first
    // of a 16 MiB hole.
    std::string failed;
    struct stat st;
    if (ftruncate(fd, 16 << 20) != 0 || fstat(fd, &st) != 0)
        failed = std::strerror(errno);
    else if (st.st_blocks > 2048)
        failed = "its file system keeps no holes (a 16 MiB hole took " +
                 std::to_string(st.st_blocks / 2) + " KiB)";
    for (size_t i = 0; failed.empty() && i < planted.size(); i++) {
        const std::string record = user_record(planted[i].user);
        const off_t at = static_cast<off_t>(planted[i].record) * 239;
        errno = 0;
        if (pwrite(fd, record.data(), record.size(), at) != static_cast<ssize_t>(record.size()))
            failed = "a record at byte " + std::to_string(at) + ": " +
                     (errno ? std::strerror(errno) : "short write");
    }
    close(fd);
    return failed.empty() ? failed : path + ": " + failed;
}

// The zero records between the planted ones have level 0: the listing
// holds the planted records only.
TEST_F(LargeFile, ListsRecordsAcross2And4GiB)
{
    const std::string path = dir + "/vornusr.dat";
    const std::string missing = make_sparse_file(path);
    if (!missing.empty())
        GTEST_SKIP() << "no sparse file past 4 GiB: " << missing;
    ASSERT_EQ(std::filesystem::file_size(path), (planted.back().record + 1) * 239ull);

    std::string listing;
    for (const Planted &p : planted)
        listing += listing_line(p.user.name, p.user.access);
    Result run = run_program(plimb({path}));
    EXPECT_EQ(run.out, banner + listing);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

} // namespace
