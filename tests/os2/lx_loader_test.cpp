// The loaders' own failures told from the program's (lx_loader.h), on
// what each loader writes when it fails: lx_loader as published aborts
// at PLIMB.EXE's import of DosError, and the test must say so.
#include <string>

#include <gtest/gtest.h>

#include "lx_loader.h"

namespace {

TEST(LoaderFailure, SaysWhatTheLoaderLacks)
{
    const std::string no_dos_error = "Missing entry point 'ordinal #212' in module 'DOSCALLS'\n";
    struct {
        const char *what;
        Result run;
        std::string failure; // the start of loader_failure's answer
    } cases[] = {
        {"the program ran", {"listed\r\n", "", 0}, ""},
        {"the program's own error", {"", "plimb: File not found\r\n", 2}, ""},
        {"lx_loader without DosError", {"", no_dos_error, -1},
         "lx_loader has no DosError (DOSCALLS ordinal 212), which PLIMB.EXE imports: lx_loader "
         "as published cannot run the OS/2 program (docs/os2-loader.md)\n" + no_dos_error},
        {"lx_loader without another import",
         {"", "Missing entry point 'ordinal #999' in module 'DOSCALLS'\n", 1},
         "lx_loader has no function that the program imports:\n"},
        {"lxrun refused", {"", "lxrun: P.EXE: the stack size is 0\n", 127}, "the loader failed"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(k.what);
        const std::string failure = loader_failure(k.run);
        if (k.failure.empty())
            EXPECT_EQ(failure, "");
        else
            EXPECT_EQ(failure.rfind(k.failure, 0), 0u) << failure;
    }
}

} // namespace
