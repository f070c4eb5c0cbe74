// list_access in-process, with fread and ferror wrapped at link time
// (-Wl,--wrap) so that a read can fail the way some C libraries fail:
// the error indicator set and errno left at 0.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "access_listing.h"
#include "listing_cases.h"
#include "run_program.h"
#include "user_file.h"

extern "C" {
size_t __real_fread(void *, size_t, size_t, FILE *);
int __real_ferror(FILE *);

// After this many good reads of the user file, reads fail.
static int reads_before_failure = -1;
static bool failed = false;

size_t __wrap_fread(void *buf, size_t size, size_t n, FILE *fp)
{
    if (reads_before_failure == 0) {
        failed = true;
        errno = 0;
        return 0;
    }
    if (reads_before_failure > 0)
        reads_before_failure--;
    return __real_fread(buf, size, n, fp);
}

int __wrap_ferror(FILE *fp)
{
    return failed || __real_ferror(fp);
}
}

namespace {

TEST(ReadError, WithoutAnErrorNumberIsStillAFailure)
{
    const std::string dir = make_scratch_dir("plimb-read-error");
    const std::string path = dir + "/vornusr.dat";
    write_file(path, user_file({{"Listed", 7}, {"Never Read", 9}}));

    reads_before_failure = 1;
    failed = false;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    int status = list_access(path.c_str());
    std::fflush(stdout);
    // Reading the captured text goes through fread too.
    reads_before_failure = -1;
    failed = false;
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    remove_tree(dir);

    EXPECT_EQ(status, LIST_FAILED);
    // The line written before the failure stands; nothing comes after it.
    EXPECT_EQ(out, listing_line("Listed", 7));
    EXPECT_EQ(err, "plimb: " + std::string(std::strerror(EIO)) + "\n");
}

} // namespace
