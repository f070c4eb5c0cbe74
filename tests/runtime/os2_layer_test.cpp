// The OS/2 system layer (runtime/os2: os2_file.c, start.c, os2_exit.c)
// built for the host with the runtime, over fake DOSCALLS functions
// that record their arguments: the open's exact flags, the handle type
// that decides line buffering, the codes of DosOpen as the program
// reports them, the start-up from DosError to DosExit, and the whole
// program (src/) from the start-up to DosExit, each of its failure
// points failed in turn.
#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "failure_points.h"
#include "listing_cases.h"
#include "runtime.h"
#include "user_file.h"

typedef unsigned long ULONG;

namespace {

struct OpenCall {
    std::string name;
    ULONG size, attributes, flags, mode;
    void *eas;
};

// What each fake gives back, and what the layer asked of it.
struct Doscalls {
    ULONG open_code = 0, open_handle = 7;
    ULONG read_code = 0, write_code = 0, close_code = 0;
    std::string file; // what DosRead gives, at most its count
    ULONG write_max = ~0ul;
    ULONG htype_code = 0, htype = 0, hattr = 0;

    std::vector<std::string> calls; // in order, each with its handle
    std::vector<OpenCall> opens;
    std::vector<ULONG> read_counts, error_flags;
    std::string written;
    std::map<ULONG, std::string> written_to;
    FailurePoints points; // every call that can fail
    ULONG exit_action = ~0ul, exit_status = ~0ul;
    std::jmp_buf exit_jump;
} dos;

// The body of the program's main for the start-up's tests.
std::function<int(int, char **)> program_main;

} // namespace

// The layer's names after the tests' renaming (CMakeLists.txt): the
// import names of os2api.h, and the symbols the link script gives.
extern "C" {
ULONG fake_dos_open(const char *, ULONG *, ULONG *, ULONG, ULONG, ULONG, ULONG, void *)
    __asm__("rt_DOSCALLS.273");
ULONG fake_dos_close(ULONG) __asm__("rt_DOSCALLS.257");
ULONG fake_dos_read(ULONG, void *, ULONG, ULONG *) __asm__("rt_DOSCALLS.281");
ULONG fake_dos_write(ULONG, const void *, ULONG, ULONG *) __asm__("rt_DOSCALLS.282");
ULONG fake_dos_query_htype(ULONG, ULONG *, ULONG *) __asm__("rt_DOSCALLS.224");
ULONG fake_dos_error(ULONG) __asm__("rt_DOSCALLS.212");
[[noreturn]] void fake_dos_exit(ULONG, ULONG) __asm__("rt_DOSCALLS.234");

int rt___sys_open_read(const char *);
int rt___sys_close(int);
int rt___sys_read(int, void *, unsigned int);
int rt___sys_write(int, const void *, unsigned int);
int rt___sys_is_device(int);
[[noreturn]] void rt___start_c(const char *);
// The program's main, src/main.cpp (CMakeLists.txt).
int rt_plimb_main(int, char **);
// The program's malloc, wrapped at the link (CMakeLists.txt).
void *__real_rt_malloc(size_t);
int rt___sys_fail(unsigned int);
extern void *rt_heap_top;
extern unsigned char rt___heap_end[];
// Where crt0.S keeps the top of the heap, which start.c sets.
size_t rt___heap_limit;
}

// The fixed heap of the link script, 64 KiB from __heap_start to
// __heap_end.
alignas(16) unsigned char os2_heap[65536] __asm__("rt___heap_start");
__asm__(".globl rt___heap_end\n.set rt___heap_end, rt___heap_start + 65536");

ULONG fake_dos_open(const char *name, ULONG *handle, ULONG *action, ULONG size, ULONG attributes,
                    ULONG flags, ULONG mode, void *eas)
{
    dos.calls.push_back("DosOpen");
    dos.opens.push_back({name, size, attributes, flags, mode, eas});
    if (dos.points.fails_here(OPEN))
        return fail_code[OPEN];
    if (dos.open_code != 0)
        return dos.open_code;
    *handle = dos.open_handle;
    *action = 1; // existed
    return 0;
}

ULONG fake_dos_close(ULONG handle)
{
    dos.calls.push_back("DosClose " + std::to_string(handle));
    if (dos.points.fails_here(CLOSE))
        return fail_code[CLOSE];
    return dos.close_code;
}

