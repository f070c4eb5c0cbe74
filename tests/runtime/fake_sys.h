// A system layer for the runtime's tests: what runtime/src/sys.h asks
// of DOS or OS/2, over files held in memory.  A test sets up the files
// and the handles, can make a call fail with a DOS or OS/2 error code
// or come back short, and reads back what the runtime asked for.
#ifndef FAKE_SYS_H
#define FAKE_SYS_H

#include <csetjmp>
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime.h"

enum FakeCall { FAKE_OPEN, FAKE_READ, FAKE_WRITE, FAKE_CLOSE, FAKE_CALLS };

struct FakeSystem {
    // The files that open finds, by path; any other path is not found.
    std::map<std::string, std::string> files;
    // Handles that are character devices, such as the screen.
    std::map<int, bool> devices;

    // The call of each kind with this count (from 1) fails with the
    // code, as the system layer's __sys_fail takes it; 0 fails none.
    unsigned int fail_code[FAKE_CALLS] = {};
    int fail_at[FAKE_CALLS] = {};

    // Each read gives at most this many bytes, as a pipe or a device does.
    unsigned int read_max = ~0u;
    // Each write takes at most this many and reports the short count.
    unsigned int write_max = ~0u;
    // Bytes the disk takes before it is full: DOS then writes what fits
    // and reports the short count, not an error.
    size_t disk_room = ~size_t(0);

    // What the runtime asked for: the calls of each kind, the count of
    // each read, each write's handle and the bytes it took, in order.
    int calls[FAKE_CALLS] = {};
    std::vector<unsigned int> read_sizes;
    std::vector<std::pair<int, std::string>> writes;

    // __sys_exit jumps here with the status.
    std::jmp_buf exit_jump;
    int exit_status = -1;

    // The bytes of each write to a handle, and all of them together.
    std::vector<std::string> writes_to(int fd) const;
    std::string written(int fd) const;
};

extern FakeSystem fake;

// The heap that the runtime's malloc hands out, and its limit as the
// start-up sets it, fake_heap_size bytes above its start.
extern "C" {
extern unsigned char rt___heap_start[];
extern size_t rt___heap_limit;
}
extern const size_t fake_heap_size;

// Each test starts with a fake of no files, failures or limits, an
// empty heap of fake_heap_size bytes, the standard streams as the
// runtime starts them and errno 0, and leaves no stream of fopen open.
class RuntimeTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
};

// The runtime's number for an errno name of its list, or -1 after a
// failure of the test.
int runtime_errno(const std::string &name);

#endif
