// The DOS program whole on the host (CMakeLists.txt here): the start-up's
// C from a PSP and an environment, src/ over the runtime and the DOS
// layer, over a fake DOS that serves one user file from memory, keeps
// what each handle is written and ends the program at AH=4Ch.  The
// command tail and the program's path, then every failure point: a run
// counts the allocations, opens, reads, writes and closes it meets, and
// the program runs again once for each, failing it there.
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "failure_points.h"
#include "user_file.h"

extern "C" {

struct rt_dos_regs {
    unsigned short ax, bx, cx, dx;
};

// What the start-up's assembly gives the C.
unsigned char rt___psp[256];
unsigned char rt___dos_major;
unsigned short rt___dos_critical_error;
alignas(16) unsigned char rt___heap_start[4096];
size_t rt___heap_limit;

// Statics of the runtime made global for the tests.
extern void *rt_heap_top;
extern char *rt_argv[];
extern char rt_program[128];

extern int rt_errno;
[[noreturn]] void rt___start_c(void);
void *__real_rt_malloc(size_t);
int rt_plimb_main(int, char **);
int rt___sys_fail(unsigned int);
void rt___streams_reset(void);
unsigned char *rt___stream_buffer(int);

} // extern "C"

namespace {

const unsigned short ENV_SEGMENT = 0x1234;
const unsigned short USER_FILE = 5;

struct FakeDos {
    // Set by the test.
    std::string user_file;      // what opening argv[1] finds
    bool stdout_device = false; // handle 1 the screen
    std::string environment;    // the bytes of the environment's segment
    FailurePoints points;

    // What the run met.
    unsigned short failed_ax = 0;
    unsigned short last_error = 0;
    size_t offset = 0;
    std::map<int, std::string> written;
    int status = -1;
    std::jmp_buf exit_jump;
} dos;

unsigned short low16(const void *p)
{
    return static_cast<unsigned short>(reinterpret_cast<uintptr_t>(p));
}

bool fails_here(FailureKind kind)
{
    return dos.points.fails_here(kind);
}

int fail(rt_dos_regs *r, unsigned short code)
{
    dos.last_error = code;
    r->ax = code;
    return 1;
}

// The bytes a read fills or a write takes: the buffer of the stream on
// the handle, at the address whose low 16 bits DX holds.
unsigned char *buffer_of(const rt_dos_regs *r)
{
    unsigned char *buf = rt___stream_buffer(r->bx);
    EXPECT_NE(buf, nullptr) << "no stream on handle " << r->bx;
    if (buf != nullptr)
        EXPECT_EQ(r->dx, low16(buf)) << "DX is not the buffer of handle " << r->bx;
    return buf;
}

} // namespace

extern "C" int rt_dos_int21(rt_dos_regs *r)
{
    switch (r->ax >> 8) {
    case 0x3d:
        if (fails_here(OPEN)) {
            dos.failed_ax = r->ax;
            return fail(r, fail_code[OPEN]);
        }
        EXPECT_EQ(r->dx, low16(rt_argv[1])) << "DX is not argv[1]";
        dos.offset = 0;
        r->ax = USER_FILE;
        return 0;
    case 0x3e:
        EXPECT_EQ(r->bx, USER_FILE);
        if (fails_here(CLOSE))
            return fail(r, fail_code[CLOSE]);
        return 0;
    case 0x3f: {
        EXPECT_EQ(r->bx, USER_FILE);
        if (fails_here(READ))
            return fail(r, fail_code[READ]);
        unsigned char *buf = buffer_of(r);
        size_t n = std::min<size_t>(r->cx, dos.user_file.size() - dos.offset);
        if (buf == nullptr)
            return fail(r, 6);
        std::memcpy(buf, dos.user_file.data() + dos.offset, n);
        dos.offset += n;
        r->ax = static_cast<unsigned short>(n);
        return 0;
    }
    case 0x40: {
        if (fails_here(WRITE))
            return fail(r, fail_code[WRITE]);
        unsigned char *buf = buffer_of(r);
        if (buf == nullptr)
            return fail(r, 6);
        dos.written[r->bx].append(reinterpret_cast<char *>(buf), r->cx);
        r->ax = r->cx;
        return 0;
    }
    case 0x44:
        r->dx = r->bx == 1 && dos.stdout_device ? 0x80d3 : 0x0042;
        return 0;
    case 0x4c:
        dos.status = r->ax & 0xff;
        std::longjmp(dos.exit_jump, 1);
    }
    ADD_FAILURE() << "INT 21h AX=" << std::hex << r->ax << " is not the program's";
    return fail(r, 1);
}

