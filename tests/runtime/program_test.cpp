// The whole program, src/ with the runtime, over the fake system layer:
// from main through exit, as the DOS and OS/2 start-ups call them
// (exit(main(argc, argv))), the status that reaches the system's
// __sys_exit after each way a listing ends.
#include <csetjmp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_sys.h"
#include "listing_cases.h"

extern "C" int rt_plimb_main(int, char **);

namespace {

// The status __sys_exit gets from `plimb args...`.
int run_plimb(std::vector<std::string> args)
{
    args.insert(args.begin(), "PLIMB.EXE");
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (setjmp(fake.exit_jump) == 0)
        rt_exit(rt_plimb_main(static_cast<int>(args.size()), argv.data()));
    return fake.exit_status;
}

using Program = RuntimeTest;

// A failed close after a whole listing is 255 on every system, and
// writes nothing of its own; the other ends for comparison.  The close
// fails with DOS's code for a handle it does not know (06h, the one
// AH=3Eh gives) and with "General failure" (1Fh), a removed disk's;
// OS/2's DosClose gives the same codes.
TEST_F(Program, AFailedCloseEndsWith255AndNoMessage)
{
    const ListingCase &c = listing_case("only_nonzero_levels_listed");
    struct {
        const char *what;
        FakeCall call;
        unsigned int code;
        int status;
        std::string err;
    } cases[] = {
        {"listed and closed", FAKE_CLOSE, 0, 0, ""},
        {"the close fails: invalid handle", FAKE_CLOSE, 0x06, 255, ""},
        {"the close fails: general failure", FAKE_CLOSE, 0x1f, 255, ""},
        {"a read fails", FAKE_READ, 0x1e, 2, crlf_report("Read fault")},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        fake.files["VORNUSR.DAT"] = case_file(c);
        fake.fail_code[k.call] = k.code;
        fake.fail_at[k.call] = 1;
        EXPECT_EQ(run_plimb({"VORNUSR.DAT"}), k.status);
        EXPECT_EQ(fake.calls[FAKE_CLOSE], 1);
        const std::string out = fake.written(1);
        const std::string listing = k.call == FAKE_READ ? "" : crlf(c.listing);
        EXPECT_EQ(out.substr(out.find("\r\n") + 2), listing);
        EXPECT_EQ(fake.written(2), k.err);
    }
}

} // namespace
