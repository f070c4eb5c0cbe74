// The word splitter of the DOS and OS/2 start-ups: blanks separate the
// words of a command line, double quotes keep blanks in one.
#include <string>
#include <vector>

#include "fake_sys.h"

namespace {

// n one-byte words, blank between them: the most that n bytes hold.
std::string one_byte_words(size_t n)
{
    std::string line = "x";
    while (--n > 0)
        line += " x";
    return line;
}

using SplitWords = RuntimeTest;

TEST_F(SplitWords, Words)
{
    const struct {
        std::string line;
        std::vector<std::string> words;
    } cases[] = {
        {"", {}},
        {" \t  ", {}},
        {"VORNUSR.DAT", {"VORNUSR.DAT"}},
        {" C:\\BBS\\VORNUSR.DAT\t", {"C:\\BBS\\VORNUSR.DAT"}},
        {"a b\tc  \t d", {"a", "b", "c", "d"}},
        {"\"C:\\MY BBS\\VORNUSR.DAT\"", {"C:\\MY BBS\\VORNUSR.DAT"}},
        {"C:\\\"MY BBS\"\\VORNUSR.DAT x", {"C:\\MY BBS\\VORNUSR.DAT", "x"}},
        {"\"a\"\"b\"", {"ab"}},
        {"\"\"", {""}},
        {"a \"\" b", {"a", "", "b"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"\"\t\"", {"\t"}},
        {"a\"", {"a"}},
        {std::string("a\0b", 3), {std::string("a\0b", 3)}},
        // The fullest of DOS's 127-byte command tails.
        {one_byte_words(64), std::vector<std::string>(64, "x")},
        {one_byte_words(63) + " ", std::vector<std::string>(63, "x")},
        {std::string(127, 'y'), {std::string(127, 'y')}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // Exactly the room that sys.h promises is enough, with a guard
        // after each.
        const size_t n = c.line.size(), places = 2 + (n + 1) / 2;
        std::vector<char> words(n + 1 + 8, '\xee');
        std::vector<char *> argv(places + 2, reinterpret_cast<char *>(&words));
        char program[] = "PLIMB";
        argv[0] = program;
        const int argc = rt___split_words(c.line.data(), n, words.data(), argv.data());
        ASSERT_EQ(argc, int(c.words.size() + 1));
        EXPECT_EQ(argv[0], program);
        for (size_t i = 0; i < c.words.size(); i++) {
            EXPECT_EQ(std::string(argv[i + 1], c.words[i].size()), c.words[i]);
            EXPECT_EQ(argv[i + 1][c.words[i].size()], '\0');
        }
        EXPECT_EQ(argv[argc], nullptr);
        for (size_t i = n + 1; i < words.size(); i++)
            EXPECT_EQ(words[i], '\xee') << "a word past its room";
        for (size_t i = places; i < argv.size(); i++)
            EXPECT_EQ(argv[i], reinterpret_cast<char *>(&words)) << "argv past its room";
    }
}

} // namespace
