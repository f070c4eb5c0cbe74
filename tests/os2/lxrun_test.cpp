// lxrun on small LX modules made here: the start-up it gives a program,
// its DOSCALLS functions' results and codes, and the modules it must
// refuse, each with its message and status, before any of it runs.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lx_holder.h"
#include "lx_module.h"
#include "run_program.h"
#include "scratch_test.h"

namespace {

const std::string lxrun = LXRUN;

// Where the programs keep things in their data object.
enum : uint32_t { MSG = 0, ACTUAL = 64, HANDLE = 68, ACTION = 72, TYPE = 80, ATTR = 84, BUF = 128, PATH = 256 };

const std::string hello = "hello, OS/2\r\n";

std::vector<uint8_t> data_with(const std::string &path = "")
{
    std::vector<uint8_t> d(512, 0);
    std::copy(hello.begin(), hello.end(), d.begin() + MSG);
    std::copy(path.begin(), path.end(), d.begin() + PATH);
    return d;
}

// DosWrite(1, hello), then DosExit(EXIT_PROCESS, 42).
Asm hello_code()
{
    Asm a;
    a.push_data(ACTUAL).push(static_cast<uint32_t>(hello.size())).push_data(MSG).push(1);
    a.call(DosWrite).bytes({0x83, 0xc4, 0x10}); // add esp, 16
    a.push(42).push(1).call(DosExit).bytes({0xcc});
    return a;
}

LxModule hello_module()
{
    return lx_program(hello_code(), data_with());
}

// if (eax) return eax; return [data + offset] + plus;
Asm &return_rc_or(Asm &a, uint32_t offset, uint8_t plus)
{
    a.bytes({0x85, 0xc0, 0x75, 0x08}); // test eax, eax; jnz +8
    a.load_data(offset).bytes({0x83, 0xc0, plus});
    return a.ret();
}

class Lxrun : public ScratchTest {
protected:
    void SetUp() override
    {
        if (lxrun.empty())
            GTEST_SKIP() << LXRUN_MISSING;
        ScratchTest::SetUp();
    }

    std::string module(const LxModule &m, const std::string &name = "TEST.EXE")
    {
        return fixture(name, lx_file(m));
    }

    Result run(const LxModule &m, const std::vector<std::string> &args = {},
               const std::string &stdout_path = "")
    {
        std::vector<std::string> argv = {lxrun, module(m)};
        argv.insert(argv.end(), args.begin(), args.end());
        return run_program(argv, stdout_path);
    }
};

TEST_F(Lxrun, RunsAProgramThatWritesAndExits)
{
    Result r = run(hello_module());
    EXPECT_EQ(r.out, hello);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 42);
}

// Without internal fixups a module is mapped at its link-time
// addresses: fixups that are there anyway still hold, and code that
// holds its data's link-time addresses, with no fixup for them, finds
// the data there.
TEST_F(Lxrun, MapsAModuleWithoutInternalFixupsWhereItWasLinked)
{
    LxModule m = hello_module();
    m.module_flags |= 0x10;
    Result r = run(m);
    EXPECT_EQ(r.out, hello);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 42);

    const uint32_t data = 0x00500000; // object 2's link-time address (lx_module.cpp)
    Asm a;
    a.push(data + ACTUAL).push(static_cast<uint32_t>(hello.size())).push(data + MSG).push(1);
    a.call(DosWrite).bytes({0x83, 0xc4, 0x10}); // add esp, 16
    a.push(42).push(1).call(DosExit).bytes({0xcc});
    LxModule linked = lx_program(a, data_with());
    linked.module_flags |= 0x10;
    r = run(linked);
    EXPECT_EQ(r.out, hello);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 42);
}

TEST_F(Lxrun, TheEntryPointsResultIsTheStatus)
{
    Asm a;
    a.bytes({0xb8, 7, 0, 0, 0}).ret(); // mov eax, 7
    Result r = run(lx_program(a, data_with()));
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.status, 7);
}

