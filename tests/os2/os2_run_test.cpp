// The loader's own failures told from the program's (os2_run.h), on
// what lxrun writes when it fails.
#include <string>

#include <gtest/gtest.h>

#include "os2_run.h"

namespace {

TEST(LoaderFailure, TellsTheLoaderFromTheProgram)
{
    struct {
        const char *what;
        Result run;
        std::string failure; // the start of loader_failure's answer
    } cases[] = {
        {"the program ran", {"listed\r\n", "", 0}, ""},
        {"the program's own error", {"", "plimb: File not found\r\n", 2}, ""},
        {"lxrun refused", {"", "lxrun: P.EXE: the stack size is 0\n", 127}, "the loader failed"},
        {"lxrun's status alone", {"", "", 127}, "lxrun refused the program"},
        {"the program killed", {"", "", -1}, "the program was killed"},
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