ULONG fake_dos_read(ULONG handle, void *buf, ULONG n, ULONG *got)
{
    dos.calls.push_back("DosRead " + std::to_string(handle));
    dos.read_counts.push_back(n);
    if (dos.points.fails_here(READ))
        return fail_code[READ];
    if (dos.read_code != 0)
        return dos.read_code;
    *got = std::min<ULONG>(n, dos.file.size());
    std::memcpy(buf, dos.file.data(), *got);
    dos.file.erase(0, *got);
    return 0;
}

ULONG fake_dos_write(ULONG handle, const void *buf, ULONG n, ULONG *written)
{
    dos.calls.push_back("DosWrite " + std::to_string(handle));
    if (dos.points.fails_here(WRITE))
        return fail_code[WRITE];
    if (dos.write_code != 0)
        return dos.write_code;
    *written = std::min(n, dos.write_max);
    dos.written.append(static_cast<const char *>(buf), *written);
    dos.written_to[handle].append(static_cast<const char *>(buf), *written);
    return 0;
}

ULONG fake_dos_query_htype(ULONG handle, ULONG *type, ULONG *attributes)
{
    dos.calls.push_back("DosQueryHType " + std::to_string(handle));
    if (dos.htype_code != 0)
        return dos.htype_code;
    *type = dos.htype;
    *attributes = dos.hattr;
    return 0;
}

ULONG fake_dos_error(ULONG flags)
{
    dos.calls.push_back("DosError");
    dos.error_flags.push_back(flags);
    return 0;
}

void fake_dos_exit(ULONG action, ULONG status)
{
    dos.calls.push_back("DosExit");
    dos.exit_action = action;
    dos.exit_status = status;
    std::longjmp(dos.exit_jump, 1);
}

extern "C" int rt_main(int argc, char **argv)
{
    return program_main(argc, argv);
}

// Every allocation of the program's.
extern "C" void *__wrap_rt_malloc(size_t n)
{
    if (dos.points.fails_here(ALLOCATION)) {
        rt___sys_fail(fail_code[ALLOCATION]);
        return nullptr;
    }
    return __real_rt_malloc(n);
}