// OS/2 keeps the whole 32-bit status of DosExit, or of the entry
// point's return: --status writes all of it, while Linux's status is its
// low byte, so that FFFFFFFFh is told from 255 and 256 from 0.
TEST_F(Lxrun, KeepsTheWholeStatusInTheStatusFile)
{
    const std::string status_file = dir + "/status";
    for (uint32_t status : {0u, 2u, 255u, 256u, 0x12345602u, 0xffffffffu}) {
        Asm by_exit;
        by_exit.push(status).push(1).call(DosExit).bytes({0xcc});
        Asm by_return;
        by_return.bytes({0xb8, uint8_t(status), uint8_t(status >> 8), uint8_t(status >> 16),
                         uint8_t(status >> 24)}) // mov eax, status
            .ret();
        const struct {
            const char *how;
            Asm code;
        } ways[] = {{"by DosExit", by_exit}, {"returned", by_return}};
        for (const auto &way : ways) {
            SCOPED_TRACE(std::to_string(status) + " " + way.how);
            write_file(status_file, "stale\n");
            Result r = run_program(
                {lxrun, "--status", status_file, module(lx_program(way.code, data_with()))});
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.status, static_cast<int>(status & 0xff));
            EXPECT_EQ(read_file(status_file), std::to_string(status) + "\n");
        }
    }
    // No file is written without the option.
    std::remove(status_file.c_str());
    Result r = run(hello_module());
    EXPECT_EQ(r.status, 42);
    EXPECT_FALSE(std::filesystem::exists(status_file));
}

// A call through a slot that an import fixup of source type 7 fills,
// the stack in an object of its own with ESP given, and bytes beyond
// the pages that are zero.
TEST_F(Lxrun, CallsThroughAnImportSlotOnTheModulesStack)
{
    Asm a;
    a.push_data(ACTUAL).push(static_cast<uint32_t>(hello.size())).push_data(MSG).push(1);
    a.fixups.push_back(lx_offset_to(static_cast<uint32_t>(a.code.size()) + 2, 2, BUF));
    a.bytes({0xff, 0x15, 0, 0, 0, 0}).bytes({0x83, 0xc4, 0x10}); // call [slot]; add esp, 16
    a.load_data(8192).ret(); // the zero-filled part of the data object
    LxModule m = lx_program(a, data_with());
    m.objects[1].fixups.push_back(lx_offset_to_import(BUF, 1, DosWrite));
    m.objects.push_back({{}, 8192, 0x2003, {}}); // the stack
    m.esp_object = 3;
    m.esp = 8192;
    m.stack_size = 8192;
    Result r = run(m);
    EXPECT_EQ(r.out, hello);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);
}