extern "C" unsigned int rt_dos_extended_error(void)
{
    return dos.last_error;
}

extern "C" unsigned char rt_far_byte(unsigned short seg, unsigned int off)
{
    EXPECT_EQ(seg, ENV_SEGMENT);
    return off < dos.environment.size() ? static_cast<unsigned char>(dos.environment[off]) : 0;
}

// The program's malloc, wrapped at the link (CMakeLists.txt here).
extern "C" void *__wrap_rt_malloc(size_t n)
{
    if (fails_here(ALLOCATION)) {
        rt___sys_fail(fail_code[ALLOCATION]);
        return nullptr;
    }
    return __real_rt_malloc(n);
}

// The program's main, src/main.cpp, is plimb_main (../CMakeLists.txt).
extern "C" int rt_main(int argc, char **argv)
{
    return rt_plimb_main(argc, argv);
}

namespace {

struct Start {
    std::string tail;          // the bytes at PSP 81h, a CR after them where it fits
    unsigned char length;      // the byte at PSP 80h
    unsigned short env;        // the environment's segment, PSP 2Ch
    std::string environment;
    unsigned char dos_major;
};

// DOS 3 and later: the strings, then a count of 1 and the path.
const std::string board_env = std::string("COMSPEC=C:\\COMMAND.COM\0PATH=C:\\\0\0\1\0", 35) +
                              "C:\\BOARD\\PLIMB.EXE" + std::string(1, '\0');

Start start_with(const std::string &tail, unsigned char major = 5)
{
    return {tail, static_cast<unsigned char>(tail.size()), ENV_SEGMENT, board_env, major};
}

// Runs the program from the start-up as DOS starts it; the fake's
// failure point and files stay as the test set them.
void run(const Start &s)
{
    dos.failed_ax = 0;
    dos.last_error = 0;
    dos.written.clear();
    dos.status = -1;
    dos.environment = s.environment;
    rt_heap_top = nullptr;
    rt___heap_limit = reinterpret_cast<size_t>(rt___heap_start + sizeof rt___heap_start);
    rt___streams_reset();
    std::memset(rt_program, 0, sizeof rt_program);
    rt_errno = 0;
    rt___dos_major = s.dos_major;
    rt___dos_critical_error = 0;

    std::memset(rt___psp, 0, sizeof rt___psp);
    rt___psp[0x2c] = s.env & 0xff;
    rt___psp[0x2d] = s.env >> 8;
    rt___psp[0x80] = s.length;
    std::string tail = s.tail + "\r";
    std::memcpy(rt___psp + 0x81, tail.data(), std::min<size_t>(tail.size(), 0x7f));
    if (setjmp(dos.exit_jump) == 0)
        rt___start_c();
}

std::vector<std::string> arguments()
{
    std::vector<std::string> words;
    for (char **a = rt_argv + 1; *a != nullptr; a++)
        words.push_back(*a);
    return words;
}


class DosProgram : public ::testing::Test {
  protected:
    void SetUp() override
    {
        dos.user_file = user_file({{"Ada", 255}, {"Nobody", 0}, {"Cosima", 10}});
        dos.stdout_device = false;
        dos.points = FailurePoints();
    }
};

// The words of the command tail, up to its CR and at most the 127
// bytes a PSP holds, whatever its length byte says.
TEST_F(DosProgram, TheCommandTailIsTheArguments)
{
    const std::string long_word(126, 'A');
    struct Case {
        const char *what;
        Start start;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"a path", start_with(" VORNUSR.DAT"), {"VORNUSR.DAT"}},
        {"quotes keep a blank", start_with(" \"C:\\MY BOARD\\USERS.DAT\" more"),
         {"C:\\MY BOARD\\USERS.DAT", "more"}},
        {"the full 127 bytes", start_with(" " + long_word), {long_word}},
        {"a length byte past 127", {" " + long_word, 0xff, ENV_SEGMENT, board_env, 5},
         {long_word}},
        {"a CR before the length's end", {" USERS.DAT\rJUNK", 15, ENV_SEGMENT, board_env, 5},
         {"USERS.DAT"}},
        {"nothing", start_with(""), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        run(c.start);
        EXPECT_EQ(arguments(), c.words);
        EXPECT_EQ(dos.status, c.words.empty() ? 1 : 0);
    }
}

// argv[0] is the path DOS 3 and later leave after the environment; ""
// where there is none to find.
TEST_F(DosProgram, TheProgramsPathFromTheEnvironment)
{
    const std::string strings("PATH=C:\\\0\0", 10);
    struct Case {
        const char *what;
        unsigned short env;
        std::string environment;
        std::string path;
    };
    const Case cases[] = {
        {"DOS 3 and later", ENV_SEGMENT, board_env, "C:\\BOARD\\PLIMB.EXE"},
        {"no environment", 0, board_env, ""},
        {"DOS 2: no count after the strings", ENV_SEGMENT, strings, ""},
        {"a count of 2", ENV_SEGMENT, strings + std::string("\2\0X", 4), ""},
        {"a count of 257", ENV_SEGMENT, strings + std::string("\1\1X", 4), ""},
        {"no end of the strings in 32 KiB", ENV_SEGMENT, std::string(0x8002, 'A'), ""},
        {"a path past 127 bytes", ENV_SEGMENT,
         strings + std::string("\1\0", 2) + std::string(200, 'P'), std::string(127, 'P')},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Start s = start_with(" USERS.DAT");
        s.env = c.env;
        s.environment = c.environment;
        run(s);
        EXPECT_EQ(rt_argv[0], c.path);
        EXPECT_EQ(dos.status, 0);
    }
}

// Each run of the table failed at each of its points in turn
// (failure_points.h); DOS 3's deny-none open alone may fail unseen, as
// the compatibility-mode open after it lists the file.
TEST_F(DosProgram, EveryFailurePointEndsInItsReportAndStatus)
{
    std::vector<User> many;
    for (int i = 0; i < 1000; i++)
        many.push_back({"User " + std::to_string(i), static_cast<unsigned long>(i % 3)});
    // Listings whose CR, or LF, is the first byte past standard
    // output's 16 KiB buffer (runtime/src/std_streams.c), which a flush
    // of its own makes room for: lines of 45 bytes after the banner,
    // then one of a name's length to meet the edge.
    run(start_with(" USERS.DAT"));
    const size_t banner = dos.written[1].find('\n') + 1, edge = 16384;
    auto line_end_at_edge = [&](size_t lf) {
        std::vector<User> users;
        const size_t lines = (edge - banner - 44) / 45;
        for (size_t i = 0; i < lines; i++)
            users.push_back({"A", 1});
        // "NAME -> Access: 1" is the name and 13 bytes.
        users.push_back({std::string(edge - lf - banner - 45 * lines - 13, 'N'), 1});
        users.push_back({"Z", 2});
        return user_file(users);
    };
    struct Case {
        const char *what;
        Start start;
        bool device;
        std::string file;
    };
    const Case cases[] = {
        {"a CR past the buffer's end", start_with(" USERS.DAT"), false, line_end_at_edge(0)},
        {"an LF past the buffer's end", start_with(" USERS.DAT"), false, line_end_at_edge(1)},
        {"DOS 5, to a file", start_with(" USERS.DAT"), false, dos.user_file},
        {"DOS 5, to the screen", start_with(" USERS.DAT"), true, dos.user_file},
        {"DOS 2.11", start_with(" USERS.DAT", 2), false, dos.user_file},
        {"several output buffers' worth", start_with(" USERS.DAT"), false, user_file(many)},
        {"the usage", start_with(""), true, dos.user_file},
    };
    size_t total = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dos.stdout_device = c.device;
        dos.user_file = c.file;
        // The clean run lists the file: the banner's line and one for
        // each record of a level not 0; the usage, the banner's alone.
        run(c.start);
        const std::string &out = dos.written[1];
        EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '\n')),
                  c.start.tail.empty() ? 1 : listing_lines(c.file));
        total += fail_each_point(
            dos.points,
            [&] {
                run(c.start);
                return ProgramRun{dos.status, dos.written[1], dos.written[2]};
            },
            [] { return dos.failed_ax == 0x3d40; });
    }
    std::printf("%zu failure points met, each failed in turn\n", total);
    EXPECT_GT(total, 0u);
}

} // namespace
