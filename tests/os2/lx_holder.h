// A file held open by another OS/2 process: a small module of the tests
// that opens it with DosOpen under lxrun, with the access and share mode
// it is given, and keeps it open until released.  lxrun enforces share
// modes between its processes (docs/os2-loader.md), so a program run
// meanwhile meets the holder's modes as on OS/2.
#ifndef PLIMB_TESTS_OS2_LX_HOLDER_H
#define PLIMB_TESTS_OS2_LX_HOLDER_H

#include <cstdint>
#include <string>
#include <sys/types.h>

// DosOpen's open modes: access in the low bits, share mode above.
enum : uint32_t {
    OS2_READ = 0x00,
    OS2_WRITE = 0x01,
    OS2_READ_WRITE = 0x02,
    OS2_DENY_READ_WRITE = 0x10,
    OS2_DENY_WRITE = 0x20,
    OS2_DENY_READ = 0x30,
    OS2_DENY_NONE = 0x40,
};

class LxHolder {
public:
    // Writes the holder module into `dir`, runs it under `lxrun` on
    // `path` with `mode`, and waits until its open is done.
    LxHolder(const std::string &lxrun, const std::string &dir, const std::string &path,
             uint32_t mode);
    // Lets it close the file and end; a test failure if it did not end
    // with status 0.
    ~LxHolder();
    LxHolder(const LxHolder &) = delete;
    LxHolder &operator=(const LxHolder &) = delete;

    // DosOpen's code for the holder's open: 0 when it holds the file.
    unsigned code = ~0u;

private:
    pid_t pid = -1;
    int release_fd = -1;
};

#endif