// The code object is not writable: the write faults, and lxrun says
// where before the signal ends the run, whole for a module with a long
// path too.
TEST_F(Lxrun, SetsTheProtectionsAndReportsAFault)
{
    Asm a;
    a.fixups.push_back(lx_offset_to(1, 1, 0));
    a.bytes({0xa3, 0, 0, 0, 0}).ret(); // mov [code], eax
    for (const std::string &name : {std::string("TEST.EXE"), std::string(250, 'x') + ".EXE"}) {
        SCOPED_TRACE(name.size());
        const std::string path = module(lx_program(a, data_with()), name);
        Result r = run_program({lxrun, path});
        EXPECT_EQ(r.status, -1);
        EXPECT_EQ(r.err.rfind("lxrun: " + path + ": Segmentation fault at 0x", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(" (object 1, offset 0x0), address 0x"), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\0'), std::string::npos);
        EXPECT_EQ(r.err.back(), '\n');
    }
}

// Writes the block at [esp + at] up to the `strings`-th NUL that
// follows an empty string or the end of the second string.
Asm block_writer(uint8_t at, bool environment)
{
    Asm a;
    a.bytes({0x8b, 0x74, 0x24, at, 0x89, 0xf7, 0x31, 0xc0, 0x83, 0xc9, 0xff}); // esi = edi = block
    if (environment)
        a.bytes({0xf2, 0xae, 0x38, 0x07, 0x75, 0xfa, 0x47}); // scan strings to an empty one
    else
        a.bytes({0xf2, 0xae, 0xf2, 0xae, 0x47}); // two strings, then the final NUL
    a.bytes({0x29, 0xf7});                       // edi -= esi
    a.push_data(ACTUAL).bytes({0x57, 0x56}).push(1).call(DosWrite);
    a.bytes({0x83, 0xc4, 0x10, 0x31, 0xc0}).ret();
    return a;
}

TEST_F(Lxrun, GivesTheCommandLineAndTheEnvironmentAsOs2Does)
{
    const std::string path = module(lx_program(block_writer(16, false), data_with()));
    Result cmd = run_program({lxrun, path, "a", "b c", "", "d"});
    EXPECT_EQ(cmd.out, path + std::string("\0a \"b c\" \"\" d\0\0", 15));
    EXPECT_EQ(cmd.status, 0);

    Result none = run_program({lxrun, path});
    EXPECT_EQ(none.out, path + std::string("\0\0\0", 3));

    const std::string env_path = module(lx_program(block_writer(12, true), data_with()), "ENV.EXE");
    Result env = run_program({"/usr/bin/env", "-i", "A=1", "B=x y", lxrun, env_path});
    EXPECT_EQ(env.out, std::string("A=1\0B=x y\0\0", 11));
    EXPECT_EQ(env.status, 0);
}

// DosQueryHType(1), its type and attribute written to standard error.
TEST_F(Lxrun, TellsAFileADeviceAndAPipeApart)
{
    Asm a;
    a.push_data(ATTR).push_data(TYPE).push(1).call(DosQueryHType).bytes({0x83, 0xc4, 0x0c, 0x50});
    a.push_data(ACTUAL).push(8).push_data(TYPE).push(2).call(DosWrite);
    a.bytes({0x83, 0xc4, 0x10, 0x58}).ret(); // the DosQueryHType code
    const std::string path = module(lx_program(a, data_with()));
    auto words = [](uint32_t type, uint32_t attr) {
        std::string s(8, '\0');
        for (int i = 0; i < 4; i++) {
            s[i] = static_cast<char>(type >> (8 * i));
            s[4 + i] = static_cast<char>(attr >> (8 * i));
        }
        return s;
    };
    Result file = run_program({lxrun, path}, dir + "/out.txt");
    EXPECT_EQ(file.err, words(0, 0));
    Result null = run_program({lxrun, path}, "/dev/null");
    EXPECT_EQ(null.err, words(1, 0x8004));
    Result full = run_program({lxrun, path}, "/dev/full");
    EXPECT_EQ(full.err, words(1, 0x8000));
    Result pipe = run_piped({lxrun, path});
    EXPECT_EQ(pipe.err, words(2, 0));
    for (const Result *r : {&file, &null, &full, &pipe})
        EXPECT_EQ(r->status, 0);
}

// DosOpen(PATH, flags, mode): its code, or 100 + the action it took.
TEST_F(Lxrun, OpensAsDosOpenDoes)
{
    const std::string file = fixture("users.dat", "12345");
    const uint32_t open_existing = 0x01, fail_if_exists = 0x10, replace = 0x12, create = 0x11;
    const uint32_t read_deny_none = 0x40, write_deny_write = 0x21;
    struct {
        const char *what;
        std::string path;
        uint32_t flags, mode;
        int status;
    } cases[] = {
        {"an existing file", file, open_existing, read_deny_none, 101},
        {"deny read and write", file, open_existing, 0x10, 101},
        {"deny write", file, open_existing, 0x20, 101},
        {"deny read", file, open_existing, 0x30, 101},
        {"a device", "/dev/null", open_existing, read_deny_none, 101},
        {"a missing file", dir + "/missing.dat", open_existing, read_deny_none, 2},
        {"a missing folder", dir + "/nodir/users.dat", open_existing, read_deny_none, 3},
        {"a file as a folder", file + "/users.dat", open_existing, read_deny_none, 3},
        {"a folder", dir, open_existing, read_deny_none, 5},
        {"an empty path", "", open_existing, read_deny_none, 2},
        {"fail if it exists", file, fail_if_exists, write_deny_write, 110},
        {"no share mode", file, open_existing, 0x00, 87},
        {"share mode 0x50", file, open_existing, 0x50, 87},
        {"access mode 3", file, open_existing, 0x43, 12},
        {"DASD", file, open_existing, 0x8040, 87},
        {"no action at all", file, 0x00, read_deny_none, 87},
        {"action 3 if it exists", file, 0x03, read_deny_none, 87},
        {"created", dir + "/new.dat", create, write_deny_write, 102},
        {"replaced", dir + "/old.dat", replace, write_deny_write, 103},
    };
    write_file(dir + "/old.dat", "old");
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Asm a;
        a.push(0).push(k.mode).push(k.flags).push(0).push(0);
        a.push_data(ACTION).push_data(HANDLE).push_data(PATH).call(DosOpen);
        a.bytes({0x83, 0xc4, 0x20});
        return_rc_or(a, ACTION, 100);
        Result r = run(lx_program(a, data_with(k.path)));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, k.status);
    }
    EXPECT_EQ(read_file(dir + "/new.dat"), "");
    EXPECT_EQ(read_file(dir + "/old.dat"), "");
    EXPECT_EQ(read_file(file), "12345");
}

