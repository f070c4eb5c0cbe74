// The runtime's DOS layer (runtime/dos/dos_file.c, dos_call.c) on the
// host, its symbols renamed rt_..., over a fake INT 21h that records
// every call and answers from the test's list: what the open asks DOS
// for, whatever DOS answers; where the cause of an error comes from;
// the device check; the status that the exit gives DOS.
#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

extern "C" {

struct rt_dos_regs {
    unsigned short ax, bx, cx, dx;
};

unsigned char rt___dos_major;
unsigned short rt___dos_critical_error;
extern int rt_errno;

int rt___sys_open_read(const char *);
int rt___sys_is_device(int);
[[noreturn]] void rt___sys_exit(int);
char *rt_strerror(int);

} // extern "C"

namespace {

// One answer of the fake INT 21h: the carry flag, AX and DX.
struct Answer {
    bool carry;
    unsigned short ax, dx;
};

struct FakeDos {
    std::vector<Answer> answers; // in order; after the last, success with AX=5
    std::vector<rt_dos_regs> calls;
    unsigned short extended_error = 0;
    int extended_error_calls = 0;
    std::jmp_buf exit_jump; // where AH=4Ch, which does not return, goes
} dos;

const unsigned short FILE_NOT_FOUND = 0x02, PATH_NOT_FOUND = 0x03, ACCESS_DENIED = 0x05,
                     NOT_READY = 0x15, GENERAL_FAILURE = 0x1f, SHARING = 0x20,
                     FAIL_ON_INT24 = 0x53;

Answer failure(unsigned short code)
{
    return {true, code, 0};
}

} // namespace

extern "C" int rt_dos_int21(rt_dos_regs *r)
{
    dos.calls.push_back(*r);
    if (r->ax >> 8 == 0x4c)
        std::longjmp(dos.exit_jump, 1);
    Answer a = dos.calls.size() <= dos.answers.size() ? dos.answers[dos.calls.size() - 1]
                                                      : Answer{false, 5, 0};
    r->ax = a.ax;
    r->dx = a.dx;
    return a.carry;
}

extern "C" unsigned int rt_dos_extended_error(void)
{
    dos.extended_error_calls++;
    return dos.extended_error;
}

namespace {

class DosLayer : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dos = FakeDos();
        rt___dos_major = 5;
        rt___dos_critical_error = 0;
        rt_errno = 0;
    }

    // The AX of each call, and that DX held the path.
    std::vector<unsigned short> opened(const char *path)
    {
        std::vector<unsigned short> ax;
        for (const rt_dos_regs &r : dos.calls) {
            ax.push_back(r.ax);
            EXPECT_EQ(r.dx, static_cast<unsigned short>(reinterpret_cast<uintptr_t>(path)));
        }
        return ax;
    }
};

const char path[] = "VORNUSR.DAT";

// Read with deny-none (3D40h), beside whatever sharing a node holds the
// file with; compatibility mode (3D00h) only where that is refused.
TEST_F(DosLayer, OpenAsksDenyNoneFirst)
{
    dos.answers = {{false, 7, 0}};
    EXPECT_EQ(rt___sys_open_read(path), 7);
    EXPECT_EQ(opened(path), std::vector<unsigned short>{0x3d40})
        << "runtime/dos/dos_file.c, __sys_open_read: read with deny-none first";
}

TEST_F(DosLayer, OpenFallsBackToCompatibilityModeOnlyAfterAFailure)
{
    for (unsigned short code : {FILE_NOT_FOUND, ACCESS_DENIED, SHARING, FAIL_ON_INT24}) {
        SCOPED_TRACE("the deny-none open fails with " + std::to_string(code));
        dos = FakeDos();
        dos.answers = {failure(code), {false, 8, 0}};
        EXPECT_EQ(rt___sys_open_read(path), 8);
        EXPECT_EQ(opened(path), (std::vector<unsigned short>{0x3d40, 0x3d00}))
            << "runtime/dos/dos_file.c, __sys_open_read: 3D40h, then 3D00h";
    }
}

TEST_F(DosLayer, BeforeDos3TheOpenIsCompatibilityModeOnlyAndTheCauseIsAx)
{
    rt___dos_major = 2;
    dos.extended_error = NOT_READY;
    dos.answers = {failure(FILE_NOT_FOUND)};
    EXPECT_EQ(rt___sys_open_read(path), -1);
    EXPECT_EQ(opened(path), std::vector<unsigned short>{0x3d00});
    EXPECT_EQ(dos.extended_error_calls, 0) << "DOS before 3.0 has no AH=59h";
    EXPECT_STREQ(rt_strerror(rt_errno), "File not found");
}

// From DOS 3.0 the cause is the extended error after the call; where
// that is "fail on INT 24h", the handler's record.
TEST_F(DosLayer, TheCauseOfAFailedOpen)
{
    struct Case {
        const char *dos;
        unsigned short ax, extended_error, record;
        const char *text;
    };
    const Case cases[] = {
        {"MS-DOS beside a deny-all holder", ACCESS_DENIED, FAIL_ON_INT24, SHARING,
         "Sharing violation"},
        {"FreeDOS beside a deny-write holder", SHARING, SHARING, 0, "Sharing violation"},
        {"FreeDOS, an older record", SHARING, SHARING, NOT_READY, "Sharing violation"},
        {"an empty floppy drive", ACCESS_DENIED, FAIL_ON_INT24, GENERAL_FAILURE,
         "General failure"},
        {"fail on INT 24h, no record", ACCESS_DENIED, FAIL_ON_INT24, 0, "I/O error"},
        {"no critical error", PATH_NOT_FOUND, PATH_NOT_FOUND, SHARING, "Path not found"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dos);
        dos = FakeDos();
        dos.answers = {failure(c.ax), failure(c.ax)};
        dos.extended_error = c.extended_error;
        rt___dos_critical_error = c.record;
        EXPECT_EQ(rt___sys_open_read(path), -1);
        EXPECT_EQ(dos.calls.size(), 2u);
        EXPECT_STREQ(rt_strerror(rt_errno), c.text)
            << "runtime/dos/dos_call.c, cause(): the record stands in for 53h only";
    }
}

// AX=4400h with the handle in BX; bit 7 of DX marks a device.
TEST_F(DosLayer, DeviceCheck)
{
    struct Case {
        Answer answer;
        int device;
    };
    for (const Case &c : {Case{{false, 0, 0x80d3}, 1}, Case{{false, 0, 0x0842}, 0},
                          Case{failure(0x06), 0}}) {
        dos = FakeDos();
        dos.answers = {c.answer};
        EXPECT_EQ(rt___sys_is_device(4), c.device);
        ASSERT_EQ(dos.calls.size(), 1u);
        EXPECT_EQ(dos.calls[0].ax, 0x4400);
        EXPECT_EQ(dos.calls[0].bx, 4);
    }
}

// AH=4Ch with the status in AL, which DOS keeps and IF ERRORLEVEL
// reads: 255, a failed close's, is FFh, which IF ERRORLEVEL 2 catches.
TEST_F(DosLayer, ExitGivesDosTheStatusInAl)
{
    for (int status : {0, 1, 2, 255}) {
        SCOPED_TRACE(status);
        dos = FakeDos();
        if (setjmp(dos.exit_jump) == 0)
            rt___sys_exit(status);
        ASSERT_EQ(dos.calls.size(), 1u);
        EXPECT_EQ(dos.calls[0].ax, 0x4c00 | status);
    }
}

} // namespace