namespace {

class Os2Layer : public ::testing::Test {
protected:
    void SetUp() override
    {
        dos = Doscalls();
        rt_heap_top = nullptr;
        rt___heap_limit = reinterpret_cast<size_t>(rt___heap_end);
        rt___streams_reset();
        rt_errno = 0;
    }
    void TearDown() override { EXPECT_EQ(rt___streams_open(), 0) << "a stream was left open"; }
};

// A board holds the user file open meanwhile: the program reads it,
// denies others nothing, and never makes one.
TEST_F(Os2Layer, OpensToReadDenyingNothingAndNeverCreates)
{
    EXPECT_EQ(rt___sys_open_read("C:\\BBS\\VORNUSR.DAT"), 7);
    ASSERT_EQ(dos.opens.size(), 1u);
    const OpenCall &o = dos.opens[0];
    EXPECT_EQ(o.name, "C:\\BBS\\VORNUSR.DAT");
    EXPECT_EQ(o.flags, 0x0001u) << "DosOpen's open flags in os2_file.c: "
                                   "OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS";
    EXPECT_EQ(o.mode, 0x0040u) << "DosOpen's open mode in os2_file.c: "
                                  "OPEN_SHARE_DENYNONE | OPEN_ACCESS_READONLY, nothing else";
    EXPECT_EQ(o.size, 0u);
    EXPECT_EQ(o.attributes, 0u);
    EXPECT_EQ(o.eas, nullptr);
}

// DosOpen's codes, each as fopen leaves it for the report.
TEST_F(Os2Layer, DosOpensCodesAsTheProgramReportsThem)
{
    const struct {
        ULONG code;
        const char *text;
    } cases[] = {
        {2, "File not found"},
        {3, "Path not found"},
        {4, "Too many open files"},
        {5, "Access denied"},
        {32, "Sharing violation"},
        {87, "Invalid argument"},
        {110, "File not found"}, // ERROR_OPEN_FAILED, for a missing file with fail-if-new
        {206, "File name too long"},
        {0xffff, "I/O error"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.code);
        dos.open_code = k.code;
        rt_errno = 0;
        EXPECT_EQ(rt___sys_open_read("VORNUSR.DAT"), -1);
        EXPECT_STREQ(rt_strerror(rt_errno), k.text);
        EXPECT_EQ(rt_fopen("VORNUSR.DAT", "rb"), nullptr);
        EXPECT_STREQ(rt_strerror(rt_errno), k.text);
    }
}

// The handle, the count and the result of each call, a failure as -1
// with its error, and a short write as its count.
TEST_F(Os2Layer, ReadsWritesAndClosesTheirHandles)
{
    char buf[16];
    dos.file = "0123456789";
    EXPECT_EQ(rt___sys_read(7, buf, 4), 4);
    EXPECT_EQ(std::string(buf, 4), "0123");
    EXPECT_EQ(rt___sys_write(1, "abc", 3), 3);
    dos.write_max = 1;
    EXPECT_EQ(rt___sys_write(1, "de", 2), 1);
    EXPECT_EQ(rt___sys_close(7), 0);
    EXPECT_EQ(dos.calls, (std::vector<std::string>{"DosRead 7", "DosWrite 1", "DosWrite 1", "DosClose 7"}));
    EXPECT_EQ(dos.read_counts, std::vector<ULONG>{4});
    EXPECT_EQ(dos.written, "abcd");

    dos.read_code = 30;
    EXPECT_EQ(rt___sys_read(7, buf, 4), -1);
    EXPECT_STREQ(rt_strerror(rt_errno), "Read fault");
    dos.write_code = 112;
    EXPECT_EQ(rt___sys_write(1, "x", 1), -1);
    EXPECT_STREQ(rt_strerror(rt_errno), "Disk full");
    dos.close_code = 6;
    EXPECT_EQ(rt___sys_close(9), -1);
    EXPECT_STREQ(rt_strerror(rt_errno), "Invalid handle");
}

// Standard output is line-buffered on a character device, the screen
// above all, and fully buffered to a file or a pipe: DosQueryHType's
// type in its low byte, whatever its attribute and network bit.
TEST_F(Os2Layer, LineBufferingForACharacterDeviceAlone)
{
    const struct {
        const char *what;
        ULONG code, type, attr;
        bool line_buffered;
    } cases[] = {
        {"a file", 0, 0, 0, false},
        {"the screen", 0, 1, 0x8003, true},
        {"NUL", 0, 1, 0x8084, true},
        {"a device on the network", 0, 0x8001, 0, true},
        {"a pipe", 0, 2, 0, false},
        {"a file on the network", 0, 0x8000, 0, false},
        {"a failed query", 6, 1, 0x8003, false},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        dos.htype_code = k.code;
        dos.htype = k.type;
        dos.hattr = k.attr;
        rt___stdio_init();
        EXPECT_EQ(dos.calls, std::vector<std::string>{"DosQueryHType 1"});
        rt_printf("one\n");
        EXPECT_EQ(dos.written, k.line_buffered ? "one\r\n" : "")
            << "start.c's __stdio_init, from __sys_is_device in os2_file.c";
        rt_fflush(rt_stdout);
        EXPECT_EQ(dos.written, "one\r\n");
    }
}

// The start-up: the pop-ups off before anything else, the heap up to
// the link script's end, the arguments split, the status at DosExit.
TEST_F(Os2Layer, StartsTheProgramAndEndsWithItsStatus)
{
    dos.htype = 1;
    std::vector<std::string> args;
    std::string written_in_main;
    program_main = [&](int argc, char **argv) {
        for (int i = 0; i < argc; i++)
            args.push_back(argv[i]);
        EXPECT_EQ(argv[argc], nullptr);
        EXPECT_EQ(rt___heap_limit, reinterpret_cast<size_t>(rt___heap_end));
        rt_printf("line\n");
        written_in_main = dos.written;
        return 3;
    };
    static const char command_line[] = "C:\\PLIMB.EXE\0VORNUSR.DAT \"my file\"\0";
    if (setjmp(dos.exit_jump) == 0)
        rt___start_c(command_line);
    EXPECT_EQ(dos.error_flags, std::vector<ULONG>{2})
        << "start.c's DosError: FERR_DISABLEHARDERR | FERR_DISABLEEXCEPTION";
    ASSERT_FALSE(dos.calls.empty());
    EXPECT_EQ(dos.calls.front(), "DosError");
    EXPECT_EQ(args, (std::vector<std::string>{"C:\\PLIMB.EXE", "VORNUSR.DAT", "my file"}));
    EXPECT_EQ(written_in_main, "line\r\n");
    EXPECT_EQ(dos.exit_action, 1u) << "EXIT_PROCESS";
    EXPECT_EQ(dos.exit_status, 3u);
    EXPECT_EQ(dos.calls.back(), "DosExit");
}

// The program whole, each run failed at each of its points in turn
// (failure_points.h).
TEST_F(Os2Layer, EveryFailurePointEndsInItsReportAndStatus)
{
    std::vector<User> many;
    for (int i = 0; i < 200; i++)
        many.push_back({"User " + std::to_string(i), static_cast<unsigned long>(i % 3)});
    const std::string few = user_file({{"Ada", 255}, {"Nobody", 0}, {"Cosima", 10}});
    const std::string listing("PLIMB.EXE\0USERS.DAT\0", 20), usage("PLIMB.EXE\0\0", 11);
    struct Case {
        const char *what;
        const std::string &command_line;
        ULONG htype;
        std::string file;
    };
    const Case cases[] = {
        {"to a file", listing, 0, few},
        {"to the screen", listing, 1, few},
        {"several buffers' worth", listing, 0, user_file(many)},
        {"the usage", usage, 1, few},
    };
    size_t total = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto run = [&] {
            FailurePoints points = dos.points;
            SetUp();
            dos.points = points;
            dos.htype = c.htype;
            dos.file = c.file;
            program_main = rt_plimb_main;
            if (setjmp(dos.exit_jump) == 0)
                rt___start_c(c.command_line.c_str());
            return ProgramRun{static_cast<int>(dos.exit_status), dos.written_to[1],
                              dos.written_to[2]};
        };
        // The clean run lists the file; the usage is the banner's line.
        const std::string out = run().out;
        EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '\n')),
                  &c.command_line == &usage ? 1 : listing_lines(c.file));
        total += fail_each_point(dos.points, run);
    }
    std::printf("%zu failure points met, each failed in turn\n", total);
}