// DosOpen(PATH, flags, mode) into the handle at `handle`; its code, or
// what follows: the code comes back in EAX.
Asm &open_path(Asm &a, uint32_t flags, uint32_t mode, uint32_t handle = HANDLE)
{
    a.push(0).push(mode).push(flags).push(0).push(0);
    a.push_data(ACTION).push_data(handle).push_data(PATH).call(DosOpen);
    return a.bytes({0x83, 0xc4, 0x20});
}

// A file held by another process with each access and share mode, and
// an open of it with each: OS/2's sharing table, as its references and
// DOS's give it.  An open is let in when it does nothing an open of
// the file denies and denies nothing one does.
TEST_F(Lxrun, EnforcesShareModesAgainstAnotherProcess)
{
    const std::string file = fixture("users.dat", "12345");
    // Holder's mode (rows) against the new open's (columns), both in
    // this order: deny-read-write, deny-write, deny-read, deny-none,
    // each read-only, write-only, read-write.
    const uint32_t modes[] = {0x10, 0x11, 0x12, 0x20, 0x21, 0x22, 0x30, 0x31, 0x32, 0x40, 0x41, 0x42};
    const char *const table[] = {
        "NNN NNN NNN NNN", // deny-read-write
        "NNN NNN NNN NNN",
        "NNN NNN NNN NNN",
        "NNN YNN NNN YNN", // deny-write, read-only
        "NNN NNN YNN YNN", //   write-only
        "NNN NNN NNN YNN", //   read-write
        "NNN NYN NNN NYN", // deny-read, read-only
        "NNN NNN NYN NYN", //   write-only
        "NNN NNN NNN NYN", //   read-write
        "NNN YYY NNN YYY", // deny-none, read-only
        "NNN NNN YYY YYY", //   write-only
        "NNN NNN NNN YYY", //   read-write
    };
    std::vector<std::string> openers;
    for (uint32_t mode : modes) {
        Asm a;
        open_path(a, 0x01, mode);
        return_rc_or(a, ACTION, 100);
        openers.push_back(module(lx_program(a, data_with(file)), "OPEN" + std::to_string(mode) + ".EXE"));
    }
    for (size_t held = 0; held < std::size(modes); held++) {
        LxHolder holder(lxrun, dir, file, modes[held]);
        ASSERT_EQ(holder.code, 0u) << "holding with mode " << std::hex << modes[held];
        for (size_t opened = 0; opened < std::size(modes); opened++) {
            SCOPED_TRACE(testing::Message() << std::hex << "held with mode 0x" << modes[held]
                                            << ", opened with 0x" << modes[opened]);
            const bool let_in = table[held][opened + opened / 3] == 'Y';
            Result r = run_program({lxrun, openers[opened]});
            EXPECT_EQ(r.err, "");
            EXPECT_EQ(r.status, let_in ? 101 : 32);
        }
    }
    EXPECT_EQ(read_file(file), "12345");
}

// The holder's own opens count against each other, as every open does
// on OS/2; a closed one denies nothing; a refused replace leaves the
// file whole; devices are not shared.
TEST_F(Lxrun, ShareModesOfOpensInOneProcessAndTheirEnd)
{
    const std::string file = fixture("users.dat", "12345");
    const uint32_t open_existing = 0x01, replace = 0x12;
    struct {
        const char *what;
        std::string path;
        uint32_t first, flags, second;
        bool close_first;
        int status;
    } cases[] = {
        {"read/write deny-none, then read deny-write", file, 0x42, open_existing, 0x20, false, 32},
        {"read deny-write twice", file, 0x20, open_existing, 0x20, false, 101},
        {"deny-read-write, closed, then again", file, 0x12, open_existing, 0x12, true, 101},
        {"read deny-write, then replaced", file, 0x20, replace, 0x41, false, 32},
        {"/dev/null deny-read-write twice", "/dev/null", 0x12, open_existing, 0x12, false, 101},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Asm a;
        open_path(a, 0x01, k.first, TYPE);
        if (k.close_first)
            a.load_data(TYPE).bytes({0x50}).call(DosClose).bytes({0x83, 0xc4, 0x04});
        open_path(a, k.flags, k.second);
        return_rc_or(a, ACTION, 100);
        Result r = run(lx_program(a, data_with(k.path)));
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, k.status);
    }
    EXPECT_EQ(read_file(file), "12345");
}

