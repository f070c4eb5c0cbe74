#include "lx_holder.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "lx_module.h"
#include "run_program.h"

namespace {

enum : uint32_t { CODE = 0, ACTUAL = 4, BYTE = 8, HANDLE = 12, ACTION = 16, PATH = 256 };

// DosOpen(PATH, open if it exists, mode); its code's low byte to
// standard output; then a read of standard input, which waits for its
// end, and status 0.  The handle is closed as the process ends.
std::string holder_module(const std::string &path, uint32_t mode)
{
    if (path.size() >= 256)
        throw std::runtime_error("the held file's path is too long for the holder");
    Asm a;
    a.push(0).push(mode).push(0x01).push(0).push(0);
    a.push_data(ACTION).push_data(HANDLE).push_data(PATH).call(DosOpen).bytes({0x83, 0xc4, 0x20});
    a.fixups.push_back(lx_offset_to(static_cast<uint32_t>(a.code.size()) + 1, 2, CODE));
    a.bytes({0xa3, 0, 0, 0, 0}); // mov [data + CODE], eax
    a.push_data(ACTUAL).push(1).push_data(CODE).push(1).call(DosWrite).bytes({0x83, 0xc4, 0x10});
    a.push_data(ACTUAL).push(1).push_data(BYTE).push(0).call(DosRead).bytes({0x83, 0xc4, 0x10});
    a.bytes({0x31, 0xc0}).ret(); // xor eax, eax
    std::vector<uint8_t> data(512, 0);
    std::copy(path.begin(), path.end(), data.begin() + PATH);
    return lx_file(lx_program(a, data));
}

} // namespace

LxHolder::LxHolder(const std::string &lxrun, const std::string &dir, const std::string &path,
                   uint32_t mode)
{
    const std::string module = dir + "/HOLD.EXE";
    write_file(module, holder_module(path, mode));
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0)
            _exit(127);
        execl(lxrun.c_str(), lxrun.c_str(), module.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    release_fd = in[1];
    unsigned char byte;
    if (read(out[0], &byte, 1) == 1)
        code = byte;
    close(out[0]);
}

LxHolder::~LxHolder()
{
    close(release_fd);
    int wstatus = 0;
    while (waitpid(pid, &wstatus, 0) < 0) {
    }
    EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0)
        << "the holder failed, wait status " << wstatus;
}