// An argument string past what CMD.EXE holds is cut at 1,024 bytes.
TEST_F(Os2Layer, ArgumentsPastTheirRoomAreCut)
{
    std::vector<std::string> args;
    program_main = [&](int argc, char **argv) {
        for (int i = 1; i < argc; i++)
            args.push_back(argv[i]);
        return 0;
    };
    const std::string command_line = std::string("PLIMB.EXE\0", 10) + std::string(1100, 'A') +
                                     std::string(2, '\0');
    if (setjmp(dos.exit_jump) == 0)
        rt___start_c(command_line.c_str());
    EXPECT_EQ(args, std::vector<std::string>{std::string(1024, 'A')});
}

// The whole program as OS/2 starts it: a failed DosClose of the user
// file after the listing reaches DosExit as 255, all 32 bits of it,
// where fclose's EOF would be FFFFFFFFh, with nothing on standard error.
TEST_F(Os2Layer, TheProgramsFailedCloseReachesDosExitAs255)
{
    const ListingCase &c = listing_case("only_nonzero_levels_listed");
    const struct {
        const char *what;
        ULONG close_code, status;
    } cases[] = {
        {"closed", 0, 0},
        {"ERROR_INVALID_HANDLE", 6, 255},
        {"ERROR_GEN_FAILURE", 31, 255},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        dos.file = case_file(c);
        dos.close_code = k.close_code;
        program_main = rt_plimb_main;
        static const char command_line[] = "C:\\PLIMB.EXE\0VORNUSR.DAT\0";
        if (setjmp(dos.exit_jump) == 0)
            rt___start_c(command_line);
        EXPECT_EQ(dos.exit_action, 1u) << "EXIT_PROCESS";
        EXPECT_EQ(dos.exit_status, k.status);
        EXPECT_EQ(std::count(dos.calls.begin(), dos.calls.end(), "DosClose 7"), 1);
        EXPECT_EQ(std::count(dos.calls.begin(), dos.calls.end(), "DosWrite 2"), 0)
            << "no message on standard error";
        const std::string listing = crlf(c.listing);
        ASSERT_GE(dos.written.size(), listing.size());
        EXPECT_EQ(dos.written.substr(dos.written.size() - listing.size()), listing);
    }
}

} // namespace