// DosOpen, DosRead of up to 64 bytes, DosWrite of them to standard
// output, DosClose: the status is DosClose's code.
TEST_F(Lxrun, ReadsAFileAndWritesItOut)
{
    const std::string text(100, 'x');
    const std::string file = fixture("users.dat", text);
    Asm a;
    a.push(0).push(0x40).push(0x01).push(0).push(0);
    a.push_data(ACTION).push_data(HANDLE).push_data(PATH).call(DosOpen).bytes({0x83, 0xc4, 0x20});
    a.push_data(ACTUAL).push(64).push_data(BUF).load_data(HANDLE).bytes({0x50});
    a.call(DosRead).bytes({0x83, 0xc4, 0x10});
    a.push_data(ACTUAL).load_data(ACTUAL).bytes({0x50}).push_data(BUF).push(1);
    a.call(DosWrite).bytes({0x83, 0xc4, 0x10});
    a.load_data(HANDLE).bytes({0x50}).call(DosClose).bytes({0x83, 0xc4, 0x04}).ret();
    Result r = run(lx_program(a, data_with(file)));
    EXPECT_EQ(r.out, text.substr(0, 64));
    EXPECT_EQ(r.status, 0);
}

// One call of a function with these arguments; its code is the status,
// or 100 + the count it wrote when it succeeded.
TEST_F(Lxrun, CodesOfTheOtherCalls)
{
    struct Arg {
        bool data;
        uint32_t value;
    };
    struct {
        const char *what;
        uint16_t ordinal;
        std::vector<Arg> args;
        std::string stdout_path;
        int status;
    } cases[] = {
        {"DosClose of a handle not open", DosClose, {{false, 99}}, "", 6},
        {"DosRead of a handle not open", DosRead, {{false, 99}, {true, BUF}, {false, 8}, {true, ACTUAL}}, "", 6},
        {"DosWrite of a handle not open", DosWrite, {{false, 99}, {true, MSG}, {false, 8}, {true, ACTUAL}}, "", 6},
        {"DosWrite to a file", DosWrite, {{false, 1}, {true, MSG}, {false, 8}, {true, ACTUAL}}, "file", 108},
        {"DosWrite to a full disk", DosWrite, {{false, 1}, {true, MSG}, {false, 8}, {true, ACTUAL}}, "/dev/full", 100},
        {"DosWrite to a read-only handle", DosWrite, {{false, 0}, {true, MSG}, {false, 8}, {true, ACTUAL}}, "", 5},
        {"DosQueryHType of a handle not open", DosQueryHType, {{false, 99}, {true, TYPE}, {true, ATTR}}, "", 6},
        {"DosError", DosError, {{false, 0}}, "", 0},
        {"DosError, both pop-ups off", DosError, {{false, 2}}, "", 0},
        {"DosError with a reserved bit", DosError, {{false, 4}}, "", 87},
        {"DosExit with EXIT_THREAD ends the process", DosExit, {{false, 0}, {false, 5}}, "", 5},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        Asm a;
        for (auto arg = k.args.rbegin(); arg != k.args.rend(); ++arg)
            arg->data ? a.push_data(arg->value) : a.push(arg->value);
        a.call(k.ordinal).bytes({0x83, 0xc4, static_cast<uint8_t>(4 * k.args.size())});
        if (k.ordinal == DosWrite)
            return_rc_or(a, ACTUAL, 100);
        else
            a.ret();
        const std::string out = k.stdout_path == "file" ? dir + "/out.txt" : k.stdout_path;
        Result r = run(lx_program(a, data_with()), {}, out);
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, k.status);
    }
}

TEST_F(Lxrun, RefusesWhatItCannotRunBeforeAnyOfItRuns)
{
    struct {
        const char *what;
        void (*change)(LxModule &);
        std::string message;
    } cases[] = {
        {"signature", [](LxModule &m) { m.signature = "LE"; }, "not an LX module"},
        {"byte order", [](LxModule &m) { m.byte_order = 1; }, "byte order 1 and word order 0"},
        {"word order", [](LxModule &m) { m.word_order = 1; }, "byte order 0 and word order 1"},
        {"format level", [](LxModule &m) { m.format_level = 1; }, "format level 1"},
        {"a 286 module", [](LxModule &m) { m.cpu = 1; }, "CPU type 1"},
        {"a Windows module", [](LxModule &m) { m.os = 2; }, "OS type 2: not an OS/2 (1) module"},
        {"page size", [](LxModule &m) { m.page_size = 8192; }, "page size 8192"},
        {"a library", [](LxModule &m) { m.module_flags |= 0x8000; }, "module type 0x8000: not a program"},
        {"not loadable", [](LxModule &m) { m.module_flags |= 0x2000; }, "marked as not loadable"},
        {"a resident object", [](LxModule &m) { m.objects[1].flags |= 0x200; }, "object 2 has flags 0x200"},
        {"16-bit code", [](LxModule &m) { m.objects[0].flags &= ~0x2000u; }, "object 1 is 16-bit code"},
        {"an iterated page", [](LxModule &m) { m.objects[1].page_type = 1; }, "compressed (iterated)"},
        {"an invalid page", [](LxModule &m) { m.objects[1].page_type = 2; }, "page 2 is invalid"},
        {"a 16:32 pointer fixup", [](LxModule &m) { m.objects[0].fixups[0].source = 6; }, "fixup source type 6 is not implemented"},
        {"a fixup to an alias", [](LxModule &m) { m.objects[0].fixups[0].source |= 0x10; }, "fixup source flags 0x10"},
        {"a fixup through the entry table", [](LxModule &m) { m.objects[0].fixups[0].flags = 0x03; }, "through the entry table"},
        {"an internal fixup with an additive", [](LxModule &m) { m.objects[0].fixups[0].flags |= 0x04; },
         "an internal fixup with an additive"},
        {"a fixup past its page's end",
         [](LxModule &m) {
             m.objects[1].fixups.push_back(lx_offset_to(0, 2, 0));
             m.objects[1].fixups.back().page_offset_error = 4096;
         },
         "page 2: a fixup at offset 4096 lies outside its page"},
        {"a fixup that starts 4 bytes before its page",
         [](LxModule &m) {
             m.objects[1].bytes.resize(8192);
             m.objects[1].fixups.push_back(lx_offset_to(4096, 2, 0));
             m.objects[1].fixups.back().page_offset_error = -4;
         },
         "page 3: a fixup at offset -4 lies outside its page"},
        {"an import by name",
         [](LxModule &m) {
             m.import_procs = std::string("\0\x07" "DosBeep", 9);
             m.objects[0].fixups.back() = {m.objects[0].fixups.back().offset, 8, 0x02, {1, 1, 0}};
         },
         "imports DOSCALLS.DosBeep by name"},
        {"an import not implemented",
         [](LxModule &m) { m.objects[0].fixups.back() = lx_call_to_import(m.objects[0].fixups.back().offset, 1, 286); },
         "imports DOSCALLS.286, which is not implemented"},
        {"another module", [](LxModule &m) { m.imports = {"PMWIN"}; }, "from module PMWIN, which is not implemented"},
        {"an object of 2 GiB", [](LxModule &m) { m.objects[1].size = 0x80000000u; }, "object 2 is larger than 1 GiB"},
        {"an entry point in data", [](LxModule &m) { m.eip_object = 2; }, "the entry point is in object 2, which is not code"},
        {"an entry point at the end of the code",
         [](LxModule &m) { m.eip = m.objects[0].size; },
         "the entry point lies outside its object"},
        {"a stack that is not writable",
         [](LxModule &m) {
             m.esp_object = 2;
             m.esp = 512;
             m.objects[1].flags = 0x2001;
         },
         "the stack is in object 2, which is not writable"},
        {"a stack without room for the start-up",
         [](LxModule &m) {
             m.esp_object = 2;
             m.esp = 16;
         },
         "the stack has no room for the start-up's 20 bytes"},
        {"no stack object", [](LxModule &m) { m.esp_object = 0; }, "no stack object (ESP object 0)"},
        {"a stack object that is not there", [](LxModule &m) { m.esp_object = 3; }, "the stack is in object 3 of 2"},
        {"ESP past its object",
         [](LxModule &m) { m.esp = m.objects[1].size + 4; },
         "the stack lies outside its object"},
        {"a stack size of 0", [](LxModule &m) { m.stack_size = 0; }, "the stack size is 0"},
        {"a stack larger than its object below ESP",
         [](LxModule &m) {
             m.esp = 4096;
             m.stack_size = 4100;
         },
         "a stack of 4100 bytes does not fit below ESP, 4096 bytes into object 2"},
        // Sizes whose third byte is 2 or 4.
        {"a stack of 128 KiB",
         [](LxModule &m) {
             m.objects[1].size = 0x30000;
             m.stack_size = 0x20000;
         },
         "stack size 0x20000, whose third byte is 2, which OS/2 2.0 mishandles"},
        {"a stack of 320 KiB less a byte",
         [](LxModule &m) {
             m.objects[1].size = 0x50000;
             m.stack_size = 0x4ffff;
         },
         "stack size 0x4ffff, whose third byte is 4"},
        {"an automatic data object that is not there", [](LxModule &m) { m.auto_data = 3; },
         "the automatic data object is object 3 of 2"},
        {"per-process initialisation", [](LxModule &m) { m.module_flags |= 0x4; }, "module flags 0x4: a library's"},
        {"per-process termination", [](LxModule &m) { m.module_flags |= 0x40000000; },
         "module flags 0x40000000: a library's"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        LxModule m = hello_module();
        k.change(m);
        const std::string path = module(m);
        Result r = run_program({lxrun, path});
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("lxrun: " + path + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
        EXPECT_EQ(r.err.back(), '\n');
        EXPECT_EQ(r.status, 127);
    }
}

TEST_F(Lxrun, RefusesFilesThatAreNoModules)
{
    const std::string whole = lx_file(hello_module());
    // The module with one field of its LX header (at 0x40) changed.
    auto with = [&](uint32_t field, uint32_t value) {
        std::string f = whole;
        for (int i = 0; i < 4; i++)
            f[0x40 + field + i] = static_cast<char>(value >> (8 * i));
        return f;
    };
    struct {
        const char *what;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"an empty file", "", "no LX header"},
        {"a stub pointing past the end", whole.substr(0, 0x40), "no LX header"},
        {"cut inside the tables", whole.substr(0, 0x120), "lies outside the file"},
        {"cut inside the pages", whole.substr(0, whole.size() - 4), "a page's data lies outside the file"},
        // Offsets that would wrap round to the file's start.
        {"an object table before the file", with(0x40, 0xffffffc0), "the object table lies outside the file"},
        {"a fixup page table before the file", with(0x68, 0xffffffc4), "the fixup page table lies outside the file"},
        {"data pages past 4 GiB", with(0x80, 0xfffff000), "page 1: its data lies outside the file"},
        {"more pages than the page table holds", with(0x14, 0x40000000), "the object page table lies outside the file"},
        // Tables outside the sections that OS/2 reads, as the header sizes them.
        {"a loader section past the file's end", with(0x38, 0x10000), "the loader section lies outside the file"},
        {"a loader section without the entry table", with(0x38, 24 * 2 + 8 * 2), "the resident name table lies outside the loader section"},
        {"a fixup section past the file's end", with(0x30, 0x10000), "the fixup section lies outside the file"},
        {"a fixup section of the fixup page table alone", with(0x30, 12), "the import module table lies outside the fixup section"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        const std::string path = fixture("CUT.EXE", k.bytes);
        Result r = run_program({lxrun, path});
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
        EXPECT_EQ(r.status, 127);
    }
    Result missing = run_program({lxrun, dir + "/missing.exe"});
    EXPECT_EQ(missing.err, "lxrun: " + dir + "/missing.exe: No such file or directory\n");
    EXPECT_EQ(missing.status, 127);
    Result usage = run_program({lxrun});
    EXPECT_EQ(usage.err, "usage: lxrun [--status file] program.exe [args...]\n");
    EXPECT_EQ(usage.status, 127);
}

} // namespace
